// The pattern evaluation: its instances and indices, its independence of how the board is
// turned, its weights file and what happens when that file is damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "search/eval.h"
#include "search/patterns.h"
#include "search/search.h"
#include "support/search_support.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

namespace pat = ai::patterns;
using u64 = std::uint64_t;

u64 Turn(int t, u64 b) {  // one of the eight symmetries of the board
  u64 out = 0;
  for (int sq = 0; sq < 64; ++sq) {
    if (!(b >> sq & 1)) continue;
    int x = sq % 8, y = sq / 8;
    if (t & 1) x = 7 - x;
    if (t & 2) y = 7 - y;
    if (t & 4) std::swap(x, y);
    out |= u64{1} << (y * 8 + x);
  }
  return out;
}

pat::Weights RandomWeights(unsigned seed) {
  std::mt19937 rng(seed);
  pat::Weights w;
  w.w.resize(static_cast<std::size_t>(pat::kStages) * pat::StageSize());
  for (auto& v : w.w) v = static_cast<std::int16_t>(static_cast<int>(rng() % 41) - 20);
  pat::Symmetrize(w);
  return w;
}

TEST(PatternShapes, EachShapeHasItsDistinctImages) {
  // The images of each shape under the eight symmetries, each set of squares once.
  const int expected[pat::kShapes] = {4, 8, 4, 4, 4, 2, 4, 4, 4, 4};
  int count[pat::kShapes] = {};
  std::set<u64> sets;
  for (const pat::Instance& inst : pat::Instances()) {
    ASSERT_EQ(inst.size, pat::ShapeSize(inst.shape));
    u64 mask = 0;
    for (int i = 0; i < inst.size; ++i) mask |= u64{1} << inst.squares[i];
    EXPECT_EQ(__builtin_popcountll(mask), inst.size) << "a square twice in shape " << inst.shape;
    EXPECT_TRUE(sets.insert(mask).second) << "the same squares twice in shape " << inst.shape;
    ++count[inst.shape];
  }
  for (int s = 0; s < pat::kShapes; ++s) EXPECT_EQ(count[s], expected[s]) << "shape " << s;
}

TEST(PatternShapes, EntriesStayInTheirShapesTable) {
  std::mt19937 rng(5);
  std::vector<int> entries(pat::Instances().size());
  for (int game = 0; game < 20; ++game)
    for (const Reached& r : RandomGame(rng)) {
      pat::Entries(r.position.own, r.position.opp, entries.data());
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const int shape = pat::Instances()[i].shape;
        const int size = static_cast<int>(std::pow(3, pat::ShapeSize(shape)));
        ASSERT_GE(entries[i], pat::ShapeOffset(shape));
        ASSERT_LT(entries[i], pat::ShapeOffset(shape) + size);
        ASSERT_LT(entries[i], pat::StageSize() - pat::kGlobals);
      }
    }
}

// The first row with b2 and g2, read from b2 through a1..h1 to g2: own discs on b2 and a1 and
// an opponent's on b1 make 1 3^9 + 1 3^8 + 2 3^7 = 30618. Read from g2 backwards, the same
// squares make 2 3^2 + 1 3 + 1 = 22, the smaller, which is the weight the row uses.
TEST(PatternShapes, IndexOfAHandBuiltPosition) {
  const u64 own = u64{1} << 9 | u64{1} << 0, opp = u64{1} << 1;
  const pat::Instance& edge = pat::Instances()[0];
  ASSERT_EQ(edge.shape, 0);
  ASSERT_EQ(edge.squares[0], 9);
  EXPECT_EQ(pat::RawIndex(edge, own, opp), 30618);
  std::vector<int> entries(pat::Instances().size());
  pat::Entries(own, opp, entries.data());
  EXPECT_EQ(entries[0], pat::ShapeOffset(0) + 22);
  // Swapping the sides turns every 1 into a 2.
  EXPECT_EQ(pat::RawIndex(edge, opp, own), 2 * 19683 + 2 * 6561 + 1 * 2187);
}

// Each instance's weight read square by square, and Globals' features, as the weights'
// definition says.
int SquareBySquare(const pat::Weights& w, u64 own, u64 opp) {
  const std::size_t base =
      static_cast<std::size_t>(pat::StageOf(64 - __builtin_popcountll(own | opp))) *
      pat::StageSize();
  int sum = 0;
  for (const pat::Instance& inst : pat::Instances())
    sum += w.w[base + pat::ShapeOffset(inst.shape) + pat::RawIndex(inst, own, opp)];
  const auto g = pat::Globals(own, opp);
  for (int i = 0; i < pat::kGlobals; ++i)
    sum += w.w[base + pat::StageSize() - pat::kGlobals + i] * g[i];
  return sum * ai::kEvalScale / pat::kWeightScale;
}

