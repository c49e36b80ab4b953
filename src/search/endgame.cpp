// The exact endgame solver: final disc differences by alpha-beta to the end of the game.
// The last empties are played by special cases without move lists or table, the rest by a
// search that orders its moves and keeps its results in the table.
#include <algorithm>
#include <array>
#include <bit>

#include "search/search_impl.h"

namespace vtl::ai {

namespace {

using bb::u64;

// Up to kShallow empties the solver plays the empties in parity order without sorting, from
// kTableMin empties upwards it keeps positions in the table, and from kEtcMin it looks up every
// child first. From kOrderSearchMin empties it orders moves by a shallow search of the
// evaluation, one ply deeper every kOrderSearchStep empties.
constexpr int kShallow = 5;
constexpr int kTableMin = 8;
constexpr int kEtcMin = 10;
constexpr int kOrderSearchMin = 16;
constexpr int kOrderSearchStep = 4;
// Several threads share the moves of a node from this many empties: below it a move's search
// is too short to pay for the hand-over. On FForum 40-49 with two threads 12, 14 and 16 took
// the same time (26.7-26.8 s); 14 leaves more split points than 16 for more threads, and
// fewer hand-overs than 12.
constexpr int kSplitMin = 14;
// A move that falls more than this below the best so far needs only a bound from its ordering
// search, which costs a fraction of its value.
constexpr int kOrderSearchMargin = 4 * kEvalScale;

// The squares around each square: a move needs an opponent disc among them.
struct Neighbourhoods {
  u64 of[64]{};
  constexpr const u64& operator[](int sq) const { return of[sq]; }
};
constexpr Neighbourhoods kNeighbours = [] {
  Neighbourhoods n;
  for (int sq = 0; sq < 64; ++sq)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = sq % 8 + dx, y = sq / 8 + dy;
        if ((dx || dy) && x >= 0 && x < 8 && y >= 0 && y < 8) n.of[sq] |= u64{1} << (y * 8 + x);
      }
  return n;
}();

// Discs turned along a line of eight by a disc played at `x`, every other square of the line
// filled and `mine` the player's among them: kLineFlips[x][mine]. A short diagonal's missing
// squares lie beyond its ends, where no disc of the player can close a run.
constexpr auto kLineFlips = [] {
  std::array<std::array<std::uint8_t, 256>, 8> t{};
  for (int x = 0; x < 8; ++x)
    for (int mine = 0; mine < 256; ++mine)
      for (int dir : {-1, 1}) {
        int k = x + dir, run = 0;
        for (; k >= 0 && k < 8 && !(mine >> k & 1); k += dir) ++run;
        if (k >= 0 && k < 8) t[x][mine] = static_cast<std::uint8_t>(t[x][mine] + run);
      }
  return t;
}();

// Each square's two diagonals, the square included.
struct Diagonals {
  u64 rising[64]{}, falling[64]{};
};
constexpr Diagonals kDiagonals = [] {
  Diagonals d;
  for (int sq = 0; sq < 64; ++sq) {
    const auto& r = bb::kRays.ray[sq];
    d.rising[sq] = r[3] | r[7] | bb::Bit(sq);
    d.falling[sq] = r[2] | r[6] | bb::Bit(sq);
  }
  return d;
}();

// Discs that `own` turns by playing `sq`, the one empty square left: each line through it is
// gathered into a byte (a diagonal by file, a column by row) and looked up.
inline int LastFlipCount(u64 own, int sq) {
  constexpr u64 kFileA = 0x0101010101010101ULL;
  const int x = sq & 7, y = sq >> 3;
  return kLineFlips[x][(own >> (8 * y)) & 0xFF] +
         kLineFlips[y][(((own >> x) & kFileA) * 0x0102040810204080ULL) >> 56] +
         kLineFlips[x][((own & kDiagonals.rising[sq]) * kFileA) >> 56] +
         kLineFlips[x][((own & kDiagonals.falling[sq]) * kFileA) >> 56];
}

template <int N>
void Without(const int* squares, int skip, int* rest) {
  for (int j = 0, k = 0; j < N; ++j)
    if (j != skip) rest[k++] = squares[j];
}

}  // namespace

