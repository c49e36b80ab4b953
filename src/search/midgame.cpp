// The middle-game search: iterative deepening of a principal-variation search over the
// evaluation, with the table's move first and the other moves in OrderMidgame's order.
#include <algorithm>
#include <bit>

#include "search/eval.h"
#include "search/probcut.h"
#include "search/search_impl.h"

namespace vtl::ai {

using bb::u64;

// Nodes with this many plies left share their younger moves with idle threads: 3, 4 and 6
// searched FForum 60-79 to 15 plies on two threads in the same time (11.8-12.3 s).
constexpr int kMidSplitMin = 4;

int Searcher::Impl::Midgame(u64 own, u64 opp, int depth, int alpha, int beta) {
  ++nodes;
  if (nodes >= nextPoll && Poll()) return 0;
  if (depth <= 0) return eval(own, opp);
  // Under a split point the work may have become needless since the last poll.
  if (split && Abandoned(split)) {
    aborted = true;
    return 0;
  }
  u64 moves = bb::Moves(own, opp);
  if (!moves) {
    if (bb::Moves(opp, own) == 0) return bb::FinalScore(own, opp) * kEvalScale;
    return -Midgame(opp, own, depth, -beta, -alpha);
  }
  int tableMove = kNoSquare;
  if (Entry e; table.Read(own, opp, e)) {
    tableMove = e.move;
    if (e.kind == kMidgame && e.depth >= depth) {
      if (int value; Decides(e, alpha, beta, value)) return value;
    }
  }
  if (probcut && depth >= kProbcutMinDepth && beta == alpha + 1) {
    const int margin = ProbcutMargin(eval.model, depth, 64 - bb::Count(own | opp));
    const int shallow = ShallowDepth(depth);
    const int up = beta + margin;
    if (up < kInf && Midgame(own, opp, shallow, up - 1, up) >= up) return beta;
    const int down = alpha - margin;
    if (!aborted && down > -kInf && Midgame(own, opp, shallow, down, down + 1) <= down)
      return alpha;
    if (aborted) return 0;
  }
  ListedMove list[kMaxMoves];
  const int count = ListMoves(own, opp, moves, list, [&](ListedMove& m) {
    m.order = m.square == tableMove ? kFirstOrder : OrderMidgame(own, opp, m, depth, eval);
  });
  auto child = [this, depth](const Position& c, int a, int b) {
    return Midgame(c.own, c.opp, depth - 1, a, b);
  };
  // Once the eldest move has not cut, a thread free to help makes the rest a split point.
  auto handOver = [&](int i, int a, const Best& sofar) -> std::optional<Best> {
    if (count - i > 1 && splits->available.load(std::memory_order_relaxed) > 0)
      return Split(own, opp, list, i, count, a, beta, sofar, 64 - bb::Count(own | opp), depth);
    return std::nullopt;
  };
  const Best best = splits && depth >= kMidSplitMin
                        ? Pvs<true>(own, opp, list, count, alpha, beta, child, handOver)
                        : Pvs<true>(own, opp, list, count, alpha, beta, child);
  if (aborted) return 0;
  const int lower = best.value > alpha ? best.value : -kInf;
  const int upper = best.value < beta ? best.value : kInf;
  table.Store(own, opp, kMidgame, depth, lower, upper, list[best.index].square);
  return best.value;
}

Result Searcher::Impl::MidgameRoot(u64 own, u64 opp, int maxDepth, double softSeconds, bool tell) {
  Result r;
  ListedMove list[kMaxMoves];
  const int count = RootMoves(own, opp, list, kNoSquare);
  r.move = count ? list[0].square : kPass;
  for (int depth = 1; depth <= maxDepth; ++depth) {
    const Best best = Pvs<false>(
        own, opp, list, count, -kInf, kInf,
        [this, depth](const Position& c, int a, int b) {
          return Midgame(c.own, c.opp, depth - 1, a, b);
        },
        KeepAll{},
        [&](int i, int v, Bound bound) {
          if (tell && Telling()) TellMove(list[i].square, DiscsOfEval(v), bound, depth, false);
        });
    if (aborted) break;
    // The best move leads the next iteration; the others keep their order.
    std::rotate(list, list + best.index, list + best.index + 1);
    r.move = list[0].square;
    r.score = best.value;
    r.depth = depth;
    if (tell && Telling()) {
      SearchReport report;
      report.depth = depth;
      report.score = DiscsOfEval(best.value);
      report.line = MidgameLine(own, opp, r.move, depth, best.value);
      TellIteration(report);
      if (aborted) break;
    }
    // A further iteration costs several times this one: do not start what cannot end.
    if (softSeconds > 0 && Elapsed() > softSeconds) break;
  }
  return r;
}

}  // namespace vtl::ai
