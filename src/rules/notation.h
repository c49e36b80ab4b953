// The one place where the engine's cells meet the standard notation: cell (x, y) (column x
// from the left, row y from the top, Black on (3,3) and (4,4) at the start) is the square at
// column a+x and row 8-y.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/types.h"
#include "rules/rules.h"

namespace vtl::ai {

constexpr int SquareOfCell(int x, int y) {
  return (7 - y) * 8 + x;
}
constexpr int CellXOfSquare(int square) {
  return square % 8;
}
constexpr int CellYOfSquare(int square) {
  return 7 - square / 8;
}
// The cell of a square; kNoMove for kPass.
constexpr Move CellOfSquare(int square) {
  return square == kPass ? kNoMove : Move{CellXOfSquare(square), CellYOfSquare(square)};
}

// "a1" .. "h8" in lower case; "pass" for kPass.
std::string SquareName(int square);
// Accepts either letter case; "pass" gives kPass. Nothing for anything else.
std::optional<int> ParseSquare(std::string_view text);

// The engine's board (cells column by column) as a position for `side` to move.
Position PositionOfBoard(const std::array<CellState, kCells>& board, Side side);

}  // namespace vtl::ai
