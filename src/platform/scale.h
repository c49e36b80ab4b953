// A window drawn larger as one: its absolute layout kept in the layout's pixels and every child
// placed, sized and lettered at that times the window's scale. The layout's values are taken
// from each widget the first time its window is scaled, so the layout code itself stays in the
// design's pixels.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace vtl {

// The scale of the widget's window: 1 until SetWindowScale gave it another.
double ScaleOf(const QWidget* widget);
void SetWindowScale(QWidget* window, double scale);

// Layout pixels to device-independent pixels: a rectangle's edges are rounded, not its size, so
// that neighbours stay neighbours.
int Scaled(int value, double scale);
QSize Scaled(QSize size, double scale);
QRect Scaled(const QRect& rect, double scale);

// Places and letters the children of `root`, and their children, at `scale` times their layout
// values, and gives `root` its own font at that scale. Children in a layout keep the place the
// layout gives them; the insides of a scroll area are the area's own; another window and a
// widget left to its owner (LeaveToOwner) are left alone.
void ScaleChildren(QWidget* root, double scale);

// The widget's place in the layout's pixels, and a new one: it is put there at its window's
// scale and kept for the next ScaleChildren.
QRect DesignGeometry(const QWidget* widget);
void SetDesignGeometry(QWidget* widget, const QRect& rect);
// A label sized by its text: scaled, it is moved and then sized again by its larger font.
void MarkAutoSize(QWidget* widget);
// A widget whose owner places it after every change of scale.
void LeaveToOwner(QWidget* widget);

}  // namespace vtl