// Evaluate packs each instance's squares with shifts, masks and multiplications; it must add
// up the same weights as reading the squares one by one.
TEST(PatternEvaluation, AddsTheWeightsOfEachInstancesIndex) {
  const pat::Weights w = RandomWeights(21);
  std::mt19937 rng(4);
  for (int game = 0; game < 30; ++game)
    for (const Reached& r : RandomGame(rng)) {
      const u64 own = r.position.own, opp = r.position.opp;
      ASSERT_EQ(pat::Evaluate(w, own, opp), SquareBySquare(w, own, opp));
    }
}

// Games rarely fill a whole line with one side's discs, where a multiplication that gathers
// squares could carry into the next: every subset of each instance's squares for one side,
// against the rest of the instance for the other or against nothing.
TEST(PatternEvaluation, AddsTheWeightsOfEverySubsetOfEachInstance) {
  const pat::Weights w = RandomWeights(22);
  for (const pat::Instance& inst : pat::Instances())
    for (int subset = 0; subset < 1 << inst.size; ++subset) {
      u64 in = 0, out = 0;
      for (int i = 0; i < inst.size; ++i) (subset >> i & 1 ? in : out) |= u64{1} << inst.squares[i];
      for (const auto& [own, opp] :
           {std::pair{in, out}, std::pair{in, u64{0}}, std::pair{u64{0}, in}})
        ASSERT_EQ(pat::Evaluate(w, own, opp), SquareBySquare(w, own, opp))
            << "shape " << inst.shape << ", first square " << inst.squares[0] << ", own "
            << std::hex << own << ", opp " << opp;
    }
}

TEST(PatternEvaluation, IsTheSameOnAllEightSymmetries) {
  const pat::Weights w = RandomWeights(11);
  std::mt19937 rng(3);
  int checked = 0;
  for (int game = 0; game < 30; ++game)
    for (const Reached& r : RandomGame(rng)) {
      const u64 own = r.position.own, opp = r.position.opp;
      const int value = pat::Evaluate(w, own, opp);
      for (int t = 1; t < 8; ++t)
        ASSERT_EQ(pat::Evaluate(w, Turn(t, own), Turn(t, opp)), value) << "symmetry " << t;
      ++checked;
    }
  EXPECT_GT(checked, 1000);
}

// Random games are not what the weights were fitted on; exact scores are the truth.
TEST(PatternEvaluation, BuiltInWeightsPredictExactScoresFarBetterThanNoEstimate) {
  const pat::Weights* w = pat::Builtin();
  ASSERT_NE(w, nullptr);
  const ErrorsAgainstExact e = MeasureAgainstExact(
      2025, {6, 10, 14}, [w](const ai::Position& p) { return pat::Evaluate(*w, p.own, p.opp); });
  ASSERT_GT(e.count, 60);
  EXPECT_LT(e.eval, 0.7 * e.zero) << "mean error " << e.eval << " discs, against " << e.zero
                                  << " for always 0";
}

