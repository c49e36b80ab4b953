// Where the review window goes on the screens. Every rectangle is a window's frame, in the
// desktop's coordinates; screens are their available areas (without panels).
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace vtl {

// The window's first place: beside the main window and clear of it and of the record window
// (when shown: `record` is then not null), in a free part of the screen at least `least` big
// and at most `wanted`. Where no part is free enough, the window keeps `wanted` (within the
// screen) and covers the main window least, then the record window least.
QRect PlaceBeside(QSize wanted, QSize least, const QRect& main, const QRect* record,
                  const QList<QRect>& screens);

// A remembered place pulled whole onto the screen it lies most on (the nearest when it lies on
// none), no bigger than that screen.
QRect OntoScreens(const QRect& frame, const QList<QRect>& screens);

}  // namespace vtl
