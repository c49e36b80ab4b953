/*
 * Draws a circle, rectangle or ellipse fitted to the widget and accepts the mouse events that
 * reach it. The setters store a value and request a repaint, and paintEvent works out the figure's
 * box from them afresh.
 */
#include "platform/shape.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "platform/scale.h"

namespace vtl {

TShape::TShape(QWidget* parent, Kind kind) : QWidget(parent), kind_(kind) {}

void TShape::setKind(Kind kind) {
  kind_ = kind;
  update();
}

void TShape::setBrushColor(const QColor& colour) {
  if (brush_ == colour) return;
  brush_ = colour;
  update();
}

void TShape::setSqueeze(qreal squeeze) {
  // Clamped before the comparison, so 1.3 on a figure already at 1 causes no repaint.
  squeeze = std::clamp(squeeze, 0.0, 1.0);
  if (squeeze_ == squeeze) return;
  squeeze_ = squeeze;
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, kind_ != Kind::Rectangle);
  // The outline is a layout pixel wide, and lies inside the box, so a shape never paints beyond
  // its geometry.
  const qreal line = ScaleOf(this);
  p.setPen(QPen(Qt::black, line));
  p.setBrush(brush_);
  // At scale 1 a widget of 21 by 11 gives a box of 20 by 10. A circle takes the centred 10 by 10
  // square in it, and a squeeze of 0.5 then narrows that to 5 by 10.
  QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
  if (kind_ == Kind::Circle) {
    const qreal side = std::min(box.width(), box.height());
    box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  }
  if (squeeze_ < 1) {
    const qreal width = box.width() * squeeze_;
    box = QRectF(box.center().x() - width / 2, box.top(), width, box.height());
  }
  if (kind_ == Kind::Rectangle)
    p.drawRect(box);
  else
    p.drawEllipse(box);
}

void TShape::mousePressEvent(QMouseEvent* event) {
  event->accept();
}
void TShape::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}
void TShape::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
}

}  // namespace vtl
