// Move values that grow deeper while a person thinks: quick estimates first, then deeper rounds
// and, near the end, solved values. Plain C++ with no Qt.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "analysis/analysis.h"

namespace vtl::ai {

inline constexpr int kValuesRounds = 5;
// The most empties at which the values are solved (the root's, before the move). Every move
// solved in one search on two cores of the shared machine took 10-18 s at 24 empties (FForum
// 45, 46), 1.3-3.2 s at 22 (41, 42) and 0.14-1.7 s at 20 (26-29) at load 1-1.5, and about
// twice as long at load 2-5; the estimates before the solve, under half a second. Above it the
// rounds estimate, 4 to 12 plies deep.
inline constexpr int kValuesSolveEmpties = 24;

// The rounds for a position of `empties` empties: an estimate at each of `depths` (plies, the
// move counted), then, when `solve`, every move solved: kValuesRounds at most.
struct ValuesPlan {
  std::vector<int> depths;
  bool solve = false;
  int Rounds() const { return static_cast<int>(depths.size()) + (solve ? 1 : 0); }
};
ValuesPlan ValuesPlanFor(int empties);

// A finished round: every legal move's value, best first, with the best line of the same
// search (values.moves.front() is the best move, ties going to the lower square).
struct RoundValues {
  int round = 0;
  RootValues values;
};
using RoundReport = std::function<void(const RoundValues& values)>;
// The same, the values alone.
using ValuesReport = std::function<void(int round, const std::vector<MoveValue>& values)>;

// Runs one search that values every move (Searcher::AllMoves, on every core) and reports its
// rounds from `first` on, until the last round or until `stop` rises; a round cut short by
// `stop` is not reported, nor is anything when the position has no move. The rounds before
// `first` are searched again, unreported: they take a small part of the time. Evaluates with
// level 5's patterns.
// With a book that holds p, the moves it values are given its values (MoveValue::book) in
// every round, and the line is the book's while it lasts.
void DeepenMoveValues(Searcher& searcher, const Position& p, const std::atomic<bool>& stop,
                      int first, const RoundReport& report, const book::Book* book = nullptr);
void DeepenMoveValues(Searcher& searcher, const Position& p, const std::atomic<bool>& stop,
                      int first, const ValuesReport& report);

}  // namespace vtl::ai
