// The values of every legal move: exact ones against the solver, estimates that look through
// passes and single moves, and a stop that leaves nothing half done.
#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "ai/analysis.h"
#include "ai_test_support.h"

namespace vtl::test {
namespace {

int Empties(const ai::Position& p) {
  return 64 - __builtin_popcountll(p.own | p.opp);
}

TEST(AnalysisTest, ExactValuesAreTheSolversForEveryMoveBestFirst) {
  std::mt19937 rng(7);
  ai::Searcher searcher(16);
  ai::Searcher check(16);
  int checked = 0;
  for (int game = 0; game < 12; ++game) {
    const ai::Position p = RandomGame(rng, 12).back().position;
    if (Empties(p) != 12 || !ai::LegalMoves(p)) continue;
    ai::Limits limits;
    limits.exactEmpties = 12;
    const auto values = ai::MoveValues(searcher, p, limits);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(__builtin_popcountll(ai::LegalMoves(p))));
    for (std::size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE(values[i].move);
      EXPECT_TRUE(values[i].exact);
      EXPECT_EQ(values[i].value, -check.Solve(ai::Play(p, values[i].move)).score);
      if (i) {
        EXPECT_GE(values[i - 1].value, values[i].value);
      }
    }
    EXPECT_EQ(values.front().value, check.Solve(p).score);
    ++checked;
  }
  EXPECT_GT(checked, 5);
}

TEST(AnalysisTest, EstimatesAreRepeatableAndNotExact) {
  std::mt19937 rng(3);
  const ai::Position p = RandomGame(rng, 40).back().position;
  ai::Limits limits;
  limits.depth = 4;
  ai::Searcher a(16), b(16);
  const auto first = ai::MoveValues(a, p, limits);
  const auto second = ai::MoveValues(b, p, limits);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].move, second[i].move);
    EXPECT_EQ(first[i].value, second[i].value);
    EXPECT_FALSE(first[i].exact);
  }
}

TEST(AnalysisTest, PositionValueSearchesThroughAPass) {
  // White to move has no move; Black has one, which ends the game. Black has 1 disc at a1 and
  // White b1..g1: Black on h1 turns b1..g1.
  const ai::Position whiteToMove{0x7EULL, 0x01ULL};
  ASSERT_EQ(ai::LegalMoves(whiteToMove), 0u);
  ai::Searcher searcher(16);
  ai::Limits limits;
  limits.depth = 3;
  const ai::MoveValue v = ai::PositionValue(searcher, whiteToMove, limits);
  EXPECT_TRUE(v.exact);
  EXPECT_EQ(v.value, -64);
}

TEST(AnalysisTest, AStoppedSearchGivesNoValues) {
  std::mt19937 rng(5);
  const ai::Position p = RandomGame(rng, 30).back().position;
  const std::atomic<bool> stop{true};
  ai::Limits limits;
  limits.depth = 8;
  limits.exactEmpties = 20;
  limits.stop = &stop;
  ai::Searcher searcher(16);
  bool stopped = false;
  ai::PositionValue(searcher, p, limits, &stopped);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(ai::MoveValues(searcher, p, limits).empty());
}

}  // namespace
}  // namespace vtl::test
