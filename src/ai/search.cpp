// Searcher: iterative-deepening principal variation search over the evaluation, and the exact
// endgame solver. Neither allocates per node: move lists live on the stack and the
// transposition table is allocated once with the Searcher.
#include <algorithm>
#include <chrono>

#include "ai/ai.h"
#include "ai/bitboard.h"
#include "ai/eval.h"
#include "ai/table.h"

namespace vtl::ai {

namespace {

using bb::u64;

constexpr int kInf = 1 << 14;
constexpr std::uint8_t kNoMove = 255;
constexpr int kPollInterval = 4096;
// Up to kShallow empties the solver plays the empties in parity order without sorting, from
// kTableMin empties upwards it keeps positions in the table, and from kEtcMin it looks up every
// child first. From kProbeMin empties it orders moves by a shallow search of the evaluation,
// one ply deeper every kProbeStep empties.
constexpr int kShallow = 5;
constexpr int kTableMin = 8;
constexpr int kEtcMin = 10;
// Below kNearMax empties positions go to a table of kNearMegabytes.
constexpr int kNearMax = 11;
constexpr std::size_t kNearMegabytes = 2;
constexpr int kProbeMin = 16;
constexpr int kProbeStep = 4;
constexpr int kProbeMargin = 4 * kEvalScale;

struct Move {
  u64 flips;
  int square;
  int order;
};

// Room for a move on every square: a record file can rebuild any board, so a position may have
// more moves than legal play ever gives.
constexpr int kMaxMoves = 64;

// Picks the best-ordered remaining move to the front of list[i..n).
void PickNext(Move* list, int i, int n) {
  int best = i;
  for (int j = i + 1; j < n; ++j)
    if (list[j].order > list[best].order) best = j;
  std::swap(list[i], list[best]);
}

constexpr u64 kQuadrants[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL, 0x0F0F0F0F00000000ULL,
                               0xF0F0F0F000000000ULL};

// The empties that lie in a quadrant with an odd number of empties.
u64 OddQuadrants(u64 empty) {
  u64 odd = 0;
  for (u64 q : kQuadrants)
    if (bb::Count(empty & q) & 1) odd |= q;
  return odd;
}

// A cheap split of each parity class in two: the corners and columns c to f are tried before
// the rest of columns a, b, g and h, among which are all the squares that give corners away.
constexpr u64 kGoodSquares = 0x8100000000000081ULL | 0x3C3C3C3C3C3C3C3CULL;

// Mobility that counts a corner twice: the opponent's options after a move.
int WeightedMobility(u64 own, u64 opp) {
  const u64 m = bb::Moves(own, opp);
  return bb::Count(m) + bb::Count(m & bb::kCorners);
}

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

// Discs that `own` turns by playing `sq`, the one empty square left: every other square
// holds a disc, so a run ends at the first disc of `own` along each line.
inline int LastFlipCount(u64 own, int sq) {
  const auto& rays = bb::kRays.ray[sq];
  u64 flips = 0;
  for (int d = 0; d < 4; ++d) {
    const u64 mine = own & rays[d];
    flips |= mine ? ((mine & (0 - mine)) - 1) & rays[d] : 0;
  }
  for (int d = 4; d < 8; ++d) {
    const u64 mine = own & rays[d];
    const u64 outflank = (u64{1} << (63 - std::countl_zero(mine | 1))) & mine;
    flips |= rays[d] & ~((outflank << 1) - 1);
  }
  return bb::Count(flips);
}

}  // namespace

struct Searcher::Impl {
  explicit Impl(std::size_t megabytes) : table(megabytes), near(kNearMegabytes) {}

  Table table;
  // Positions a few empties from the end have a small table of their own: it stays in the
  // cache, and their many short-lived entries do not push out the costly ones.
  Table near;
  Table& TableFor(int n) { return n < kNearMax ? near : table; }
  std::uint64_t nodes = 0;
  std::uint64_t budget = 0;
  std::uint64_t nextPoll = 0;
  const std::atomic<bool>* stop = nullptr;
  double seconds = 0;
  std::chrono::steady_clock::time_point start;
  bool aborted = false;

