// What the marks above the discs show at a moment, worked out from the game and the options
// alone, so that it can be checked without a window.
#pragma once

#include <array>
#include <vector>

#include "engine/game.h"
#include "engine/types.h"
#include "ui/Preferences.h"

namespace vtl {

// A legal move's value for the person to move, as shown in its cell.
struct CellValue {
  Move cell = kNoMove;
  int value = 0;       // the final disc difference expected after the move
  bool exact = false;  // solved, not estimated
  bool best = false;   // no value shown is higher
  friend bool operator==(const CellValue&, const CellValue&) = default;
};

// kNoMove where a mark is absent.
struct MarkState {
  std::vector<Move> legal;
  Side legalSide = Side::Black;
  Move last = kNoMove;
  Move hint = kNoMove;
  Move cursor = kNoMove;
  std::vector<CellValue> values;
};

// A hint and the board it was found for: it shows only on that board.
struct HintMark {
  Move move = kNoMove;
  std::array<CellState, kCells> board{};
};

// Move values and the position they were found for, the side to move included: they show only
// there.
struct ValuesMark {
  std::vector<CellValue> values;
  std::array<CellState, kCells> board{};
  Side side = Side::Black;
};

// `cursor` is kNoMove until the keyboard has shown it.
MarkState ComputeMarks(Game& game, const Preferences& prefs, const HintMark& hint, Move cursor,
                       const ValuesMark& values = {});

}  // namespace vtl
