// Move lists and the orders in which the searches try moves.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "rules/bitboard.h"
#include "search/eval.h"
#include "search/search.h"

namespace vtl::ai {

// The position after the side to move plays `square`, turning `flips`, from the other side's
// point of view.
inline Position ChildOf(bb::u64 own, bb::u64 opp, bb::u64 flips, int square) {
  return {opp ^ flips, own | flips | bb::Bit(square)};
}

// A move in a search's move list, with what it turns and its place in the order; the board's
// cell is vtl::Move.
struct ListedMove {
  bb::u64 flips;
  int square;
  int order;  // higher first
};

struct Best {
  int value;
  int index;  // in the move list
};

// Room for a move on every square: a record file can rebuild any board, so a position may have
// more moves than legal play ever gives.
inline constexpr int kMaxMoves = 64;

// The order of the table's move, or of a root move to try first: before any other.
inline constexpr int kFirstOrder = 1 << 30;

// Fills `list` with the moves of the mask `moves` and their flips, calling `then(m)` on each
// as it is added (an order, a prefetch); gives their count.
template <typename Then>
inline int ListMoves(bb::u64 own, bb::u64 opp, bb::u64 moves, ListedMove* list, Then&& then) {
  int count = 0;
  for (; moves; moves &= moves - 1) {
    ListedMove& m = list[count++];
    m.square = std::countr_zero(moves);
    m.flips = bb::Flips(own, opp, m.square);
    then(m);
  }
  return count;
}

// Picks the best-ordered remaining move to the front of list[i..n).
inline void PickNext(ListedMove* list, int i, int n) {
  int best = i;
  for (int j = i + 1; j < n; ++j)
    if (list[j].order > list[best].order) best = j;
  std::swap(list[i], list[best]);
}

inline constexpr bb::u64 kQuadrants[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL,
                                          0x0F0F0F0F00000000ULL, 0xF0F0F0F000000000ULL};

// The empties that lie in a quadrant with an odd number of empties.
inline bb::u64 OddQuadrants(bb::u64 empty) {
  bb::u64 odd = 0;
  for (bb::u64 q : kQuadrants)
    if (bb::Count(empty & q) & 1) odd |= q;
  return odd;
}

// A cheap split of each parity class in two: the corners and columns c to f are tried before
// the rest of columns a, b, g and h, among which are all the squares that give corners away.
inline constexpr bb::u64 kGoodSquares = 0x8100000000000081ULL | 0x3C3C3C3C3C3C3C3CULL;

// Mobility that counts a corner twice: the opponent's options after a move.
inline int WeightedMobility(bb::u64 own, bb::u64 opp) {
  const bb::u64 m = bb::Moves(own, opp);
  return bb::Count(m) + bb::Count(m & bb::kCorners);
}

// Fastest-first order, in 1/64 of a disc with an option left to the opponent costing one: the
// move that leaves the opponent the fewest options first.
inline int OrderExact(bb::u64 own, bb::u64 opp, const ListedMove& m, bb::u64 odd) {
  const Position c = ChildOf(own, opp, m.flips, m.square);
  int order = -WeightedMobility(c.own, c.opp) * 64;
  if (bb::Bit(m.square) & bb::kCorners) order += 64;
  if (bb::Bit(m.square) & odd) order += 32;
  // Fewer of our discs on the frontier: fewer replies later.
  const bb::u64 emptyAfter = ~(c.own | c.opp);
  const bb::u64 around =
      ((emptyAfter << 8) | (emptyAfter >> 8) | ((emptyAfter << 1) & 0xFEFEFEFEFEFEFEFEULL) |
       ((emptyAfter >> 1) & 0x7F7F7F7F7F7F7F7FULL));
  order -= bb::Count(c.opp & around) * 16;
  return order;
}

// The middle-game search's order: the evaluation from 4 plies on, fastest first below.
inline int OrderMidgame(bb::u64 own, bb::u64 opp, const ListedMove& m, int depth,
                        const Evaluator& eval) {
  const Position c = ChildOf(own, opp, m.flips, m.square);
  if (depth >= 4) return -eval(c.own, c.opp);
  return -WeightedMobility(c.own, c.opp) * 64 + ((bb::Bit(m.square) & bb::kCorners) ? 64 : 0);
}

// Fills `list` with the moves of (own, opp), fastest first, `first` (when legal) at the front;
// gives their count.
int RootMoves(bb::u64 own, bb::u64 opp, ListedMove* list, int first);

}  // namespace vtl::ai
