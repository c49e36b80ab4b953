#include "ui/BoardEdges.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPainter>

#include <string>

#include "game/types.h"
#include "platform/scale.h"
#include "rules/notation.h"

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

namespace {

const QString kLetters = QStringLiteral("abcdefgh");
const QString kDigits = QStringLiteral("12345678");

}  // namespace

QFont BoardEdges::LabelFont() const {
  const int margin = EdgeLabels(grid_->geometry()).front().rect.height();
  QFont base = font();
  for (int pixels = Scaled(9, ScaleOf(this));; --pixels) {
    base.setPixelSize(pixels);
    if (pixels <= 6 || QFontMetrics(base).tightBoundingRect(kLetters).height() <= margin)
      return base;
  }
}

BoardEdges::BoardEdges(QWidget* frame, const QWidget* grid) : QWidget(frame), grid_(grid) {
  setObjectName(QStringLiteral("O_Board_Edges"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const auto* border = qobject_cast<QFrame*>(frame);
  setGeometry(border ? border->contentsRect() : frame->rect());
  LeaveToOwner(this);  // placed again by the window at each change of its scale
  lower();
}

void BoardEdges::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  const std::vector<EdgeLabel> labels = EdgeLabels(grid_->geometry());
  const QFont small = LabelFont();
  const QFontMetrics metrics(small);
  canvas.setFont(small);
  canvas.setPen(palette().color(QPalette::WindowText));
  // Centred by their ink on one baseline for the letters and one for the digits: centring each
  // text's line box pushed the tail of "g" out of the margin.
  const QRect letters = metrics.tightBoundingRect(kLetters);
  const QRect digits = metrics.tightBoundingRect(kDigits);
  for (const EdgeLabel& label : labels) {
    const QRect& line = label.text[0].isDigit() ? digits : letters;
    const QRect ink = metrics.tightBoundingRect(label.text);
    const QRect at = label.rect.translated(-pos());
    canvas.drawText(QPoint(at.left() + (at.width() - ink.width()) / 2 - ink.left(),
                           at.top() + (at.height() - line.height()) / 2 - line.top()),
                    label.text);
  }
}

}  // namespace vtl
