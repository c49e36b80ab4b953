/*
 * Paints an 8 by 8 board from two bit masks and turns mouse presses into square indices handed to
 * the onCell callback. Grid() works out the board from the widget's current size for both painting
 * and hit testing, so a click lands on the square that is drawn there. A press changes no disc
 * here: the picture changes when SetDiscs brings new masks.
 */
#include "ui/SetupBoard.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "game/types.h"
#include "rules/notation.h"

namespace vtl {

namespace {

constexpr int kMargin = 16;  // room for the coordinates above and left of the grid
// Only the preferred size uses this; the drawn cell follows the widget's real size.
constexpr int kCell = 36;

}  // namespace

SetupBoard::SetupBoard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SetupBoard"));
  // Cells of at least 20 pixels: 16 + 160 + 2 = 178 each way.
  setMinimumSize(kMargin + 8 * 20 + 2, kMargin + 8 * 20 + 2);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize SetupBoard::sizeHint() const {
  return {kMargin + 8 * kCell + 2, kMargin + 8 * kCell + 2};
}

// Bit n of a mask is the square that ai::SquareOfCell numbers n.
void SetupBoard::SetDiscs(std::uint64_t black, std::uint64_t white) {
  black_ = black;
  white_ = white;
  update();
}

QRect SetupBoard::Grid() const {
  // Whole pixels per cell: 400 by 320 gives (320 - 18) / 8 = 37, a grid of 296. The floor of 1
  // keeps SquareAt from dividing by zero.
  const int cell = std::max(1, (std::min(width(), height()) - kMargin - 2) / 8);
  return {kMargin, kMargin, 8 * cell, 8 * cell};
}

// Returns -1 off the grid, margins included; the contains() test keeps column and row within 0 to
// 7.
int SetupBoard::SquareAt(QPoint point) const {
  const QRect grid = Grid();
  if (!grid.contains(point)) return -1;
  const int cell = grid.width() / 8;
  return ai::SquareOfCell((point.x() - grid.left()) / cell, (point.y() - grid.top()) / cell);
}

void SetupBoard::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  canvas.setRenderHint(QPainter::Antialiasing);
  const QRect grid = Grid();
  const int cell = grid.width() / 8;
  canvas.setPen(QPen(Qt::black, 1));
  canvas.setBrush(QColor::fromRgb(clGreen));
  canvas.drawRect(grid);
  for (int i = 1; i < 8; ++i) {
    canvas.drawLine(grid.left() + cell * i, grid.top(), grid.left() + cell * i, grid.bottom());
    canvas.drawLine(grid.left(), grid.top() + cell * i, grid.right(), grid.top() + cell * i);
  }
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      // The 1 must be 64 bits wide before the shift, since squares go beyond bit 31.
      const std::uint64_t bit = std::uint64_t{1} << ai::SquareOfCell(x, y);
      if (((black_ | white_) & bit) == 0) continue;
      const QRectF at(grid.left() + cell * x, grid.top() + cell * y, cell, cell);
      canvas.setPen(QPen(Qt::black, 1));
      // A square set in both masks shows as black.
      canvas.setBrush((black_ & bit) ? Qt::black : Qt::white);
      canvas.drawEllipse(at.adjusted(cell * 0.1, cell * 0.1, -cell * 0.1, -cell * 0.1));
    }
  }
  // The letters over the columns and the rows' numbers, as the transcripts name the squares.
  QFont small = font();
  small.setPixelSize(std::min(11, kMargin - 4));
  canvas.setFont(small);
  canvas.setPen(palette().color(QPalette::WindowText));
  for (int i = 0; i < kBoardSize; ++i) {
    // The name's first character is the column letter, the rest the row.
    const std::string column = ai::SquareName(ai::SquareOfCell(i, 0)).substr(0, 1);
    const std::string row = ai::SquareName(ai::SquareOfCell(0, i)).substr(1);
    canvas.drawText(QRect(grid.left() + cell * i, 0, cell, kMargin), Qt::AlignCenter,
                    QString::fromStdString(column));
    canvas.drawText(QRect(0, grid.top() + cell * i, kMargin, cell), Qt::AlignCenter,
                    QString::fromStdString(row));
  }
}

void SetupBoard::mousePressEvent(QMouseEvent* event) {
  const bool right = event->button() == Qt::RightButton;
  if (event->button() != Qt::LeftButton && !right) return;
  const int square = SquareAt(event->position().toPoint());
  // onCell may be unset, so it is tested before the call; its second argument tells a right press
  // from a left one.
  if (square >= 0 && onCell) onCell(square, right);
}

}  // namespace vtl
