/*
 * Values a position in discs for its side to move, by final count, exact solve or depth-limited
 * search. Passes and forced moves are followed by recursion, the sign turning at each step, until
 * a search or solve can answer.
 */
#include "analysis/analysis.h"

#include <algorithm>
#include <bit>

#include "rules/bitboard.h"

namespace vtl::ai {

namespace {

bool Stopped(const Limits& limits) {
  return limits.stop && limits.stop->load(std::memory_order_relaxed);
}

// `depth` plies from `p`, at least one.
MoveValue ValueAt(Searcher& s, const Position& p, const Limits& limits, int depth, bool& stopped) {
  const std::uint64_t moves = LegalMoves(p);
  const int empties = 64 - bb::Count(p.own | p.opp);
  if (!moves) {
    const Position passed{p.opp, p.own};
    if (!LegalMoves(passed)) return {kPass, bb::FinalScore(p.own, p.opp), true};
    // A pass uses up no depth; a value of 6 for the other side comes back as -6.
    MoveValue v = ValueAt(s, passed, limits, depth, stopped);
    return {kPass, -v.value, v.exact};
  }
  if (empties <= limits.exactEmpties) {
    const Result r = s.Solve(p, limits);
    // An inexact solve counts as stopped even with the flag down, since a time or node limit can
    // also end it.
    stopped = stopped || !r.exact || Stopped(limits);
    return {r.move, r.score, r.exact};
  }
  // At depth 1 a forced move goes to the search instead, so the depth passed down never reaches 0.
  if (std::popcount(moves) == 1 && depth > 1) {
    // The search answers a single move at once from a static estimate: look through it.
    const int only = std::countr_zero(moves);
    MoveValue v = ValueAt(s, Play(p, only), limits, depth - 1, stopped);
    return {only, -v.value, v.exact};
  }
  Limits l = limits;
  l.depth = depth;
  l.exactEmpties = 0;
  const Result r = s.Search(p, l);
  stopped = stopped || Stopped(limits);
  return {r.move, r.score, r.exact};
}

}  // namespace

MoveValue PositionValue(Searcher& searcher, const Position& p, const Limits& limits,
                        bool* stopped) {
  bool halted = false;
  const MoveValue v = ValueAt(searcher, p, limits, std::max(limits.depth, 1), halted);
  if (stopped) *stopped = halted;
  return v;
}

std::vector<MoveValue> MoveValues(Searcher& searcher, const Position& p, const Limits& limits) {
  return searcher.AllMoves(p, limits).moves;
}

}  // namespace vtl::ai