  void Begin(const Limits& limits) {
    table.NewSearch();
    near.NewSearch();
    nodes = 0;
    budget = limits.nodes;
    stop = limits.stop;
    seconds = limits.seconds;
    start = std::chrono::steady_clock::now();
    aborted = false;
    nextPoll = budget ? std::min<std::uint64_t>(kPollInterval, budget) : kPollInterval;
  }
  double Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  bool Poll() {
    nextPoll = nodes + kPollInterval;
    if (budget) {
      if (nodes >= budget) aborted = true;
      nextPoll = std::min(nextPoll, budget);
    }
    if (stop && stop->load(std::memory_order_relaxed)) aborted = true;
    if (seconds > 0 && Elapsed() >= seconds) aborted = true;
    return aborted;
  }

  // ---- Exact solver -------------------------------------------------------------------

  int Last1(u64 own, u64 opp, int sq) {
    ++nodes;
    const int p = bb::Count(own);
    if (const int f = LastFlipCount(own, sq)) return 2 * p - 62 + 2 * f;
    if (const int f = LastFlipCount(opp, sq)) return 2 * p - 64 - 2 * f;
    return p > 31 ? 2 * p - 62 : 2 * p - 64;
  }

  // The last N > 1 empties, tried in the given order (odd regions first).
  template <int N>
  int LastN(u64 own, u64 opp, int alpha, int beta, const int* squares) {
    ++nodes;
    int rest[N > 1 ? N - 1 : 1];
    int best = -kInf;
    for (int i = 0; i < N; ++i) {
      const int sq = squares[i];
      if (!(kNeighbours[sq] & opp)) continue;
      const u64 f = bb::Flips(own, opp, sq);
      if (!f) continue;
      Without<N>(squares, i, rest);
      const int v =
          -Child<N - 1>(opp ^ f, own | f | bb::Bit(sq), -beta, -std::max(alpha, best), rest);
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
      const int v = Child<N - 1>(own ^ f, opp | f | bb::Bit(sq), alpha, std::min(beta, best), rest);
      if (v < best) {
        best = v;
        if (best <= alpha) return best;
      }
    }
    if (best != kInf) return best;
    return bb::FinalScore(own, opp);
  }

  template <int N>
  static void Without(const int* squares, int skip, int* rest) {
    for (int j = 0, k = 0; j < N; ++j)
      if (j != skip) rest[k++] = squares[j];
  }

  template <int N>
  int Child(u64 own, u64 opp, int alpha, int beta, const int* squares) {
    if constexpr (N == 1)
      return Last1(own, opp, squares[0]);
    else
      return LastN<N>(own, opp, alpha, beta, squares);
  }

  int Last4(u64 own, u64 opp, u64 empty, int alpha, int beta) {
    int squares[4];
    int k = 0;
    const u64 odd = OddQuadrants(empty);
    for (u64 group : {empty & odd, empty & ~odd})
      for (; group; group &= group - 1) squares[k++] = std::countr_zero(group);
    return LastN<4>(own, opp, alpha, beta, squares);
  }

  // 5 to kShallow empties: parity order, no sorting, no table.
  int Shallow(u64 own, u64 opp, u64 empty, int alpha, int beta, int n) {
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
        const u64 childOwn = opp ^ f, childOpp = own | f | bb::Bit(sq);
        const int lo = std::max(alpha, best);
        const int v = n == 5 ? -Last4(childOwn, childOpp, empty ^ bb::Bit(sq), -beta, -lo)
                             : -Shallow(childOwn, childOpp, empty ^ bb::Bit(sq), -beta, -lo, n - 1);
        if (v > best) {
          best = v;
          if (best >= beta) return best;
        }
      }
    if (best != -kInf) return best;
    if (bb::Moves(opp, own) == 0) return bb::FinalScore(own, opp);
    return -Shallow(opp, own, empty, -beta, -alpha, n);
  }

