// Every root move's value from one search: iterations that search each move in a window
// around its last value, then, near the end, a solve of each move from its estimate. The moves
// share one table, so the positions they have in common are searched once.
#include <algorithm>
#include <bit>

#include "search/eval.h"
#include "search/search_impl.h"

namespace vtl::ai {

namespace {

using bb::u64;

// A move's window: its value of the iteration before, give or take two discs. A value
// outside it is searched again with that side of the window open.
constexpr int kValuesWindow = 2 * kEvalScale;

// Best first, ties by square.
std::vector<MoveValue> Sorted(const ValuedMove* moves, int count, bool exact) {
  std::vector<MoveValue> out;
  for (int i = 0; i < count; ++i)
    out.push_back(
        {moves[i].move.square, exact ? moves[i].value : DiscsOfEval(moves[i].value), exact});
  std::sort(out.begin(), out.end(), [](const MoveValue& a, const MoveValue& b) {
    return a.value != b.value ? a.value > b.value : a.move < b.move;
  });
  return out;
}

}  // namespace

// As deep as the solver's own estimate of the best move: deeper guesses saved no nodes on
// FForum 26-29 (20 empties).
int SolveGuessDepth(int empties) {
  return std::max(empties / 2 - 2, 0);
}

void Searcher::Impl::ValuesIteration(u64 own, u64 opp, ValuedMove* moves, int count, int depth) {
  for (int i = 0; i < count; ++i) {
    ValuedMove& m = moves[i];
    const Position c = ChildOf(own, opp, m.move.flips, m.move.square);
    int lo = depth > 1 ? m.value - kValuesWindow : -kInf;
    int hi = depth > 1 ? m.value + kValuesWindow : kInf;
    int v;
    for (;;) {
      v = -Midgame(c.own, c.opp, depth - 1, -hi, -lo);
      if (aborted) return;
      // Each side opens at most once, so this ends even where the table makes a value move.
      if (v <= lo && lo > -kInf) {
        lo = -kInf;
      } else if (v >= hi && hi < kInf) {
        hi = kInf;
      } else {
        break;
      }
    }
    m.value = v;
    if (Telling()) TellMove(m.move.square, DiscsOfEval(v), Bound::kValue, depth, false);
  }
}

void Searcher::Impl::ValuesSolve(u64 own, u64 opp, ValuedMove* moves, int count) {
  const int n = 64 - bb::Count(own | opp);
  if (splits && count > 1) {
    // Each thread solves moves of its own, helped by the others where a move's tree splits.
    ListedMove list[kMaxMoves];
    int values[kMaxMoves];
    for (int i = 0; i < count; ++i) {
      list[i] = moves[i].move;
      values[i] = moves[i].value;
    }
    Split(own, opp, list, 0, count, 0, 0, {-kInf, 0}, n, 0, values);
    if (aborted) return;
    for (int i = 0; i < count; ++i) {
      moves[i].value = values[i];
      if (Telling()) TellMove(moves[i].move.square, values[i], Bound::kValue, n, true);
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    ValuedMove& m = moves[i];
    const Position c = ChildOf(own, opp, m.move.flips, m.move.square);
    m.value = Converge(c, m.value, [&](int value, Bound bound) {
      if (Telling()) TellMove(m.move.square, value, bound, n, true);
    });
    if (aborted) return;
  }
}

Result Searcher::Impl::ValuesJob(const Position& p, const Limits& limits, RootValues& out) {
  Result r;
  if (!bb::Moves(p.own, p.opp)) return r;
  const int n = 64 - bb::Count(p.own | p.opp);
  const bool solve = n - 1 <= limits.exactEmpties;
  const int maxDepth = solve ? std::min(std::max(limits.depth, 0), SolveGuessDepth(n))
                             : std::clamp(limits.depth, 1, n);
  ValuedMove moves[kMaxMoves];
  ListedMove list[kMaxMoves];
  const int count = RootMoves(p.own, p.opp, list, kNoSquare);
  for (int i = 0; i < count; ++i) moves[i] = {list[i], 0};
  auto byValue = [](const ValuedMove& a, const ValuedMove& b) { return a.value > b.value; };

  for (int depth = 1; depth <= maxDepth; ++depth) {
    ValuesIteration(p.own, p.opp, moves, count, depth);
    if (aborted) {
      out = {};
      return r;
    }
    // The best lead the next iteration, where their windows settle the others' sooner.
    std::stable_sort(moves, moves + count, byValue);
    out.moves = Sorted(moves, count, false);
    // Ties go to the lower square, which may stand after the first.
    const int best = out.moves.front().move;
    const ValuedMove* lead = std::find_if(
        moves, moves + count, [best](const ValuedMove& m) { return m.move.square == best; });
    out.line = MidgameLine(p.own, p.opp, best, depth, lead->value);
    if (aborted) {
      out = {};
      return r;
    }
    out.depth = depth;
    r.move = out.moves.front().move;
    r.score = out.moves.front().value;
    r.depth = depth;
    if (Telling()) {
      SearchReport report;
      report.depth = depth;
      report.score = r.score;
      report.line = out.line;
      report.moves = out.moves;
      TellIteration(report);
    }
  }
  if (!solve) return r;

  // The estimates, in discs, are the solver's first guesses; without any, a draw.
  for (int i = 0; i < count; ++i) moves[i].value = maxDepth > 0 ? DiscsOfEval(moves[i].value) : 0;
  ValuesSolve(p.own, p.opp, moves, count);
  std::vector<MoveValue> exact = Sorted(moves, count, true);
  std::vector<int> line = aborted
                              ? std::vector<int>{}
                              : ExactLine(p.own, p.opp, exact.front().value, exact.front().move);
  if (aborted) {
    out = {};
    return r;
  }
  out.moves = std::move(exact);
  out.line = std::move(line);
  out.depth = n;
  out.exact = true;
  r.move = out.moves.front().move;
  r.score = out.moves.front().value;
  r.depth = n;
  r.exact = true;
  if (Telling()) {
    SearchReport report;
    report.depth = n;
    report.score = r.score;
    report.exact = true;
    report.line = out.line;
    report.moves = out.moves;
    TellIteration(report);
  }
  return r;
}

}  // namespace vtl::ai
