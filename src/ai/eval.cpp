// Hand-weighted features: mobility and frontier decide the middle game, corners and the
// squares next to empty corners the edges, edge discs anchored on a corner are safe, and the
// side that gets the last move in each region wins it late in the game.
#include "ai/eval.h"

#include <algorithm>

#include "ai/bitboard.h"

namespace vtl::ai {

namespace {

using bb::u64;

constexpr u64 kNotA = 0xFEFEFEFEFEFEFEFEULL;
constexpr u64 kNotH = 0x7F7F7F7F7F7F7F7FULL;

u64 Neighbours(u64 b) {
  return (b << 8) | (b >> 8) | (((b << 1) | (b << 9) | (b >> 7)) & kNotA) |
         (((b >> 1) | (b >> 9) | (b << 7)) & kNotH);
}

struct CornerZone {
  int corner;
  u64 x;         // the diagonal neighbour
  u64 c;         // the two edge neighbours
  int steps[2];  // the edge directions away from the corner
};

constexpr CornerZone kZones[4] = {
    {0, bb::Bit(9), bb::Bit(1) | bb::Bit(8), {1, 8}},
    {7, bb::Bit(14), bb::Bit(6) | bb::Bit(15), {-1, 8}},
    {56, bb::Bit(49), bb::Bit(48) | bb::Bit(57), {1, -8}},
    {63, bb::Bit(54), bb::Bit(55) | bb::Bit(62), {-1, -8}},
};

// Edge discs in an unbroken line from a corner that their owner holds.
int AnchoredEdges(u64 mine) {
  int count = 0;
  for (const auto& z : kZones) {
    if (!(mine & bb::Bit(z.corner))) continue;
    for (int step : z.steps) {
      int sq = z.corner + step;
      for (int i = 1; i < 7 && (mine & bb::Bit(sq)); ++i, sq += step) ++count;
    }
  }
  return count;
}

}  // namespace

int Evaluate(u64 own, u64 opp) {
  const u64 empty = ~(own | opp);
  const int empties = bb::Count(empty);
  if (empties == 0) return bb::FinalScore(own, opp) * kEvalScale;

  const int ownMoves = bb::Count(bb::Moves(own, opp));
  const int oppMoves = bb::Count(bb::Moves(opp, own));
  const u64 nearEmpty = Neighbours(empty);
  const int ownFrontier = bb::Count(own & nearEmpty);
  const int oppFrontier = bb::Count(opp & nearEmpty);
  // Early moves are about room to move; late ones about discs that stay.
  const int opening = std::clamp(empties - 12, 0, 48);  // 48 down to 0 over the game

  int score = 0;
  score += (ownMoves - oppMoves) * (10 + opening / 6);
  if (ownMoves + oppMoves > 0) score += 80 * (ownMoves - oppMoves) / (ownMoves + oppMoves + 2);
  score += (oppFrontier - ownFrontier) * (3 + opening / 16);
  score += (bb::Count(own & bb::kCorners) - bb::Count(opp & bb::kCorners)) * 120;
  for (const auto& z : kZones) {
    if (empty & bb::Bit(z.corner)) {
      score -= (bb::Count(own & z.x) - bb::Count(opp & z.x)) * 70;
      score -= (bb::Count(own & z.c) - bb::Count(opp & z.c)) * 18;
    }
  }
  score += (AnchoredEdges(own) - AnchoredEdges(opp)) * 24;
  if (empties < 20) score += (empties & 1) ? 12 : -12;
  if (empties < 16) score += (bb::Count(own) - bb::Count(opp)) * (16 - empties);
  return std::clamp(score, -63 * kEvalScale, 63 * kEvalScale);
}

}  // namespace vtl::ai
