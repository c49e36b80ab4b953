#include "ui/BoardEdges.h"

#include <QFrame>
#include <QPainter>

#include <string>

#include "ai/notation.h"
#include "engine/types.h"

namespace vtl {

std::vector<EdgeLabel> EdgeLabels(const QRect& grid) {
  const int cw = grid.width() / 8, ch = grid.height() / 8;
  // The margin between the frame's border and the grid.
  const int top = grid.top() - 1, left = grid.left() - 1;
  std::vector<EdgeLabel> labels;
  for (int i = 0; i < kBoardSize; ++i) {
    const std::string column = ai::SquareName(ai::SquareOfCell(i, 0));
    const std::string row = ai::SquareName(ai::SquareOfCell(0, i));
    labels.push_back(
        {QRect(grid.left() + cw * i, 1, cw, top), QString::fromStdString(column.substr(0, 1))});
    labels.push_back(
        {QRect(1, grid.top() + ch * i, left, ch), QString::fromStdString(row.substr(1))});
  }
  return labels;
}

BoardEdges::BoardEdges(QWidget* frame, const QWidget* grid) : QWidget(frame), grid_(grid) {
  setObjectName(QStringLiteral("O_Board_Edges"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const auto* border = qobject_cast<QFrame*>(frame);
  setGeometry(border ? border->contentsRect() : frame->rect());
  lower();
}

void BoardEdges::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  QFont small = font();
  small.setPixelSize(9);
  canvas.setFont(small);
  canvas.setPen(palette().color(QPalette::WindowText));
  for (const EdgeLabel& label : EdgeLabels(grid_->geometry()))
    canvas.drawText(label.rect.translated(-pos()), Qt::AlignCenter, label.text);
}

}  // namespace vtl
