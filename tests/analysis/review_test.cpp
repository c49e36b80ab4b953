// The review of a game: exact losses against the solver over the last 20 moves, values that
// agree from one placement to the next, repeatable estimates, passes, and a cancel that leaves
// nothing.
#include "analysis/review.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>

#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

int Empties(const ai::Position& p) {
  return 64 - __builtin_popcountll(p.own | p.opp);
}

// A random game to its end: the positions before each placement (passes made) and the moves.
struct Game {
  // Runs parallel to moves: moves[i] is the square played from before[i], by the side to move
  // there.
  std::vector<Reached> before;
  std::vector<int> moves;
  // True for a pass anywhere in the game, not just near its end.
  bool passes = false;
};

// Recovers the moves from the positions, since the line holds no squares of its own that are used
// here. Own and opponent discs are joined before comparing, so neither the change of side nor
// turned discs matter: the one new bit is the disc placed, and its index is the square. No new bit
// means the step was a pass, which is noted but gets no entry.
Game PlayRandomGame(unsigned seed) {
  std::mt19937 rng(seed);
  const std::vector<Reached> line = RandomGame(rng);
  Game g;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const std::uint64_t placed = (line[i + 1].position.own | line[i + 1].position.opp) &
                                 ~(line[i].position.own | line[i].position.opp);
    if (!placed) {
      g.passes = true;
      continue;
    }
    g.before.push_back(line[i]);
    g.moves.push_back(__builtin_ctzll(placed));
  }
  return g;
}

// The first seeded game with (or without) a pass among its placements from 20 empties down.
Game FindGame(bool withLatePass) {
  // There is no upper bound: the search goes on until a seed fits, and as seeds are tried in order
  // the same game is found each time.
  for (unsigned seed = 1;; ++seed) {
    Game g = PlayRandomGame(seed);
    bool late = false;
    for (std::size_t i = 0; i + 1 < g.before.size(); ++i)
      late = late || (Empties(g.before[i].position) <= 20 &&
                      g.before[i].blackToMove == g.before[i + 1].blackToMove);
    // Two placements in a row by one side mean a pass between them. Asking for both conditions
    // makes the game without a late pass one without any pass, as an early one would still set
    // passes.
    if (late == withLatePass && g.passes == withLatePass) return g;
  }
}

// Changes just the depth of the estimates and keeps the other review limits, so placements near
// the end are still solved while the early ones stay quick.
ai::Limits Shallow(int depth) {
  ai::Limits limits = ai::ReviewLimits();
  limits.depth = depth;
  return limits;
}

TEST(ReviewTest, LossesFromTwentyEmptiesAreTheSolversAndAgreeMoveToMove) {
  // The solver that gives the expected scores has its own table, apart from the one the review
  // fills.
  ai::Searcher searcher(16), check(16);
  for (const bool withPass : {false, true}) {
    SCOPED_TRACE(withPass ? "a game with a pass" : "a game without a pass");
    const Game g = FindGame(withPass);
    const auto review = ai::ReviewGame(searcher, g.moves, {}, nullptr, Shallow(3));
    ASSERT_TRUE(review);
    ASSERT_EQ(review->size(), g.moves.size());
    EXPECT_FALSE(review->front().exact);
    for (std::size_t i = 0; i < g.moves.size(); ++i) {
      const ai::ReviewedMove& r = (*review)[i];
      const ai::Position& p = g.before[i].position;
      SCOPED_TRACE("placement " + std::to_string(i + 1));
      EXPECT_EQ(r.number, static_cast<int>(i + 1));
      EXPECT_EQ(r.black, g.before[i].blackToMove);
      EXPECT_EQ(r.move, g.moves[i]);
      EXPECT_GE(r.loss, 0);
      // Values are for the side that moved. If White's best was 4 and the move lost 6, played is
      // -2, and blackAfter is 2.
      EXPECT_EQ(r.bestValue - r.loss, r.played);
      EXPECT_EQ(r.blackAfter, r.black ? r.played : -r.played);
      EXPECT_TRUE(ai::LegalMoves(p) >> r.best & 1);
      if (r.move == r.best) {
        EXPECT_EQ(r.loss, 0);
      }
      // A search above 20 empties may see the end of a short game too.
      if (Empties(p) > 20) continue;
      EXPECT_TRUE(r.exact);

      const int best = check.Solve(p).score;
      const int played = -check.Solve(ai::Play(p, g.moves[i])).score;
      EXPECT_EQ(r.bestValue, best);
      EXPECT_EQ(r.played, played);
      EXPECT_EQ(r.loss, best - played);
      // Several moves may share the best score, so the square itself is not compared; what counts
      // is that the named move reaches that score.
      EXPECT_EQ(-check.Solve(ai::Play(p, r.best)).score, best);
      if (i + 1 < g.moves.size()) {
        const ai::ReviewedMove& next = (*review)[i + 1];
        // What one placement leaves must be the best value found at the next. If 4 was possible
        // and 6 was lost, -2 is left: the opponent's best is then 2, but if the opponent has to
        // pass, the same side moves again and its best stays -2.
        EXPECT_EQ(r.bestValue - r.loss, next.black == r.black ? next.bestValue : -next.bestValue);
      }
    }
    // Reviewed from a set-up start at 20 empties, the game's tail gets the same exact rows.
    std::size_t k = 0;
    while (Empties(g.before[k].position) > 20) ++k;
    // k is now the first placement with 20 empties or fewer, the range where the review is exact.
    // Estimates could differ between the two reviews; solved values may not.
    const std::vector<int> tail(g.moves.begin() + static_cast<std::ptrdiff_t>(k), g.moves.end());
    const auto from = ai::ReviewGameFrom(searcher, g.before[k].position, g.before[k].blackToMove,
                                         tail, {}, nullptr, Shallow(3));
    ASSERT_TRUE(from);
    ASSERT_EQ(from->size(), tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
      ai::ReviewedMove expected = (*review)[k + i];
      // Numbers count from the set-up position, so the first row of the tail is 1 again.
      // Everything else in the row must be unchanged.
      expected.number = static_cast<int>(i + 1);
      EXPECT_EQ((*from)[i], expected) << "set-up placement " << i + 1;
    }
  }
}

