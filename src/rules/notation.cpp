/*
 * Converts between square numbers, their two-character names and the engine's cell array. A number
 * outside 0..63 is named "pass", but the parser gives kPass only for that word.
 */
#include "rules/notation.h"

#include "rules/rules.h"

namespace vtl::ai {

std::string SquareName(int square) {
  if (square < 0 || square > 63) return "pass";
  return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

std::optional<int> ParseSquare(std::string_view text) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (text.size() == 4) {
    std::string word;
    for (char c : text) word += lower(c);
    if (word == "pass") return kPass;
    return std::nullopt;
  }
  if (text.size() != 2) return std::nullopt;
  const char column = lower(text[0]);
  const char row = text[1];
  if (column < 'a' || column > 'h' || row < '1' || row > '8') return std::nullopt;
  // "d5" gives 4 * 8 + 3 = 35.
  return (row - '1') * 8 + (column - 'a');
}

// A cell in neither side's state sets no bit, so it reads as empty; swapping `side` swaps own and
// opp.
Position PositionOfBoard(const std::array<CellState, kCells>& board, Side side) {
  Position p;
  for (int square = 0; square < kCells; ++square) {
    const CellState s = board[CellIndex(CellXOfSquare(square), CellYOfSquare(square))];
    const std::uint64_t bit = std::uint64_t{1} << square;
    if (s == OwnState(side)) p.own |= bit;
    if (s == OwnState(Opponent(side))) p.opp |= bit;
  }
  return p;
}

}  // namespace vtl::ai
