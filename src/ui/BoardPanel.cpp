/*
 * Builds the board's widgets inside one frame and changes them as the caller asks. The frame holds
 * the drawn grid, one hidden ellipse per cell, then the marks, stacked in the order they are made.
 * Pointer and keyboard input leave through the same callbacks: `pointed` names a cell, and
 * `clicked` carries none, so it relies on the last one named. The disc methods dereference Discs,
 * so they must not run after FreeDiscs has set its entries to null.
 */
#include "ui/BoardPanel.h"

#include <QFrame>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "platform/scale.h"
#include "ui/BoardEdges.h"
#include "ui/BoardView.h"

namespace vtl {

namespace {

QColor StateColor(CellState state) {
  return QColor::fromRgb(state == CellState::Black ? clBlack : clWhite);
}

}  // namespace

BoardPanel::BoardPanel(QWidget* client, Acts acts) : acts_(std::move(acts)) {
  O_Board = new QFrame(client);
  O_Board->setObjectName(QStringLiteral("O_Board"));
  O_Board->setGeometry(8, 8, 273, 273);
  O_Board->setFrameStyle(QFrame::Panel | QFrame::Raised);
  O_Board->setLineWidth(1);
  O_Board_Paint = new BoardView(*this, O_Board);
  O_Board_Paint->setObjectName(QStringLiteral("O_Board_Paint"));
  O_Board_Paint->setGeometry(9, 9, 257, 257);
  const int cw = O_Board_Paint->width() / 8;
  const int ch = O_Board_Paint->height() / 8;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      auto* disc = new TShape(O_Board, TShape::Kind::Ellipse);
      disc->hide();
      // The 257-pixel view gives 32-pixel cells, with one pixel over for the last grid line. A
      // disc is 25 pixels wide and inset by 3, so column 1 starts at 3 + 9 + 32 = 44.
      disc->setGeometry(cw / 10 + O_Board_Paint->x() + cw * x,
                        ch / 10 + O_Board_Paint->y() + ch * y, cw * 8 / 10, ch * 8 / 10);
      disc->setBrushColor(Qt::white);
      Discs[static_cast<std::size_t>(CellIndex(x, y))] = disc;
    }
  // Made after the discs, so that it lies above them.
  O_Board_Marks = new BoardMarks(*this, O_Board);
  O_Board_Marks->setObjectName(QStringLiteral("O_Board_Marks"));
  O_Board_Marks->setGeometry(O_Board_Paint->geometry());
}

void BoardPanel::ShowDisc(int x, int y, CellState state) {
  TShape* disc = Discs[static_cast<std::size_t>(CellIndex(x, y))];
  disc->setBrushColor(StateColor(state));
  disc->show();
}

void BoardPanel::ColorDisc(int x, int y, CellState state) {
  // StateColor turns everything but Black into white, so other states must stop here to leave the
  // colour alone.
  if (state != CellState::Black && state != CellState::White) return;
  Discs[static_cast<std::size_t>(CellIndex(x, y))]->setBrushColor(StateColor(state));
}

void BoardPanel::HideDisc(int x, int y) {
  Discs[static_cast<std::size_t>(CellIndex(x, y))]->hide();
}

void BoardPanel::TurnDisc(const TurningDisc& disc) {
  ColorDisc(disc.cell.x, disc.cell.y, disc.colour);
  Discs[static_cast<std::size_t>(CellIndex(disc.cell.x, disc.cell.y))]->setSqueeze(disc.width);
}

void BoardPanel::FreeDiscs() {
  for (TShape*& disc : Discs) {
    delete disc;
    disc = nullptr;
  }
}

void BoardPanel::ShowMarks(bool any) {
  O_Board_Marks->setVisible(any);
  // Marks that are already visible get no repaint from setVisible, though their content may have
  // changed.
  if (any) O_Board_Marks->update();
}

void BoardPanel::ShowEdges(bool on) {
  if (on && !O_Board_Edges) O_Board_Edges = new BoardEdges(O_Board, O_Board_Paint);
  if (O_Board_Edges) O_Board_Edges->setVisible(on);
}

void BoardPanel::FitEdges() {
  if (O_Board_Edges) O_Board_Edges->setGeometry(O_Board->contentsRect());
}

void BoardPanel::MoveCursor(int dx, int dy) {
  O_Board_Paint->setFocus(Qt::ShortcutFocusReason);
  if (cursorShown_) {
    cursor_.x = std::clamp(cursor_.x + dx, 0, kBoardSize - 1);
    cursor_.y = std::clamp(cursor_.y + dy, 0, kBoardSize - 1);
  }
  cursorShown_ = true;
}

void BoardPanel::PlaceAtCursor() {
  if (!cursorShown_) return;
  // The cell must be named first, since the click acts on the last one.
  acts_.pointed(cursor_.x, cursor_.y);
  acts_.clicked();
}

void BoardPanel::O_Board_PaintPaint(QPainter& canvas, int width, int height) {
  const int cw = width / 8, ch = height / 8;
  canvas.setPen(QPen(Qt::black, 1));
  canvas.setBrush(QColor::fromRgb(clGreen));
  // A one-pixel outline reaches one pixel past the given size: 256 covers pixels 0 to 256, where
  // the last lines (32 * 8) fall too.
  canvas.drawRect(0, 0, width - 1, height - 1);
  for (int i = 0; i <= 8; ++i) {
    // Each line leaves out its end point; the outline covers that pixel.
    canvas.drawLine(cw * i, 0, cw * i, height - 2);
    canvas.drawLine(0, ch * i, width - 2, ch * i);
  }
}

void BoardPanel::O_Board_PaintMouseMove(int X, int Y) {
  const QRect board = DesignGeometry(O_Board_Paint);
  const int cw = board.width() / 8, ch = board.height() / 8;
  // The spare last pixel gives 256 / 32 = 8, a cell off the board that the receiver must expect.
  acts_.pointed(X / cw, Y / ch);
}

}  // namespace vtl
