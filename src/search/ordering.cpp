// The root's move order and the ordering search of the solver.
#include "search/ordering.h"

#include <algorithm>
#include <bit>

#include "search/eval.h"
#include "search/search_impl.h"

namespace vtl::ai {

using bb::u64;

int RootMoves(u64 own, u64 opp, ListedMove* list, int first) {
  const u64 odd = OddQuadrants(~(own | opp));
  const int count = ListMoves(own, opp, bb::Moves(own, opp), list, [&](ListedMove& m) {
    m.order = m.square == first ? kFirstOrder : OrderExact(own, opp, m, odd);
  });
  std::stable_sort(list, list + count,
                   [](const ListedMove& a, const ListedMove& b) { return a.order > b.order; });
  return count;
}

// Alpha-beta over the evaluation for move ordering; it keeps out of the table, whose entries
// at these positions are the solver's. Two plies or more from the leaves the replies are
// sorted by the evaluation: that cuts the search's own tree several times.
int Searcher::Impl::OrderingSearch(u64 own, u64 opp, int depth, int alpha, int beta) {
  ++nodes;
  if (depth <= 0) return eval(own, opp);
  u64 moves = bb::Moves(own, opp);
  if (!moves) {
    if (bb::Moves(opp, own) == 0) return bb::FinalScore(own, opp) * kEvalScale;
    return -OrderingSearch(opp, own, depth, -beta, -alpha);
  }
  int best = -kInf;
  if (depth == 1) {
    for (; moves; moves &= moves - 1) {
      const int sq = std::countr_zero(moves);
      const Position c = ChildOf(own, opp, bb::Flips(own, opp, sq), sq);
      ++nodes;
      best = std::max(best, -eval(c.own, c.opp));
      if (best >= beta) break;
    }
    return best;
  }
  ListedMove list[kMaxMoves];
  const int count = ListMoves(own, opp, moves, list, [&](ListedMove& m) {
    const Position c = ChildOf(own, opp, m.flips, m.square);
    m.order = -eval(c.own, c.opp);
  });
  for (int i = 0; i < count; ++i) {
    PickNext(list, i, count);
    const Position c = ChildOf(own, opp, list[i].flips, list[i].square);
    const int v = -OrderingSearch(c.own, c.opp, depth - 1, -beta, -std::max(alpha, best));
    if (v > best) {
      best = v;
      if (best >= beta) break;
    }
  }
  return best;
}

}  // namespace vtl::ai
