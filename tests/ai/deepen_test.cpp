// Move values deepened round by round: they end solved near the end of a game, resume from any
// round, and a stop leaves no round half reported.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <vector>

#include "ai/deepen.h"
#include "ai_test_support.h"

namespace vtl::test {
namespace {

// Holds its own copy of what the callback was given, so a test can look at the rounds after the
// deepening has returned.
struct Report {
  int round;
  std::vector<ai::MoveValue> values;
};

// Each call makes a new searcher, so a run that starts at a later round gets no table entries from
// an earlier run. The flag is taken by reference because the callback itself may raise it: with
// stopAfterFirst that happens after the report is stored, so the round that raises it is still in
// the result.
std::vector<Report> Deepen(const ai::Position& p, int first, std::atomic<bool>& stop,
                           bool stopAfterFirst = false) {
  ai::Searcher searcher(16);
  std::vector<Report> reports;
  ai::DeepenMoveValues(searcher, p, stop, first, [&](int round, const auto& values) {
    reports.push_back({round, values});
    if (stopAfterFirst) stop = true;
  });
  return reports;
}

// Random games stopped at 14 empties, where the first round still estimates.
std::vector<ai::Position> LateMiddleGames() {
  std::mt19937 rng(11);
  std::vector<ai::Position> positions;
  while (positions.size() < 4) {
    const ai::Position p = RandomGame(rng, 14).back().position;
    // A random game need not yield a position with exactly 14 empties, so others are drawn until
    // four fit. At least two legal moves are asked for, so there is a choice to value.
    if (64 - __builtin_popcountll(p.own | p.opp) == 14 &&
        __builtin_popcountll(ai::LegalMoves(p)) > 1)
      positions.push_back(p);
  }
  return positions;
}

TEST(DeepenMoveValues, EndsWithTheSolversValueOfEveryMove) {
  // The expected scores come from a separate searcher, so they do not rest on entries left by the
  // searches under test.
  ai::Searcher check(16);
  for (const int first : {0, 2}) {
    for (const ai::Position& p : LateMiddleGames()) {
      SCOPED_TRACE(first);
      std::atomic<bool> stop{false};
      const std::vector<Report> reports = Deepen(p, first, stop);
      ASSERT_FALSE(reports.empty());
      for (std::size_t i = 0; i < reports.size(); ++i)
        EXPECT_EQ(reports[i].round, first + static_cast<int>(i)) << "one report a round, in order";
      // This can fail only for the run from round 0. A run from round 2 may begin with a solved
      // round, so nothing is asked of it here.
      EXPECT_FALSE(reports.front().values.front().exact && first == 0)
          << "the first round estimates 13 empties";
      const std::vector<ai::MoveValue>& last = reports.back().values;
      ASSERT_EQ(last.size(), static_cast<std::size_t>(__builtin_popcountll(ai::LegalMoves(p))));
      for (const ai::MoveValue& v : last) {
        SCOPED_TRACE(v.move);
        EXPECT_TRUE(v.exact);
        // Solve scores the position for the side to move, which after the move is the opponent,
        // hence the minus: a score of -6 for the opponent is a value of 6 for the move.
        EXPECT_EQ(v.value, -check.Solve(ai::Play(p, v.move)).score);
      }
    }
  }
}

TEST(DeepenMoveValues, AStopEndsTheRounds) {
  std::mt19937 rng(4);
  const ai::Position p = RandomGame(rng, 40).back().position;
  std::atomic<bool> stop{true};
  EXPECT_TRUE(Deepen(p, 0, stop).empty()) << "raised before the first round";
  // Lowered again for a second run, in which the callback raises it during its first report.
  stop = false;
  const std::vector<Report> reports = Deepen(p, 0, stop, true);
  ASSERT_EQ(reports.size(), 1u) << "raised once the first round is reported";
  EXPECT_EQ(reports[0].round, 0);
  EXPECT_FALSE(reports[0].values.front().exact);
}

}  // namespace
}  // namespace vtl::test
