// Positions for the strong player's tests: random legal play from the opening with a fixed
// seed, and a conversion to the engine's board.
#pragma once

#include <array>
#include <random>
#include <vector>

#include "ai/ai.h"
#include "ai/notation.h"
#include "engine/types.h"

namespace vtl::test {

struct Reached {
  ai::Position position;
  bool blackToMove = true;
};

// Plays random legal moves (passing when forced) until `empties` squares are left or the game
// ends; every position on the way is kept.
inline std::vector<Reached> RandomGame(std::mt19937& rng, int empties = 0) {
  std::vector<Reached> line;
  Reached r{ai::OpeningPosition(), true};
  for (;;) {
    line.push_back(r);
    const int left = 64 - __builtin_popcountll(r.position.own | r.position.opp);
    std::uint64_t moves = ai::LegalMoves(r.position);
    if (left <= empties) break;
    if (!moves) {
      if (!ai::LegalMoves({r.position.opp, r.position.own})) break;
      r = {ai::Play(r.position, ai::kPass), !r.blackToMove};
      continue;
    }
    int pick = static_cast<int>(rng() % static_cast<unsigned>(__builtin_popcountll(moves)));
    while (pick--) moves &= moves - 1;
    r = {ai::Play(r.position, __builtin_ctzll(moves)), !r.blackToMove};
  }
  return line;
}

inline std::array<CellState, kCells> ToBoard(const Reached& r) {
  std::array<CellState, kCells> board{};
  const std::uint64_t black = r.blackToMove ? r.position.own : r.position.opp;
  const std::uint64_t white = r.blackToMove ? r.position.opp : r.position.own;
  for (int sq = 0; sq < 64; ++sq) {
    const int cell = CellIndex(ai::CellXOfSquare(sq), ai::CellYOfSquare(sq));
    board[cell] = (black >> sq & 1)   ? CellState::Black
                  : (white >> sq & 1) ? CellState::White
                                      : CellState::Empty;
  }
  return board;
}

}  // namespace vtl::test