int Searcher::Impl::Last1(u64 own, u64 opp, int sq) {
  ++nodes;
  const int p = bb::Count(own);
  if (const int f = LastFlipCount(own, sq)) return 2 * p - 62 + 2 * f;
  if (const int f = LastFlipCount(opp, sq)) return 2 * p - 64 - 2 * f;
  return p > 31 ? 2 * p - 62 : 2 * p - 64;
}

// The last N > 1 empties, tried in the given order (odd regions first).
template <int N>
int Searcher::Impl::LastN(u64 own, u64 opp, int alpha, int beta, const int* squares) {
  ++nodes;
  int rest[N > 1 ? N - 1 : 1];
  int best = -kInf;
  for (int i = 0; i < N; ++i) {
    const int sq = squares[i];
    if (!(kNeighbours[sq] & opp)) continue;
    const u64 f = bb::Flips(own, opp, sq);
    if (!f) continue;
    Without<N>(squares, i, rest);
    const Position c = ChildOf(own, opp, f, sq);
    const int v = -Next<N - 1>(c.own, c.opp, -beta, -std::max(alpha, best), rest);
    if (v > best) {
      best = v;
      if (best >= beta) return best;
    }
  }
  if (best != -kInf) return best;
  // The opponent moves instead; its choices bound this side's score from above.
  best = kInf;
  for (int i = 0; i < N; ++i) {
    const int sq = squares[i];
    if (!(kNeighbours[sq] & own)) continue;
    const u64 f = bb::Flips(opp, own, sq);
    if (!f) continue;
    Without<N>(squares, i, rest);
    // After the opponent's move this side is to move again.
    const Position c = ChildOf(opp, own, f, sq);
    const int v = Next<N - 1>(c.own, c.opp, alpha, std::min(beta, best), rest);
    if (v < best) {
      best = v;
      if (best <= alpha) return best;
    }
  }
  if (best != kInf) return best;
  return bb::FinalScore(own, opp);
}

template <int N>
int Searcher::Impl::Next(u64 own, u64 opp, int alpha, int beta, const int* squares) {
  if constexpr (N == 1)
    return Last1(own, opp, squares[0]);
  else
    return LastN<N>(own, opp, alpha, beta, squares);
}

int Searcher::Impl::Last4(u64 own, u64 opp, u64 empty, int alpha, int beta) {
  int squares[4];
  int k = 0;
  const u64 odd = OddQuadrants(empty);
  for (u64 group : {empty & odd, empty & ~odd})
    for (; group; group &= group - 1) squares[k++] = std::countr_zero(group);
  return LastN<4>(own, opp, alpha, beta, squares);
}

// 5 to kShallow empties: parity order, no sorting, no table.
int Searcher::Impl::Shallow(u64 own, u64 opp, u64 empty, int alpha, int beta, int n) {
  ++nodes;
  if (64 - 2 * bb::Count(opp) <= alpha) {
    const int cap = 64 - 2 * bb::StableCount(opp, own);
    if (cap <= alpha) return cap;
  }
  int best = -kInf;
  const u64 odd = OddQuadrants(empty);
  const u64 groups[4] = {empty & odd & kGoodSquares, empty & odd & ~kGoodSquares,
                         empty & ~odd & kGoodSquares, empty & ~odd & ~kGoodSquares};
  for (u64 group : groups)
    for (; group; group &= group - 1) {
      const int sq = std::countr_zero(group);
      if (!(kNeighbours[sq] & opp)) continue;
      const u64 f = bb::Flips(own, opp, sq);
      if (!f) continue;
      const Position c = ChildOf(own, opp, f, sq);
      const int lo = std::max(alpha, best);
      const int v = n == 5 ? -Last4(c.own, c.opp, empty ^ bb::Bit(sq), -beta, -lo)
                           : -Shallow(c.own, c.opp, empty ^ bb::Bit(sq), -beta, -lo, n - 1);
      if (v > best) {
        best = v;
        if (best >= beta) return best;
      }
    }
  if (best != -kInf) return best;
  if (bb::Moves(opp, own) == 0) return bb::FinalScore(own, opp);
  return -Shallow(opp, own, empty, -beta, -alpha, n);
}

