#include "ui/BoardView.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "platform/platform.h"
#include "platform/scale.h"
#include "ui/BoardPanel.h"
#include "ui/Marks.h"
#include "ui/fonts.h"

namespace vtl {

namespace {

// Small figures in the middle of their cells: white, bold when solved, light blue and italic
// from the opening book, and yellow for the best; a dark shadow keeps them legible on the
// green. In a hint's ring they shrink to fit inside it.
void DrawValues(QPainter& canvas, const MarkState& m, int cw, int ch) {
  for (const CellValue& v : m.values) {
    const QString text =
        v.value > 0 ? QStringLiteral("+%1").arg(v.value) : QString::number(v.value);
    QFont font = FormFont(std::max(ch * 3 / 8, 8), v.exact);
    font.setItalic(v.book);
    if (v.cell == m.hint)
      while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > cw * 0.56)
        font.setPixelSize(font.pixelSize() - 1);
    canvas.setFont(font);
    const QRectF cell(cw * v.cell.x, ch * v.cell.y, cw, ch);
    canvas.setPen(QColor(0, 0, 0, 170));
    canvas.drawText(cell.translated(1, 1), Qt::AlignCenter, text);
    canvas.setPen(v.best    ? QColor(255, 230, 40)
                  : v.book  ? QColor(175, 215, 255)
                  : v.exact ? QColor(Qt::white)
                            : QColor(215, 235, 215));
    canvas.drawText(cell, Qt::AlignCenter, text);
  }
}

}  // namespace

BoardView::BoardView(BoardPanel& board, QWidget* parent) : QWidget(parent), board_(board) {
  setMouseTracking(true);
}

void BoardView::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  // Drawn in the layout's pixels; a larger window scales the vectors, never a picture.
  const double scale = ScaleOf(this);
  canvas.scale(scale, scale);
  const QSize design = DesignGeometry(this).size();
  board_.O_Board_PaintPaint(canvas, design.width(), design.height());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  // At a fractional device pixel ratio the pointer lies between pixels: take the integer part,
  // as rounding would move x = 31.5 into the next cell. Likewise in the layout's pixels, where
  // the board finds the cell.
  const QPointF at = event->position() / ScaleOf(this);
  Guarded(
      [&] { board_.O_Board_PaintMouseMove(static_cast<int>(at.x()), static_cast<int>(at.y())); });
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      Guarded([this] { board_.PlaceAtCursor(); });
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (rect().contains(event->position().toPoint()))
    Guarded([this] { board_.O_Board_PaintClick(); });
}

BoardMarks::BoardMarks(BoardPanel& board, QWidget* parent) : QWidget(parent), board_(board) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void BoardMarks::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  const double scale = ScaleOf(this);
  canvas.scale(scale, scale);
  const MarkState m = board_.Marks();
  const QSize design = DesignGeometry(this).size();
  const int cw = design.width() / 8, ch = design.height() / 8;
  const auto centre = [&](Move c) { return QPointF(cw * c.x + cw / 2.0, ch * c.y + ch / 2.0); };
  canvas.setRenderHint(QPainter::Antialiasing);
  // A small disc of the mover's colour, half see-through, in each cell it may take.
  QColor legal = m.legalSide == Side::Black ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 150);
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(legal);
  for (const Move c : m.legal) {
    // A value in the cell marks it already, where the dot would hide it.
    const bool valued = std::any_of(m.values.begin(), m.values.end(),
                                    [c](const CellValue& v) { return v.cell == c; });
    if (!valued) canvas.drawEllipse(centre(c), cw / 7.0, ch / 7.0);
  }
  if (m.last != kNoMove) {
    canvas.setBrush(QColor(220, 30, 30));
    canvas.drawEllipse(centre(m.last), cw / 9.0, ch / 9.0);
  }
  DrawValues(canvas, m, cw, ch);
  canvas.setBrush(Qt::NoBrush);
  if (m.hint != kNoMove) {
    canvas.setPen(QPen(QColor(255, 200, 0), 3));
    canvas.drawEllipse(centre(m.hint), cw * 0.38, ch * 0.38);
  }
  if (m.cursor != kNoMove) {
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(QColor(255, 60, 60), 2));
    canvas.drawRect(cw * m.cursor.x + 2, ch * m.cursor.y + 2, cw - 3, ch - 3);
  }
}

}  // namespace vtl
