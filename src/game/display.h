// The game's only way to the screen. The main window implements it on its widgets;
// tests record the calls.
#pragma once

#include "game/events.h"
#include "game/types.h"

namespace vtl {

class Display {
 public:
  virtual ~Display() = default;
  virtual void ShowDisc(int x, int y, CellState state) = 0;
  virtual void ColorDisc(int x, int y, CellState state) = 0;
  virtual void HideDisc(int x, int y) = 0;
  virtual void SetTurnIndicator(Side side) = 0;
  virtual void SetCounters(int black, int white, int empty) = 0;
  virtual void SetFrameBrush(Color colour) = 0;
  // Modal: returns once the user has dismissed the box that tells it.
  virtual void Tell(const GameEvent& event) = 0;
  virtual void ShowRecordAtStart() = 0;
};

// A display that shows nothing, for benchmarks and bulk play.
class NullDisplay : public Display {
 public:
  void ShowDisc(int, int, CellState) override {}
  void ColorDisc(int, int, CellState) override {}
  void HideDisc(int, int) override {}
  void SetTurnIndicator(Side) override {}
  void SetCounters(int, int, int) override {}
  void SetFrameBrush(Color) override {}
  void Tell(const GameEvent&) override {}
  void ShowRecordAtStart() override {}
};

}  // namespace vtl
