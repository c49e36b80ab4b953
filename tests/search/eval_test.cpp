// The late-game evaluation: its fitted weights must predict exact final scores, and its
// features must not depend on how the board is turned.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "search/eval.h"
#include "search/search.h"
#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using u64 = std::uint64_t;

u64 FlipVertical(u64 b) {
  return __builtin_bswap64(b);
}
u64 Transpose(u64 b) {  // a1-h8 diagonal
  u64 out = 0;
  for (int sq = 0; sq < 64; ++sq)
    if (b >> sq & 1) out |= u64{1} << ((sq % 8) * 8 + sq / 8);
  return out;
}

TEST(LateEvaluation, PredictsExactScoresFarBetterThanNoEstimate) {
  const ErrorsAgainstExact e = MeasureAgainstExact(
      2024, {8, 12, 16}, [](const ai::Position& p) { return ai::Evaluate(p.own, p.opp); });
  ASSERT_GT(e.count, 60);
  EXPECT_LT(e.eval, 0.7 * e.zero) << "mean error " << e.eval << " discs, against " << e.zero
                                  << " for always 0";
}

TEST(LateEvaluation, IsTheSameOnTurnedAndMirroredBoards) {
  std::mt19937 rng(99);
  int checked = 0;
  for (int game = 0; game < 30; ++game) {
    for (const Reached& r : RandomGame(rng)) {
      const u64 own = r.position.own, opp = r.position.opp;
      const int empties = 64 - __builtin_popcountll(own | opp);
      if (empties < ai::kLateMin || empties > ai::kLateMax) continue;
      const auto f = ai::LateFeatures(own, opp);
      ++checked;
      EXPECT_EQ(ai::LateFeatures(FlipVertical(own), FlipVertical(opp)), f);
      EXPECT_EQ(ai::LateFeatures(Transpose(own), Transpose(opp)), f);
      EXPECT_EQ(ai::LateFeatures(FlipVertical(Transpose(own)), FlipVertical(Transpose(opp))), f);
    }
  }
  EXPECT_GT(checked, 300);
}

// A feature that never varies only shifts the constant term: it adds a weight to fit and a
// column to the table for nothing.
TEST(LateEvaluation, EveryFeatureVariesOverPlayedPositions) {
  std::mt19937 rng(7);
  std::array<int, ai::kLateFeatures> seen{};
  for (int game = 0; game < 100; ++game)
    for (const Reached& r : RandomGame(rng)) {
      const int empties = 64 - __builtin_popcountll(r.position.own | r.position.opp);
      if (empties < ai::kLateMin || empties > ai::kLateMax) continue;
      const auto f = ai::LateFeatures(r.position.own, r.position.opp);
      for (int i = 0; i < ai::kLateFeatures; ++i) seen[i] += f[i] != 0;
    }
  for (int i = 0; i < ai::kLateFeatures; ++i) EXPECT_GT(seen[i], 0) << "feature " << i;
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
