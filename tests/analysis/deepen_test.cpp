// Move values deepened round by round: they end solved near the end of a game, resume from any
// round, carry the best move and line that the hint can read, and a stop leaves no round half
// reported.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <vector>

#include "analysis/deepen.h"
#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

int Empties(const ai::Position& p) {
  return 64 - __builtin_popcountll(p.own | p.opp);
}

// The lambda is wrapped in RoundReport to choose the callback that takes a whole RoundValues; the
// last test passes one with a round and a vector instead. The report is stored before the flag is
// raised, so stopAfterFirst still leaves one entry in the result.
std::vector<ai::RoundValues> Deepen(const ai::Position& p, int first, std::atomic<bool>& stop,
                                    bool stopAfterFirst = false) {
  ai::Searcher searcher(16);
  std::vector<ai::RoundValues> reports;
  ai::DeepenMoveValues(searcher, p, stop, first, ai::RoundReport([&](const auto& r) {
                         reports.push_back(r);
                         if (stopAfterFirst) stop = true;
                       }));
  return reports;
}

// Random games stopped at 14 empties, where the first round still estimates.
std::vector<ai::Position> LateMiddleGames() {
  std::mt19937 rng(11);
  std::vector<ai::Position> positions;
  while (positions.size() < 4) {
    const ai::Position p = RandomGame(rng, 14).back().position;
    // Skips games that yield another number of empties, and positions with fewer than two moves to
    // compare.
    if (Empties(p) == 14 && __builtin_popcountll(ai::LegalMoves(p)) > 1) positions.push_back(p);
  }
  return positions;
}

TEST(DeepenMoveValues, EndsWithTheSolversValueOfEveryMove) {
  ai::Searcher check(16);
  for (const ai::Position& p : LateMiddleGames()) {
    const ai::ValuesPlan plan = ai::ValuesPlanFor(Empties(p));
    ASSERT_TRUE(plan.solve);
    // With a single round there would be no estimate before the solve, and the loop below would
    // never start later than round 0.
    ASSERT_GT(plan.Rounds(), 1);
    for (int first = 0; first < plan.Rounds(); ++first) {
      SCOPED_TRACE(first);
      std::atomic<bool> stop{false};
      const std::vector<ai::RoundValues> reports = Deepen(p, first, stop);
      // A run may start at any round and must do the rest: with 4 rounds and a start at 2, two
      // reports are due, numbered 2 and 3.
      ASSERT_EQ(static_cast<int>(reports.size()), plan.Rounds() - first) << "every round left";
      for (std::size_t i = 0; i < reports.size(); ++i) {
        const ai::RootValues& v = reports[i].values;
        EXPECT_EQ(reports[i].round, first + static_cast<int>(i)) << "one report a round, in order";
        // Checked in both directions: the last round has to be exact, and a round before it must
        // not claim to be.
        EXPECT_EQ(v.exact, reports[i].round == plan.Rounds() - 1) << "only the last is solved";
        ASSERT_FALSE(v.moves.empty());
        ASSERT_FALSE(v.line.empty());
        EXPECT_EQ(v.line.front(), v.moves.front().move) << "the hint's move leads the line";
      }
      const std::vector<ai::MoveValue>& last = reports.back().values.moves;
      ASSERT_EQ(last.size(), static_cast<std::size_t>(__builtin_popcountll(ai::LegalMoves(p))));
      for (const ai::MoveValue& v : last) {
        SCOPED_TRACE(v.move);
        EXPECT_TRUE(v.exact);
        // The solver scores the position after the move for the opponent, so its sign is turned to
        // get the value for the side that moves.
        EXPECT_EQ(v.value, -check.Solve(ai::Play(p, v.move)).score);
      }
    }
  }
}

// The window counts kValuesRounds rounds at most and ends them at a solve or the last
// estimate; solves come up to kValuesSolveEmpties.
TEST(DeepenMoveValues, EveryPlanFitsTheRoundsAndEndsSolvedNearTheEnd) {
  // From one empty square up to 60, the number at the start of a game, where four discs are down.
  for (int empties = 1; empties <= 60; ++empties) {
    SCOPED_TRACE(empties);
    const ai::ValuesPlan plan = ai::ValuesPlanFor(empties);
    EXPECT_GE(plan.Rounds(), 1);
    EXPECT_LE(plan.Rounds(), ai::kValuesRounds);
    EXPECT_EQ(plan.solve, empties <= ai::kValuesSolveEmpties);
    // Each estimate has to look deeper than the one before. Starting at index 1 also lets plans
    // with one depth or none through.
    for (std::size_t i = 1; i < plan.depths.size(); ++i)
      EXPECT_GT(plan.depths[i], plan.depths[i - 1]);
    // A plan may go straight to the solve with no estimates at all, and back() must not be called
    // on an empty vector.
    if (plan.solve && !plan.depths.empty()) {
      EXPECT_LE(plan.depths.back(), ai::SolveGuessDepth(empties)) << "a round the solve skips";
    }
  }
}

TEST(DeepenMoveValues, AStopEndsTheRounds) {
  std::mt19937 rng(4);
  // At 40 empties the first round is an estimate, which the last check of this test relies on.
  const ai::Position p = RandomGame(rng, 40).back().position;
  std::atomic<bool> stop{true};
  EXPECT_TRUE(Deepen(p, 0, stop).empty()) << "raised before the first round";
  // The same flag serves both runs, so it has to be lowered before the second one.
  stop = false;
  const std::vector<ai::RoundValues> reports = Deepen(p, 0, stop, true);
  ASSERT_EQ(reports.size(), 1u) << "raised once the first round is reported";
  EXPECT_EQ(reports[0].round, 0);
  EXPECT_FALSE(reports[0].values.exact);
}

// The values alone, as the window takes them.
TEST(DeepenMoveValues, TheValuesAloneComeInTheSameRounds) {
  std::mt19937 rng(9);
  const ai::Position p = RandomGame(rng, 12).back().position;
  std::atomic<bool> stop{false};
  ai::Searcher searcher(16);
  std::vector<int> rounds;
  std::vector<ai::MoveValue> last;
  ai::DeepenMoveValues(searcher, p, stop, 0,
                       [&](int round, const std::vector<ai::MoveValue>& values) {
                         rounds.push_back(round);
                         // Overwritten in each round, so that after the call it holds the values
                         // of the final round.
                         last = values;
                       });
  // The expected numbers are 0, 1, 2 and so on, one for each round of the plan, with none skipped
  // or repeated.
  std::vector<int> all(ai::ValuesPlanFor(Empties(p)).Rounds());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  EXPECT_EQ(rounds, all);
  // The other form of the callback, run on a new searcher, must end with the same moves in the
  // same order. The flag was never raised, so this run goes through all its rounds too.
  EXPECT_EQ(last, Deepen(p, 0, stop).back().values.moves);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
