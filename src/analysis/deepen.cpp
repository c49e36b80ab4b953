/*
 * A plan of rounds is drawn up from the number of empties, then a single AllMoves search is run
 * with an observer that turns its iterations into those rounds. The observer drops iterations
 * outside the plan or before the first round wanted, lays the book's values over the search's, and
 * passes the result on. Reports are therefore made from inside the search, before DeepenMoveValues
 * returns.
 */
#include "analysis/deepen.h"

#include <algorithm>

#include "rules/bitboard.h"
#include "search/book.h"

namespace vtl::ai {

namespace {

// Solving is quicker than estimating when the moves leave this many empties or fewer.
constexpr int kSolveAtOnce = 10;
// From 4 to 12 by twos makes five estimates: 4, 6, 8, 10, 12.
constexpr int kFirstDepth = 4;
constexpr int kLastDepth = 12;
// Capped at 10, the estimates are at most 4, 6, 8 and 10, so that with the solve there are still
// no more than kValuesRounds rounds.
constexpr int kLastSolveGuess = 10;

// The book's values in place of the search's, best first, and the book's line when its best
// move leads.
void TakeBook(RootValues& values, const std::vector<book::BookMove>& known, const book::Book& book,
              const Position& p) {
  // Moves the book does not list keep the value the search gave them, so one list can mix both
  // kinds.
  for (MoveValue& v : values.moves)
    for (const book::BookMove& k : known)
      if (k.move == v.move) v = {v.move, k.value, false, true};
  // Replaced values can upset the search's order, and the test below reads the front as the best
  // move.
  std::stable_sort(values.moves.begin(), values.moves.end(),
                   [](const MoveValue& a, const MoveValue& b) {
                     return a.value != b.value ? a.value > b.value : a.move < b.move;
                   });
  // When a searched move leads, the line stays the search's, which starts from that search and not
  // from the book.
  if (values.moves.empty() || !values.moves.front().book) return;
  values.line = book::Line(book, p);
}

}  // namespace

// At 30 empties the plan is depths 4 to 12 without a solve, five rounds; at 11 it is the solve
// alone, one round.
ValuesPlan ValuesPlanFor(int empties) {
  ValuesPlan plan;
  plan.solve = empties <= kValuesSolveEmpties;
  // One less because kSolveAtOnce counts the empties after the move: 11 empties leave 10.
  if (plan.solve && empties - 1 <= kSolveAtOnce) return plan;
  // Before a solve, the estimates it starts from.
  const int last = plan.solve ? std::min(SolveGuessDepth(empties), kLastSolveGuess) : kLastDepth;
  for (int depth = kFirstDepth; depth <= last && depth < empties; depth += 2)
    plan.depths.push_back(depth);
  return plan;
}

void DeepenMoveValues(Searcher& searcher, const Position& p, const std::atomic<bool>& stop,
                      int first, const RoundReport& report, const book::Book* book) {
  const std::vector<book::BookMove> known = book ? book->Moves(p) : std::vector<book::BookMove>{};
  const int empties = 64 - bb::Count(p.own | p.opp);
  const ValuesPlan plan = ValuesPlanFor(empties);
  // A negative first means every round; one past the end of the plan returns before any search is
  // started.
  first = std::max(first, 0);
  if (first >= plan.Rounds() || stop.load(std::memory_order_relaxed)) return;

  // The rounds are iterations of one search, and its solve the last round.
  struct Rounds final : SearchObserver {
    // These refer to the arguments and locals of DeepenMoveValues, which live on while AllMoves
    // runs.
    const ValuesPlan& plan;
    int first;
    const RoundReport& report;
    const std::vector<book::BookMove>& known;
    const book::Book* book;
    const Position& position;
    Rounds(const ValuesPlan& p, int f, const RoundReport& r, const std::vector<book::BookMove>& k,
           const book::Book* b, const Position& at)
        : plan(p), first(f), report(r), known(k), book(b), position(at) {}
    void Iteration(const SearchReport& r) override {
      // The solve's index comes right after the estimates. With depths 4, 6 and 8, an iteration at
      // depth 6 is round 1 and an exact one is round 3.
      int round = static_cast<int>(plan.depths.size());
      if (!r.exact) {
        const auto at = std::find(plan.depths.begin(), plan.depths.end(), r.depth);
        if (at == plan.depths.end()) return;
        round = static_cast<int>(at - plan.depths.begin());
      }
      if (round < first) return;
      RoundValues values;
      values.round = round;
      values.values.moves = r.moves;
      values.values.line = r.line;
      values.values.depth = r.depth;
      values.values.exact = r.exact;
      values.values.nodes = r.nodes;
      values.values.seconds = r.seconds;
      // Comes after the moves and line are filled in, since it edits both in place.
      if (!known.empty()) TakeBook(values.values, known, *book, position);
      report(values);
    }
  } rounds(plan, first, report, known, book, p);

  Limits limits = LevelLimits(5);  // every core, level 5's evaluation
  // This and the settings below override what the level chose.
  limits.seconds = 0;
  limits.probcut = false;
  limits.stop = &stop;
  limits.observer = &rounds;
  // AllMoves compares this with the empties left after a move, so at 24 empties 23 covers every
  // move.
  limits.exactEmpties = plan.solve ? empties - 1 : 0;
  limits.depth = plan.depths.empty() ? 0 : plan.depths.back();
  searcher.AllMoves(p, limits);
}

// Wraps the simpler callback and passes no book, so its values are the search's own.
void DeepenMoveValues(Searcher& searcher, const Position& p, const std::atomic<bool>& stop,
                      int first, const ValuesReport& report) {
  DeepenMoveValues(searcher, p, stop, first, RoundReport([&report](const RoundValues& v) {
                     report(v.round, v.values.moves);
                   }));
}

}  // namespace vtl::ai