int Searcher::Impl::SolveAny(u64 own, u64 opp, int alpha, int beta) {
  const u64 empty = ~(own | opp);
  const int n = bb::Count(empty);
  if (n > kShallow) return Deep(own, opp, alpha, beta, n);
  if (n >= 5) return Shallow(own, opp, empty, alpha, beta, n);
  if (n == 0) return bb::FinalScore(own, opp);
  int squares[4];
  int k = 0;
  for (u64 e = empty; e; e &= e - 1) squares[k++] = std::countr_zero(e);
  switch (n) {
    case 1:
      return Last1(own, opp, squares[0]);
    case 2:
      return LastN<2>(own, opp, alpha, beta, squares);
    case 3:
      return LastN<3>(own, opp, alpha, beta, squares);
    default:
      return Last4(own, opp, empty, alpha, beta);
  }
}

int Searcher::Impl::Deep(u64 own, u64 opp, int alpha, int beta, int n) {
  ++nodes;
  if (nodes >= nextPoll && Poll()) return 0;
  // Under a split point the work may have become needless since the last poll.
  if (split && Abandoned(split)) {
    aborted = true;
    return 0;
  }
  u64 moves = bb::Moves(own, opp);
  if (!moves) {
    if (bb::Moves(opp, own) == 0) return bb::FinalScore(own, opp);
    return -Deep(opp, own, -beta, -alpha, n);
  }
  // The opponent's unturnable discs cap this side's score.
  if (64 - 2 * bb::Count(opp) <= alpha) {
    const int cap = 64 - 2 * bb::StableCount(opp, own);
    if (cap <= alpha) return cap;
    beta = std::min(beta, cap);
  }
  int tableMove = kNoSquare;
  const bool useTable = n >= kTableMin;
  if (useTable) {
    // Only the solver's own entries: the middle-game search's best moves, left from the
    // root's first pass, ordered worse than fastest-first does.
    Entry e;
    if (TableFor(n).Read(own, opp, e) && e.kind == kExact) {
      tableMove = e.move;
      if (int value; Decides(e, alpha, beta, value)) return value;
    }
  }
  ListedMove list[kMaxMoves];
  const u64 odd = OddQuadrants(~(own | opp));
  // The children's entries are fetched now and read after the ordering work, which hides
  // most of the memory latency that dominates these nodes.
  const bool prefetch = n > kTableMin;
  int count = 0;
  // Written out rather than through ListMoves: at these nodes the call cost 2-3 %.
  for (; moves; moves &= moves - 1) {
    ListedMove& m = list[count++];
    m.square = std::countr_zero(moves);
    m.flips = bb::Flips(own, opp, m.square);
    if (prefetch) {
      const Position c = ChildOf(own, opp, m.flips, m.square);
      TableFor(n - 1).Prefetch(c.own, c.opp);
    }
  }
  // Cheap orders are worked out before the children's entries are read, to give the
  // prefetches time; the ordering searches only after, as a cutoff makes them needless.
  const bool searchOrder = n >= kOrderSearchMin;
  if (!searchOrder)
    for (int i = 0; i < count; ++i)
      list[i].order =
          list[i].square == tableMove ? kFirstOrder : OrderExact(own, opp, list[i], odd);
  if (n >= kEtcMin) {
    // A child already known to be bad enough for the opponent ends the search here.
    for (int i = 0; i < count; ++i) {
      const Position c = ChildOf(own, opp, list[i].flips, list[i].square);
      Entry e;
      if (TableFor(n - 1).Read(c.own, c.opp, e) && e.kind == kExact && -e.upper >= beta)
        return -e.upper;
    }
  }
  if (searchOrder) {
    const int d = (n - kOrderSearchMin) / kOrderSearchStep + 2;
    int top = -kInf;
    for (int i = 0; i < count; ++i) {
      ListedMove& m = list[i];
      if (m.square == tableMove) {
        m.order = kFirstOrder;
        continue;
      }
      const Position c = ChildOf(own, opp, m.flips, m.square);
      const int v =
          -OrderingSearch(c.own, c.opp, d, -kInf, top == -kInf ? kInf : kOrderSearchMargin - top);
      top = std::max(top, v);
      // In 1/64 of a disc, as OrderExact.
      m.order = v * (64 / kEvalScale) - WeightedMobility(c.own, c.opp) * 64;
    }
  }
  const Best best = splits && n >= kSplitMin ? DeepMoves(own, opp, list, count, alpha, beta, n)
                                             : Pvs<true>(own, opp, list, count, alpha, beta,
                                                         [this](const Position& c, int a, int b) {
                                                           return SolveAny(c.own, c.opp, a, b);
                                                         });
  if (aborted) return 0;
  if (useTable) {
    const int lower = best.value > alpha ? best.value : -64;
    const int upper = best.value < beta ? best.value : 64;
    TableFor(n).Store(own, opp, kExact, n, lower, upper, list[best.index].square);
  }
  return best.value;
}