  int SolveAny(u64 own, u64 opp, int alpha, int beta) {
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

  // Fastest-first order: the move that leaves the opponent the fewest options first.
  int OrderExact(u64 own, u64 opp, const Move& m, u64 odd) {
    const u64 childOwn = opp ^ m.flips, childOpp = own | m.flips | bb::Bit(m.square);
    int order = -WeightedMobility(childOwn, childOpp) * 64;
    if (bb::Bit(m.square) & bb::kCorners) order += 64;
    if (bb::Bit(m.square) & odd) order += 32;
    // Fewer of our discs on the frontier: fewer replies later.
    const u64 emptyAfter = ~(childOwn | childOpp);
    const u64 around =
        ((emptyAfter << 8) | (emptyAfter >> 8) | ((emptyAfter << 1) & 0xFEFEFEFEFEFEFEFEULL) |
         ((emptyAfter >> 1) & 0x7F7F7F7F7F7F7F7FULL));
    order -= bb::Count(childOpp & around) * 16;
    return order;
  }

  // Alpha-beta over the evaluation for move ordering; it keeps out of the table, whose
  // entries at these positions are the solver's. Two plies or more from the leaves the
  // replies are sorted by the evaluation: that cuts the probe's own tree several times.
  int Probe(u64 own, u64 opp, int depth, int alpha, int beta) {
    ++nodes;
    if (depth <= 0) return Evaluate(own, opp);
    u64 moves = bb::Moves(own, opp);
    if (!moves) {
      if (bb::Moves(opp, own) == 0) return bb::FinalScore(own, opp) * kEvalScale;
      return -Probe(opp, own, depth, -beta, -alpha);
    }
    int best = -kInf;
    if (depth == 1) {
      for (; moves; moves &= moves - 1) {
        const int sq = std::countr_zero(moves);
        const u64 f = bb::Flips(own, opp, sq);
        ++nodes;
        best = std::max(best, -Evaluate(opp ^ f, own | f | bb::Bit(sq)));
        if (best >= beta) break;
      }
      return best;
    }
    Move list[kMaxMoves];
    int count = 0;
    for (; moves; moves &= moves - 1) {
      Move& m = list[count++];
      m.square = std::countr_zero(moves);
      m.flips = bb::Flips(own, opp, m.square);
      m.order = -Evaluate(opp ^ m.flips, own | m.flips | bb::Bit(m.square));
    }
    for (int i = 0; i < count; ++i) {
      PickNext(list, i, count);
      const Move& m = list[i];
      const int v = -Probe(opp ^ m.flips, own | m.flips | bb::Bit(m.square), depth - 1, -beta,
                           -std::max(alpha, best));
      if (v > best) {
        best = v;
        if (best >= beta) break;
      }
    }
    return best;
  }

  int Deep(u64 own, u64 opp, int alpha, int beta, int n) {
    ++nodes;
    if (nodes >= nextPoll && Poll()) return 0;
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
    int hint = kNoMove;
    const bool useTable = n >= kTableMin;
    if (useTable) {
      // Only the solver's own entries: the middle-game search's best moves, left from the
      // root's first pass, ordered worse than fastest-first does.
      const Entry* e = TableFor(n).Probe(own, opp);
      if (e && e->kind == kExact) {
        hint = e->move;
        if (int value; Decides(*e, alpha, beta, value)) return value;
      }
    }
    Move list[kMaxMoves];
    int count = 0;
    const u64 odd = OddQuadrants(~(own | opp));
    // The children's entries are fetched now and read after the ordering work, which hides
    // most of the memory latency that dominates these nodes.
    const bool prefetch = n > kTableMin;
    for (; moves; moves &= moves - 1) {
      Move& m = list[count++];
      m.square = std::countr_zero(moves);
      m.flips = bb::Flips(own, opp, m.square);
      if (prefetch) TableFor(n - 1).Prefetch(opp ^ m.flips, own | m.flips | bb::Bit(m.square));
    }
    // Cheap orders are worked out before the children's entries are read, to give the
    // prefetches time; the shallow searches only after, as a cutoff makes them needless.
    const bool probeOrder = n >= kProbeMin;
    if (!probeOrder)
      for (int i = 0; i < count; ++i)
        list[i].order = list[i].square == hint ? 1 << 30 : OrderExact(own, opp, list[i], odd);
    if (n >= kEtcMin) {
      // A child already known to be bad enough for the opponent ends the search here.
      for (int i = 0; i < count; ++i) {
        const Move& m = list[i];
        const Entry* e = TableFor(n - 1).Probe(opp ^ m.flips, own | m.flips | bb::Bit(m.square));
        if (e && e->kind == kExact && -e->upper >= beta) return -e->upper;
      }
    }
    if (probeOrder) {
      const int d = (n - kProbeMin) / kProbeStep + 2;
      int top = -kInf;
      for (int i = 0; i < count; ++i) {
        Move& m = list[i];
        if (m.square == hint) {
          m.order = 1 << 30;
          continue;
        }
        const u64 childOwn = opp ^ m.flips, childOpp = own | m.flips | bb::Bit(m.square);
        // A move that falls more than kProbeMargin below the best so far needs only a bound,
        // which costs a fraction of its value.
        const int v =
            -Probe(childOwn, childOpp, d, -kInf, top == -kInf ? kInf : kProbeMargin - top);
        top = std::max(top, v);
        // The evaluation (16 to a disc) weighs with the opponent's mobility, an option
        // counting as a disc.
        m.order = v * 4 - WeightedMobility(childOwn, childOpp) * 64;
      }
    }
    int best = -kInf;
    int bestMove = list[0].square;
    int a = alpha;
    for (int i = 0; i < count; ++i) {
      PickNext(list, i, count);
      const Move& m = list[i];
      const u64 childOwn = opp ^ m.flips, childOpp = own | m.flips | bb::Bit(m.square);
      int v;
      if (i == 0) {
        v = -SolveAny(childOwn, childOpp, -beta, -a);
      } else {
        v = -SolveAny(childOwn, childOpp, -a - 1, -a);
        if (!aborted && v > a && v < beta) v = -SolveAny(childOwn, childOpp, -beta, -v);
      }
      if (aborted) return 0;
      if (v > best) {
        best = v;
        bestMove = m.square;
        if (v > a) a = v;
        if (a >= beta) break;
      }
    }
    if (useTable) {
      const int lower = best > alpha ? best : -64;
      const int upper = best < beta ? best : 64;
      TableFor(n).Store(own, opp, kExact, n, lower, upper, bestMove);
    }
    return best;
  }

  // ---- Middle game --------------------------------------------------------------------

  int OrderMidgame(u64 own, u64 opp, const Move& m, int depth) {
    const u64 childOwn = opp ^ m.flips, childOpp = own | m.flips | bb::Bit(m.square);
    if (depth >= 4) return -Evaluate(childOwn, childOpp);
    return -WeightedMobility(childOwn, childOpp) * 64 +
           ((bb::Bit(m.square) & bb::kCorners) ? 64 : 0);
  }

  int Midgame(u64 own, u64 opp, int depth, int alpha, int beta) {
    ++nodes;
    if (nodes >= nextPoll && Poll()) return 0;
    if (depth <= 0) return Evaluate(own, opp);
    u64 moves = bb::Moves(own, opp);
    if (!moves) {
      if (bb::Moves(opp, own) == 0) return bb::FinalScore(own, opp) * kEvalScale;
      return -Midgame(opp, own, depth, -beta, -alpha);
    }
    int hint = kNoMove;
    if (const Entry* e = table.Probe(own, opp)) {
      hint = e->move;
      if (e->kind == kMidgame && e->depth >= depth) {
        if (int value; Decides(*e, alpha, beta, value)) return value;
      }
    }
    Move list[kMaxMoves];
    int count = 0;
    for (; moves; moves &= moves - 1) {
      Move& m = list[count++];
      m.square = std::countr_zero(moves);
      m.flips = bb::Flips(own, opp, m.square);
      m.order = m.square == hint ? (1 << 30) : OrderMidgame(own, opp, m, depth);
    }
    int best = -kInf;
    int bestMove = list[0].square;
    int a = alpha;
    for (int i = 0; i < count; ++i) {
      PickNext(list, i, count);
      const Move& m = list[i];
      const u64 childOwn = opp ^ m.flips, childOpp = own | m.flips | bb::Bit(m.square);
      int v;
      if (i == 0) {
        v = -Midgame(childOwn, childOpp, depth - 1, -beta, -a);
      } else {
        v = -Midgame(childOwn, childOpp, depth - 1, -a - 1, -a);
        if (!aborted && v > a && v < beta) v = -Midgame(childOwn, childOpp, depth - 1, -beta, -v);
      }
      if (aborted) return 0;
      if (v > best) {
        best = v;
        bestMove = m.square;
        if (v > a) a = v;
        if (a >= beta) break;
      }
    }
    const int lower = best > alpha ? best : -kInf;
    const int upper = best < beta ? best : kInf;
    table.Store(own, opp, kMidgame, depth, lower, upper, bestMove);
    return best;
  }

  // ---- Roots ----------------------------------------------------------------------------

  // Orders the root moves once, fastest first, `first` (when legal) at the front.
  int RootMoves(u64 own, u64 opp, Move* list, int first) {
    int count = 0;
    const u64 odd = OddQuadrants(~(own | opp));
    for (u64 moves = bb::Moves(own, opp); moves; moves &= moves - 1) {
      Move& m = list[count++];
      m.square = std::countr_zero(moves);
      m.flips = bb::Flips(own, opp, m.square);
      m.order = m.square == first ? (1 << 30) : OrderExact(own, opp, m, odd);
    }
    std::stable_sort(list, list + count,
                     [](const Move& a, const Move& b) { return a.order > b.order; });
    return count;
  }

  // One root pass over `list`; gives false when stopped before it ended.
  template <typename ChildSearch>
  bool RootPass(Move* list, int count, int alpha, int beta, ChildSearch search, int& score,
                int& move, u64 own, u64 opp) {
    int best = -kInf;
    int bestIndex = 0;
    int a = alpha;
    for (int i = 0; i < count; ++i) {
      const Move& m = list[i];
      const u64 childOwn = opp ^ m.flips, childOpp = own | m.flips | bb::Bit(m.square);
      int v;
      if (i == 0) {
        v = -search(childOwn, childOpp, -beta, -a);
      } else {
        v = -search(childOwn, childOpp, -a - 1, -a);
        if (!aborted && v > a && v < beta) v = -search(childOwn, childOpp, -beta, -v);
      }
      if (aborted) return false;
      if (v > best) {
        best = v;
        bestIndex = i;
        if (v > a) a = v;
        if (a >= beta) break;
      }
    }
    std::rotate(list, list + bestIndex, list + bestIndex + 1);
    score = best;
    move = list[0].square;
    return true;
  }

  // The first root move's score is closed in on from `guess`, an estimate in discs, by
  // null-window tests; a later move that beats the best so far is raised the same way. A
  // test costs a fraction of a search with a wide window, every node of which must be
  // settled exactly.
  Result SolveRoot(u64 own, u64 opp, int first, int guess) {
    const int n = 64 - bb::Count(own | opp);
    if (n >= 14) {
      // A middle-game search first picks the root move to try first.
      Result estimate = MidgameRoot(own, opp, n / 2 - 2, 0);
      estimate.score /= kEvalScale;
      if (aborted) return estimate;
      first = estimate.move;
      guess = estimate.score;
    }
    Result r;
    Move list[kMaxMoves];
    const int count = RootMoves(own, opp, list, first);
    r.move = count ? list[0].square : kPass;
    int best = -kInf;
    for (int i = 0; i < count; ++i) {
      const Move& m = list[i];
      const u64 childOwn = opp ^ m.flips, childOpp = own | m.flips | bb::Bit(m.square);
      int v;
      if (i == 0) {
        // Scores are even (a disc difference plus the empties, which add up to 64).
        int lower = -64, upper = 64, g = std::clamp(guess & ~1, -64, 64);
        while (lower < upper && !aborted) {
          const int beta = g == lower ? g + 1 : g;
          g = -SolveAny(childOwn, childOpp, -beta, -beta + 1);
          (g >= beta ? lower : upper) = g;
        }
        v = lower;
      } else {
        v = -SolveAny(childOwn, childOpp, -best - 1, -best);
        // Each test that fails high raises the bound by two or more.
        while (!aborted && v > best && v < 64) {
          const int bound = v;
          v = -SolveAny(childOwn, childOpp, -bound - 1, -bound);
          if (v <= bound) v = bound;
          if (v == bound) break;
        }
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

  Result MidgameRoot(u64 own, u64 opp, int maxDepth, double softSeconds) {
    Result r;
    Move list[kMaxMoves];
    const int count = RootMoves(own, opp, list, kNoMove);
    r.move = count ? list[0].square : kPass;
    for (int depth = 1; depth <= maxDepth; ++depth) {
      int score = 0, move = r.move;
      auto search = [this, depth](u64 o, u64 p, int a, int b) {
        return Midgame(o, p, depth - 1, a, b);
      };
      if (!RootPass(list, count, -kInf, kInf, search, score, move, own, opp)) break;
      r.move = move;
      r.score = score;
      r.depth = depth;
      // A further iteration costs several times this one: do not start what cannot end.
      if (softSeconds > 0 && Elapsed() > softSeconds) break;
    }
    return r;
  }
};

Searcher::Searcher(std::size_t tableMegabytes) : impl_(std::make_unique<Impl>(tableMegabytes)) {}
Searcher::~Searcher() = default;

void Searcher::Clear() {
  impl_->table.Clear();
  impl_->near.Clear();
}

Result Searcher::Solve(const Position& p, const Limits& limits) {
  Impl& s = *impl_;
  s.Begin(limits);
  Result r;
  const u64 moves = bb::Moves(p.own, p.opp);
  if (!moves && bb::Moves(p.opp, p.own) == 0) {
    r.score = bb::FinalScore(p.own, p.opp);
    r.exact = true;
  } else if (!moves) {
    Result other = s.SolveRoot(p.opp, p.own, kNoMove, 0);
    r.score = -other.score;
    r.exact = other.exact;
    r.depth = other.depth;
  } else {
    r = s.SolveRoot(p.own, p.opp, kNoMove, 0);
  }
  r.nodes = s.nodes;
  r.seconds = s.Elapsed();
  return r;
}

Result Searcher::Search(const Position& p, const Limits& limits) {
  Impl& s = *impl_;
  s.Begin(limits);
  Result r;
  const u64 moves = bb::Moves(p.own, p.opp);
  const int empties = 64 - bb::Count(p.own | p.opp);
  if (!moves) {
    if (bb::Moves(p.opp, p.own) == 0) {
      r.score = bb::FinalScore(p.own, p.opp);
      r.exact = true;
    } else {
      r.score = -Evaluate(p.opp, p.own) / kEvalScale;
    }
  } else if (bb::Count(moves) == 1) {
    // Nothing to choose: answer at once and keep the time for later moves.
    r.move = std::countr_zero(moves);
    const Position next = Play(p, r.move);
    r.score = -Evaluate(next.own, next.opp) / kEvalScale;
    r.depth = 1;
  } else {
    const int maxDepth = std::min(std::max(limits.depth, 1), empties);
    if (empties <= limits.exactEmpties) {
      // A shallow search first gives the solver its first move and a fallback answer.
      r = s.MidgameRoot(p.own, p.opp, std::min(maxDepth, 6),
                        limits.seconds > 0 ? limits.seconds / 8 : 0);
      r.score /= kEvalScale;
      if (!s.aborted) {
        Result exact = s.SolveRoot(p.own, p.opp, r.move, r.score);
        if (exact.exact) r = exact;
      }
    } else {
      r = s.MidgameRoot(p.own, p.opp, maxDepth, limits.seconds > 0 ? limits.seconds / 3 : 0);
      r.score = (r.score + (r.score >= 0 ? kEvalScale / 2 : -kEvalScale / 2)) / kEvalScale;
    }
  }
  r.nodes = s.nodes;
  r.seconds = s.Elapsed();
  return r;
}

Limits LevelLimits(int level) {
  Limits limits;
  if (level <= 4) {
    limits.seconds = 0.08;
    limits.exactEmpties = 14;
  } else {
    // 18 empties take our solver a few tenths of a second; 20 can take several.
    limits.seconds = 0.9;
    limits.exactEmpties = 18;
  }
  return limits;
}

}  // namespace vtl::ai
