// Hand-weighted features: mobility and frontier decide the middle game, corners and the
// squares next to empty corners the edges, edge discs anchored on a corner are safe, and the
// side that gets the last move in each region wins it late in the game.
#include "search/eval.h"

#include <algorithm>

#include "rules/bitboard.h"
#include "search/patterns.h"

namespace vtl::ai {

namespace {

using bb::u64;

using bb::kNotA;
using bb::kNotH;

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

constexpr u64 kParityQuadrants[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL,
                                     0x0F0F0F0F00000000ULL, 0xF0F0F0F000000000ULL};
constexpr u64 kEdges = 0xFF818181818181FFULL & ~bb::kCorners;

// One weight vector for each count of empties from kLateMin to kLateMax, fitted by tools/train
// to exact scores of positions from played games.
constexpr int kLateWeights[kLateMax - kLateMin + 1][kLateFeatures] = {
#include "search/late_weights.inc"
};

}  // namespace

std::array<int, kLateFeatures> LateFeatures(u64 own, u64 opp) {
  const u64 empty = ~(own | opp);
  const u64 ownMoves = bb::Moves(own, opp), oppMoves = bb::Moves(opp, own);
  const u64 nearEmpty = Neighbours(empty);
  int cornerRisk[2] = {0, 0}, cornerGift[2] = {0, 0};  // X and C squares by an empty corner
  for (const auto& z : kZones)
    if (empty & bb::Bit(z.corner)) {
      cornerRisk[0] += bb::Count(own & z.x);
      cornerRisk[1] += bb::Count(opp & z.x);
      cornerGift[0] += bb::Count(own & z.c);
      cornerGift[1] += bb::Count(opp & z.c);
    }
  int oddRegions = 0, oddAccess = 0;
  for (u64 q : kParityQuadrants)
    if (bb::Count(empty & q) & 1) {
      ++oddRegions;
      oddAccess += ((ownMoves & q) != 0) - ((oppMoves & q) != 0);
    }
  const bb::FullLines lines = bb::Lines(own | opp);
  return {1,
          bb::Count(own) - bb::Count(opp),
          bb::Count(ownMoves) - bb::Count(oppMoves),
          bb::Count(ownMoves & bb::kCorners) - bb::Count(oppMoves & bb::kCorners),
          bb::Count(own & nearEmpty) - bb::Count(opp & nearEmpty),
          bb::Count(own & bb::kCorners) - bb::Count(opp & bb::kCorners),
          cornerRisk[0] - cornerRisk[1],
          cornerGift[0] - cornerGift[1],
          bb::StableCount(own, lines) - bb::StableCount(opp, lines),
          bb::Count(empty & Neighbours(opp)) - bb::Count(empty & Neighbours(own)),
          bb::Count(own & kEdges) - bb::Count(opp & kEdges),
          oddRegions,
          oddAccess,
          (oppMoves == 0) - (ownMoves == 0)};
}

int EvaluateWith(EvalModel model, const patterns::Weights* weights, u64 own, u64 opp) {
  if (weights && model != EvalModel::kFitted) {
    const int empties = 64 - bb::Count(own | opp);
    if (empties > 0 && (model == EvalModel::kPatterns || empties > kLateMax))
      return patterns::Evaluate(*weights, own, opp);
  }
  return Evaluate(own, opp);
}

int Evaluate(u64 own, u64 opp) {
  const u64 empty = ~(own | opp);
  const int empties = bb::Count(empty);
  if (empties == 0) return bb::FinalScore(own, opp) * kEvalScale;
  if (empties >= kLateMin && empties <= kLateMax) {
    const auto f = LateFeatures(own, opp);
    const auto& w = kLateWeights[empties - kLateMin];
    int sum = 0;
    for (int i = 0; i < kLateFeatures; ++i) sum += w[i] * f[i];
    return std::clamp(sum * kEvalScale / kLateWeightScale, -63 * kEvalScale, 63 * kEvalScale);
  }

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