TEST(ReviewTest, TheSameGameGetsTheSameReviewAndProgressCountsEveryPlacement) {
  const Game g = PlayRandomGame(11);
  ai::Searcher searcher(16), fresh(16);
  std::vector<std::pair<int, int>> reports;
  const auto first = ai::ReviewGame(
      searcher, g.moves,
      [&](int reviewed, int total) {
        reports.emplace_back(reviewed, total);
        return true;
      },
      nullptr, Shallow(5));
  // The searcher's table is full of the first review's positions now.
  const auto again = ai::ReviewGame(searcher, g.moves, {}, nullptr, Shallow(5));
  // One repeat runs on a table that already knows the game and one on an empty table. Both must
  // equal the first review, so old entries may not influence even the estimates.
  const auto other = ai::ReviewGame(fresh, g.moves, {}, nullptr, Shallow(5));
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(*first, *again);
  EXPECT_EQ(*first, *other);

  const int n = static_cast<int>(g.moves.size());
  // There is one report before any placement is reviewed and one after each: a game of 60
  // placements gives 61, from (0, 60) to (60, 60).
  ASSERT_EQ(reports.size(), static_cast<std::size_t>(n + 1));
  for (int i = 0; i <= n; ++i) EXPECT_EQ(reports[i], std::make_pair(i, n));
}

TEST(ReviewTest, ACancelGivesNothing) {
  const Game g = PlayRandomGame(4);
  ai::Searcher searcher(16);
  struct Case {
    const char* name;
    bool byCallback;  // else by the stop flag, raised while the review goes on
  };
  for (const Case c : {Case{"callback", true}, Case{"stop flag", false}}) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> stop{false};
    int calls = 0;
    const auto review = ai::ReviewGame(
        searcher, g.moves,
        [&](int, int) {
          // The first four calls let the review go on. The fifth ends it in one of two ways: by
          // returning false, or by raising the flag while still returning true, so that the flag
          // alone has to do it.
          if (++calls < 5) return true;
          if (!c.byCallback) stop = true;
          return !c.byCallback;
        },
        &stop, Shallow(4));
    EXPECT_FALSE(review);
    // After the cancel the callback must not be called again.
    EXPECT_EQ(calls, 5);
  }
  // A flag that is up before the start gives no review either.
  const std::atomic<bool> raised{true};
  EXPECT_FALSE(ai::ReviewGame(searcher, g.moves, {}, &raised, Shallow(4)));
}

TEST(ReviewTest, AnIllegalMoveIsRefusedByNumber) {
  ai::Searcher searcher(16);
  // Squares count along the rows from a1 = 0, so f5 is 4 * 8 + 5 = 37 and d6 is 43.
  const int f5 = 4 * 8 + 5, d6 = 5 * 8 + 3, a1 = 0;
  struct Case {
    std::vector<int> moves;
    const char* message;
  };
  // The message counts moves from 1 and names the side whose turn it is. A value off the board,
  // such as 64, has no square name and is shown as a number. A pass is refused as well: the list
  // holds placements, and passes are worked out from the position.
  for (const Case& c : {Case{{f5, a1}, "move 2, a1, is not legal for White"},
                        Case{{f5, d6, 64}, "move 3, 64, is not legal for Black"},
                        Case{{ai::kPass}, "move 1, -1, is not legal for Black"}}) {
    try {
      ai::ReviewGame(searcher, c.moves);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test too.
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ReviewTest, NoPlacementsGiveAnEmptyReview) {
  ai::Searcher searcher(16);
  const auto review = ai::ReviewGame(searcher, {});
  // An empty game is a finished review with no rows, unlike a cancelled one, which gives no value
  // at all.
  ASSERT_TRUE(review);
  EXPECT_TRUE(review->empty());
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
