// Where the record and review windows go on the screens. Every rectangle is a window's frame or
// a part of one, in the desktop's coordinates; screens are their available areas (without
// panels).
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

namespace vtl {

// The main window's parts that another window should leave in sight, the board above all, then
// the board with the controls beside it (the client area under the menu bar), then the whole
// frame; and the frame's border around the window, which the program's other windows share.
struct MainParts {
  QRect frame;
  QRect client;
  QRect board;
  QMargins border;
};

// The review window's first place: beside the main window and clear of it and of the record
// window (when shown: `record` is then not null), in a free part of the screen at least `least`
// big and at most `wanted`. Where no part is free enough, it covers the board least, then the
// controls, then the rest of the main window; it keeps the wanted size (within the screen) where
// that covers no more of these, and then covers the record window least.
QRect PlaceBeside(QSize wanted, QSize least, const MainParts& main, const QRect* record,
                  const QList<QRect>& screens);

// The record window's frame for its `kept` place, with its designed height, never shortened below
// `leastHeight`. It keeps that place when the place lies whole on a screen off the main window's
// board and controls, or moves onto the screen where that alone clears them; otherwise it goes
// beside the main window, covering the board least, then the controls, then the main window. It
// is shortened to the height of its screen, never below `leastHeight`.
QRect PlaceRecord(const QRect& kept, int leastHeight, const MainParts& main,
                  const QList<QRect>& screens);

// A remembered place pulled whole onto the screen it lies most on (the nearest when it lies on
// none), no bigger than that screen.
QRect OntoScreens(const QRect& frame, const QList<QRect>& screens);

}  // namespace vtl