// Pvs, except that once the eldest move has not cut, a thread free to help makes the rest a
// split point.
[[gnu::noinline]] Best Searcher::Impl::DeepMoves(u64 own, u64 opp, ListedMove* list, int count,
                                                 int alpha, int beta, int n) {
  return Pvs<true>(
      own, opp, list, count, alpha, beta,
      [this](const Position& c, int a, int b) { return SolveAny(c.own, c.opp, a, b); },
      [&](int i, int a, const Best& best) -> std::optional<Best> {
        if (count - i > 1 && splits->available.load(std::memory_order_relaxed) > 0)
          return Split(own, opp, list, i, count, a, beta, best, n);
        return std::nullopt;
      });
}

// The first root move's score is closed in on from `guess` by null-window tests; a later move
// that beats the best so far is raised the same way. A test costs a fraction of a search with
// a wide window, every node of which must be settled exactly.
Result Searcher::Impl::SolveRoot(u64 own, u64 opp, int first, int guess, bool tell) {
  const int n = 64 - bb::Count(own | opp);
  if (n >= 14) {
    // A middle-game search first picks the root move to try first.
    Result estimate = MidgameRoot(own, opp, n / 2 - 2, 0, false);
    estimate.score = DiscsOfEval(estimate.score);
    if (aborted) return estimate;
    first = estimate.move;
    guess = estimate.score;
  }
  Result r;
  ListedMove list[kMaxMoves];
  const int count = RootMoves(own, opp, list, first);
  r.move = count ? list[0].square : kPass;
  int best = -kInf;
  for (int i = 0; i < count; ++i) {
    const ListedMove& m = list[i];
    const Position c = ChildOf(own, opp, m.flips, m.square);
    auto told = [&](int value, Bound bound) {
      if (tell && Telling()) TellMove(m.square, value, bound, n, true);
    };
    int v;
    if (i == 0) {
      v = Converge(c, guess, told);
    } else {
      v = -SolveAny(c.own, c.opp, -best - 1, -best);
      // Each test that fails high raises the bound by two or more.
      while (!aborted && v > best && v < 64) {
        told(v, Bound::kLower);
        const int bound = v;
        v = -SolveAny(c.own, c.opp, -bound - 1, -bound);
        if (v <= bound) v = bound;
        if (v == bound) break;
      }
      if (!aborted) told(v, v > best ? Bound::kValue : Bound::kUpper);
    }
    if (aborted) return r;
    if (v > best) {
      best = v;
      r.move = m.square;
      if (best >= 64) break;
    }
  }
  r.score = best;
  r.exact = true;
  r.depth = n;
  return r;
}

}  // namespace vtl::ai
