/*
 * Turns a count of empties into a list of search depths with an optional final solve, then runs
 * them as one search over all moves. A local observer receives each iteration, matches it to its
 * round number and hands its values to the caller's report. The starting round filters only what
 * is reported: the search itself still begins with the first depth.
 */
#include "ai/deepen.h"

#include <algorithm>

#include "ai/bitboard.h"

namespace vtl::ai {

namespace {

// Solving is quicker than estimating when the moves leave this many empties or fewer.
constexpr int kSolveAtOnce = 10;
constexpr int kFirstDepth = 4;
constexpr int kLastDepth = 12;
constexpr int kLastSolveGuess = 10;

}  // namespace

ValuesPlan ValuesPlanFor(int empties) {
  ValuesPlan plan;
  plan.solve = empties <= kValuesSolveEmpties;
  // Each move fills one square, so with 11 empties or fewer the plan is the solve alone, without
  // estimates.
  if (plan.solve && empties - 1 <= kSolveAtOnce) return plan;
  // Before a solve, the estimates it starts from.
  const int last = plan.solve ? std::min(SolveGuessDepth(empties), kLastSolveGuess) : kLastDepth;
  // Without a solve and with more than 12 empties this gives depths 4, 6, 8, 10 and 12.
  for (int depth = kFirstDepth; depth <= last && depth < empties; depth += 2)
    plan.depths.push_back(depth);
  return plan;
}

void DeepenMoveValues(Searcher& searcher, const Position& p, const std::atomic<bool>& stop,
                      int first, const RoundReport& report) {
  const int empties = 64 - bb::Count(p.own | p.opp);
  const ValuesPlan plan = ValuesPlanFor(empties);
  first = std::max(first, 0);
  if (first >= plan.Rounds() || stop.load(std::memory_order_relaxed)) return;

  // The rounds are iterations of one search, and its solve the last round.
  struct Rounds final : SearchObserver {
    const ValuesPlan& plan;
    int first;
    const RoundReport& report;
    Rounds(const ValuesPlan& p, int f, const RoundReport& r) : plan(p), first(f), report(r) {}
    void Iteration(const SearchReport& r) override {
      // An exact result is numbered after the last estimate: with depths 4, 6 and 8 the solve is
      // round 3. An estimate at a depth outside the plan is dropped.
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
      report(values);
    }
  } rounds(plan, first, report);

  Limits limits = LevelLimits(5);  // every core, level 5's evaluation
  limits.seconds = 0;
  limits.probcut = false;
  limits.stop = &stop;
  limits.observer = &rounds;
  // One less than the empties lets every move be solved, as that is what each leaves; 0 leaves
  // them all estimated.
  limits.exactEmpties = plan.solve ? empties - 1 : 0;
  limits.depth = plan.depths.empty() ? 0 : plan.depths.back();
  searcher.AllMoves(p, limits);
}

void DeepenMoveValues(Searcher& searcher, const Position& p, const std::atomic<bool>& stop,
                      int first, const ValuesReport& report) {
  DeepenMoveValues(searcher, p, stop, first, RoundReport([&report](const RoundValues& v) {
                     report(v.round, v.values.moves);
                   }));
}

}  // namespace vtl::ai
