// Positions for the strong player's tests: random legal play from the opening with a fixed
// seed, and a conversion to the engine's board.
#pragma once

#include <array>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "game/types.h"
#include "rules/notation.h"
#include "search/eval.h"
#include "search/search.h"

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

// Mean errors in discs against the exact score, over positions of random games at these counts
// of empties: of an evaluation, and of always guessing 0. Random play is not what fitted
// weights were fitted to, which makes this a fair test of them.
struct ErrorsAgainstExact {
  double eval = 0;
  double zero = 0;
  int count = 0;
};
template <typename Evaluate>
ErrorsAgainstExact MeasureAgainstExact(unsigned seed, std::initializer_list<int> empties,
                                       Evaluate evaluate) {
  std::mt19937 rng(seed);
  ai::Searcher searcher(16);
  ErrorsAgainstExact e;
  for (int n : empties)
    for (int game = 0; game < 40; ++game) {
      const ai::Position p = RandomGame(rng, n).back().position;
      if (64 - __builtin_popcountll(p.own | p.opp) != n || !ai::LegalMoves(p)) continue;
      const int exact = searcher.Solve(p).score;
      e.eval += std::fabs(evaluate(p) / double(ai::kEvalScale) - exact);
      e.zero += std::fabs(double(exact));
      ++e.count;
    }
  if (e.count) e.eval /= e.count, e.zero /= e.count;
  return e;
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
