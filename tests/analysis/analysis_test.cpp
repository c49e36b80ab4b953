// The values of every legal move: exact ones against the solver, estimates that look through
// passes and single moves, and a stop that leaves nothing half done.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <string>

#include "analysis/analysis.h"
#include "analysis/obf.h"
#include "rules/notation.h"
#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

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

// One search for every move gives what a solve of each move's position gives: FForum 1-19
// (14 to 16 empties), on one thread and on two.
TEST(AnalysisTest, AllMovesInOneSearchAreSeparateSolves) {
  std::ifstream in(std::string(VTL_ENDGAME_DATA) + "/fforum-1-19.obf");
  ASSERT_TRUE(in) << VTL_ENDGAME_DATA;
  ai::Searcher searcher(16), check(16);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    SCOPED_TRACE(number);
    const ai::Position p = ai::ParseObfLine(line)->position;
    ai::Limits limits;
    limits.exactEmpties = 64;
    limits.threads = 1 + number % 2;
    const ai::RootValues values = searcher.AllMoves(p, limits);
    EXPECT_TRUE(values.exact);
    EXPECT_EQ(values.depth, Empties(p));
    ASSERT_EQ(values.moves.size(),
              static_cast<std::size_t>(__builtin_popcountll(ai::LegalMoves(p))));
    for (std::size_t i = 0; i < values.moves.size(); ++i) {
      const ai::MoveValue& v = values.moves[i];
      SCOPED_TRACE(ai::SquareName(v.move));
      EXPECT_TRUE(v.exact);
      EXPECT_EQ(v.value, -check.Solve(ai::Play(p, v.move)).score);
      if (i > 0) {
        const ai::MoveValue& before = values.moves[i - 1];
        EXPECT_TRUE(before.value > v.value || (before.value == v.value && before.move < v.move));
      }
    }
    ASSERT_FALSE(values.line.empty());
    EXPECT_EQ(values.line.front(), values.moves.front().move);
  }
}

// Without the selective search a search to a fixed depth has one value, so each move's estimate
// is what a search of its position one ply less gives, however the moves share the table and
// the threads the tree. Positions whose search answers at once (a pass, a single move) are left
// out.
TEST(AnalysisTest, AllMovesEstimatesAreEachMovesSearch) {
  struct Case {
    int empties;
    int depth;
    int threads;
  };
  for (const Case c : {Case{40, 1, 1}, Case{40, 5, 1}, Case{30, 6, 2}, Case{24, 7, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.empties << " empties, depth " << c.depth);
    std::mt19937 rng(static_cast<unsigned>(c.empties));
    ai::Position p;
    do p = RandomGame(rng, c.empties).back().position;
    while (Empties(p) != c.empties || __builtin_popcountll(ai::LegalMoves(p)) < 3);
    ai::Limits limits;
    limits.depth = c.depth;
    limits.threads = c.threads;
    ai::Searcher searcher(16), check(16);
    const ai::RootValues values = searcher.AllMoves(p, limits);
    EXPECT_FALSE(values.exact);
    EXPECT_EQ(values.depth, c.depth);
    ASSERT_EQ(values.moves.size(),
              static_cast<std::size_t>(__builtin_popcountll(ai::LegalMoves(p))));
    ai::Limits each = limits;
    each.depth = c.depth - 1;
    int compared = 0;
    for (const ai::MoveValue& v : values.moves) {
      SCOPED_TRACE(ai::SquareName(v.move));
      const ai::Position next = ai::Play(p, v.move);
      if (c.depth == 1) {
        EXPECT_EQ(v.value, ai::DiscsOfEval(-ai::Evaluate(next.own, next.opp)));
        ++compared;
      } else if (__builtin_popcountll(ai::LegalMoves(next)) > 1) {
        EXPECT_EQ(v.value, -check.Search(next, each).score);
        ++compared;
      }
    }
    EXPECT_GT(compared, 1);
  }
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

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