TEST(PatternWeightsFile, ReadsBackExactlyWhatWasWritten) {
  TempDir dir;
  const pat::Weights w = RandomWeights(1);
  {
    std::ofstream out("weights.vtlw", std::ios::binary);
    const std::string bytes = pat::Serialize(w);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string error;
  const auto read = pat::LoadFile("weights.vtlw", &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->w, w.w);
}

TEST(PatternWeightsFile, DamagedFilesAreRefusedWithTheReason) {
  const std::string good = pat::Serialize(RandomWeights(2));
  auto flipped = [&](std::size_t at) {
    std::string s = good;
    s[at] = static_cast<char>(s[at] ^ 0x10);
    return s;
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "no data"},
      {"header only", good.substr(0, 12), "bytes, expected"},
      {"other magic", flipped(0), "not a pattern weights file"},
      {"other version", flipped(4), "version"},
      {"other stages", flipped(8), "other shapes, stages"},
      {"truncated", good.substr(0, good.size() / 2), "bytes, expected"},
      {"one byte short", good.substr(0, good.size() - 1), "bytes, expected"},
      {"trailing byte", good + "x", "bytes, expected"},
      {"weight changed", flipped(good.size() / 2), "checksum"},
      {"checksum changed", flipped(good.size() - 1), "checksum"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(pat::Parse(c.bytes, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(PatternWeightsFile, MissingFileIsRefused) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(pat::LoadFile("no-such.vtlw", &error));
  EXPECT_NE(error.find("cannot open no-such.vtlw"), std::string::npos) << error;
}

// Unusable weights say so once, and the search goes on with the fitted evaluation.
TEST(PatternWeightsFile, UnusableWeightsWarnAndFallBackToTheFittedEvaluation) {
  const std::string good = pat::Serialize(RandomWeights(3));
  std::ostringstream log;
  EXPECT_FALSE(pat::ReadOrWarn(good.substr(0, 100), "test.vtlw", log));
  EXPECT_NE(log.str().find("pattern weights (test.vtlw) are unusable"), std::string::npos)
      << log.str();
  EXPECT_NE(log.str().find("fitted evaluation"), std::string::npos) << log.str();

  const pat::Weights w = RandomWeights(3);
  std::mt19937 rng(8);
  int differs = 0;
  for (int game = 0; game < 10; ++game)
    for (const Reached& r : RandomGame(rng)) {
      const u64 own = r.position.own, opp = r.position.opp;
      for (auto model : {ai::EvalModel::kPatterns, ai::EvalModel::kPatternsMidgame})
        EXPECT_EQ(ai::EvaluateWith(model, nullptr, own, opp), ai::Evaluate(own, opp));
      differs += ai::EvaluateWith(ai::EvalModel::kPatterns, &w, own, opp) != ai::Evaluate(own, opp);
    }
  EXPECT_GT(differs, 0) << "the weights are never used";
}

TEST(PatternEvaluation, ModelsUseThePatternsWhereTheySay) {
  const pat::Weights w = RandomWeights(4);
  std::mt19937 rng(9);
  for (int game = 0; game < 10; ++game)
    for (const Reached& r : RandomGame(rng)) {
      const u64 own = r.position.own, opp = r.position.opp;
      const int empties = 64 - __builtin_popcountll(own | opp);
      const int patterns = empties ? pat::Evaluate(w, own, opp) : ai::Evaluate(own, opp);
      EXPECT_EQ(ai::EvaluateWith(ai::EvalModel::kPatterns, &w, own, opp), patterns);
      EXPECT_EQ(ai::EvaluateWith(ai::EvalModel::kPatternsMidgame, &w, own, opp),
                empties > ai::kLateMax ? patterns : ai::Evaluate(own, opp));
      EXPECT_EQ(ai::EvaluateWith(ai::EvalModel::kFitted, &w, own, opp), ai::Evaluate(own, opp));
    }
}

// The search's leaves use the model its limits name: one ply deep it picks the child that
// model values most.
TEST(PatternEvaluation, TheSearchUsesTheModelOfItsLimits) {
  const pat::Weights* w = pat::Builtin();
  ASSERT_NE(w, nullptr);
  std::mt19937 rng(17);
  ai::Searcher searcher(4);
  int checked = 0, differ = 0;
  for (int game = 0; game < 20; ++game) {
    const ai::Position p = RandomGame(rng, 40).back().position;
    if (__builtin_popcountll(ai::LegalMoves(p)) < 2) continue;
    int bestFitted = -1 << 20;
    for (u64 m = ai::LegalMoves(p); m; m &= m - 1) {
      const ai::Position c = ai::Play(p, __builtin_ctzll(m));
      bestFitted = std::max(bestFitted, -ai::Evaluate(c.own, c.opp));
    }
    for (auto model :
         {ai::EvalModel::kFitted, ai::EvalModel::kPatternsMidgame, ai::EvalModel::kPatterns}) {
      int best = -1 << 20;
      for (u64 m = ai::LegalMoves(p); m; m &= m - 1) {
        const ai::Position c = ai::Play(p, __builtin_ctzll(m));
        best = std::max(best, -ai::EvaluateWith(model, w, c.own, c.opp));
      }
      ai::Limits limits;
      limits.depth = 1;
      limits.eval = model;
      const ai::Position chosen = ai::Play(p, searcher.Search(p, limits).move);
      EXPECT_EQ(-ai::EvaluateWith(model, w, chosen.own, chosen.opp), best);
      differ +=
          model != ai::EvalModel::kFitted && -ai::Evaluate(chosen.own, chosen.opp) != bestFitted;
    }
    ++checked;
  }
  EXPECT_GT(checked, 10);
  EXPECT_GT(differ, 0) << "the pattern models never chose other than the fitted one";
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
