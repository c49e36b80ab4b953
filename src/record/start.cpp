/*
 * Converts a game's start between coloured cells and a pair of bit masks that are relative to the
 * side to move.
 */
#include "record/start.h"

#include "rules/notation.h"

namespace vtl {

ggf::BoardString BoardOfStart(const StartPosition* start) {
  if (!start) return {};
  return {ai::PositionOfBoard(start->cells, start->side), start->side == Side::Black};
}

std::optional<StartPosition> StartOfBoard(const ggf::BoardString& board) {
  if (board == ggf::BoardString{}) return std::nullopt;
  StartPosition start;
  start.side = board.blackToMove ? Side::Black : Side::White;
  // With White to move, the own mask holds the white discs and opp the black ones.
  const CellState own = OwnState(start.side);
  const CellState opp = OwnState(Opponent(start.side));
  for (int square = 0; square < kCells; ++square) {
    // Bit n stands for square n; a square in neither mask keeps its default cell.
    const std::uint64_t bit = std::uint64_t{1} << square;
    const int cell = CellIndex(ai::CellXOfSquare(square), ai::CellYOfSquare(square));
    if (board.position.own & bit) start.cells[cell] = own;
    if (board.position.opp & bit) start.cells[cell] = opp;
  }
  return start;
}

}  // namespace vtl
