/*
 * Scales a window's widgets from design values kept as dynamic properties on the widgets
 * themselves. Design() stores the first font size, geometry or line width it sees and returns that
 * same value from then on, so repeated scaling starts from the original and rounding errors do not
 * add up. ScaleChildren applies a scale to the tree but does not record it; SetWindowScale records
 * it on the window, where ScaleOf and SetDesignGeometry find it.
 */
#include "platform/scale.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QLayout>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace vtl {

namespace {

// A property that was not set reads as an invalid QVariant, which counts as false for the two
// flags at the end.
constexpr const char* kScale = "vtlScale";
constexpr const char* kDesignRect = "vtlDesignRect";
constexpr const char* kDesignPixels = "vtlDesignPixels";
constexpr const char* kDesignLine = "vtlDesignLine";
constexpr const char* kAutoSize = "vtlAutoSize";
constexpr const char* kOwnerPlaces = "vtlOwnerPlaces";

// The value kept under `name`, kept first from `now` when there is none.
template <typename T>
T Design(QWidget* widget, const char* name, const T& now) {
  const QVariant kept = widget->property(name);
  if (kept.isValid()) return kept.value<T>();
  widget->setProperty(name, QVariant::fromValue(now));
  return now;
}

void ScaleFont(QWidget* widget, double scale) {
  const int pixels = Design(widget, kDesignPixels, widget->font().pixelSize());
  if (pixels <= 0) return;  // a font in points follows no layout pixel
  QFont font = widget->font();
  font.setPixelSize(Scaled(pixels, scale));
  if (font != widget->font()) widget->setFont(font);
}

// Only drawn frames: a label's or a view's line width draws nothing of the layout's.
void ScaleFrame(QWidget* widget, double scale) {
  auto* frame = qobject_cast<QFrame*>(widget);
  if (!frame || (frame->frameShape() != QFrame::Panel && frame->frameShape() != QFrame::Box))
    return;
  frame->setLineWidth(Scaled(Design(widget, kDesignLine, frame->lineWidth()), scale));
}

void ScaleTree(QWidget* parent, double scale) {
  const bool laidOut = parent->layout() != nullptr;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || child->property(kOwnerPlaces).toBool()) continue;
    if (!laidOut) {
      child->setGeometry(Scaled(Design(child, kDesignRect, child->geometry()), scale));
      ScaleFrame(child, scale);
    }
    // A child without a font of its own inherits its parent's, which is already scaled at this
    // point. The font comes before adjustSize, which measures with it.
    if (child->testAttribute(Qt::WA_SetFont)) ScaleFont(child, scale);
    if (!laidOut && child->property(kAutoSize).toBool()) child->adjustSize();
    if (!qobject_cast<QAbstractScrollArea*>(child)) ScaleTree(child, scale);
  }
}

}  // namespace

double ScaleOf(const QWidget* widget) {
  const QWidget* window = widget ? widget->window() : nullptr;
  const QVariant scale = window ? window->property(kScale) : QVariant();
  return scale.isValid() ? scale.toDouble() : 1.0;
}

void SetWindowScale(QWidget* window, double scale) {
  window->setProperty(kScale, scale);
}

int Scaled(int value, double scale) {
  // Halves round away from zero: 5 at 1.5 gives 8, and -5 gives -8.
  return static_cast<int>(std::lround(value * scale));
}

QSize Scaled(QSize size, double scale) {
  return {Scaled(size.width(), scale), Scaled(size.height(), scale)};
}

QRect Scaled(const QRect& rect, double scale) {
  // At 1.5, left 1 and width 3 give the edges 2 and 6, so the width is 4 and a neighbour starting
  // at 4 begins at 6. Rounding the width itself would give 5 and an overlap.
  const int left = Scaled(rect.left(), scale), top = Scaled(rect.top(), scale);
  return {left, top, Scaled(rect.left() + rect.width(), scale) - left,
          Scaled(rect.top() + rect.height(), scale) - top};
}

void ScaleChildren(QWidget* root, double scale) {
  ScaleFont(root, scale);
  ScaleTree(root, scale);
}

QRect DesignGeometry(const QWidget* widget) {
  const QVariant kept = widget->property(kDesignRect);
  // Until a design rectangle is kept, the current geometry stands for it.
  return kept.isValid() ? kept.toRect() : widget->geometry();
}

void SetDesignGeometry(QWidget* widget, const QRect& rect) {
  widget->setProperty(kDesignRect, rect);
  widget->setGeometry(Scaled(rect, ScaleOf(widget)));
}

void MarkAutoSize(QWidget* widget) {
  widget->setProperty(kAutoSize, true);
}

void LeaveToOwner(QWidget* widget) {
  widget->setProperty(kOwnerPlaces, true);
}

}  // namespace vtl
