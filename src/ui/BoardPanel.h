// The board and what lies on it: the frame, the drawn board that takes the pointer, the discs,
// the marks above them, the coordinates along the edges and the keyboard's cursor. It shows
// what it is told, and sends the person's pointing and placing back.
#pragma once

#include <array>
#include <functional>

#include "game/types.h"
#include "platform/shape.h"
#include "ui/BoardEdges.h"
#include "ui/BoardView.h"
#include "ui/Marks.h"
#include "ui/MoveAnimator.h"

class QFrame;
class QPainter;

namespace vtl {

class BoardPanel {
 public:
  struct Acts {
    std::function<void(int x, int y)> pointed;  // the cell under the pointer, maybe off the board
    std::function<void()> clicked;              // a placement on the cell pointed at last
    std::function<MarkState()> marks;           // what the marks show now
  };
  BoardPanel(QWidget* client, Acts acts);

  void ShowDisc(int x, int y, CellState state);
  void ColorDisc(int x, int y, CellState state);
  void HideDisc(int x, int y);
  void TurnDisc(const TurningDisc& disc);
  // Before the window goes: the discs are freed first.
  void FreeDiscs();
  // Shown only while any can show, so that the board looks as it always has.
  void ShowMarks(bool any);
  MarkState Marks() const { return acts_.marks(); }
  void ShowEdges(bool on);
  // The coordinates cover the frame's inside, whatever its border.
  void FitEdges();
  // The arrow keys: the first shows the cursor where it is, the next ones move it.
  void MoveCursor(int dx, int dy);
  // Enter and Space: a placement at the cursor once it shows.
  void PlaceAtCursor();
  // kNoMove until the keyboard has shown it.
  Move Cursor() const { return cursorShown_ ? cursor_ : kNoMove; }

  // The board view's drawing and pointer, in the layout's pixels whatever the window's scale.
  void O_Board_PaintPaint(QPainter& canvas, int width, int height);
  void O_Board_PaintMouseMove(int X, int Y);
  void O_Board_PaintClick() { acts_.clicked(); }

  QFrame* O_Board;
  BoardView* O_Board_Paint;
  std::array<TShape*, kCells> Discs{};
  BoardMarks* O_Board_Marks = nullptr;
  BoardEdges* O_Board_Edges = nullptr;  // made when the coordinates are first shown

 private:
  Acts acts_;
  Move cursor_{3, 3};
  bool cursorShown_ = false;
};

}  // namespace vtl
