// Mistakes from a reviewed game: the candidates are the review's losing rows of the chosen
// sides (standard and set-up starts, passes), and the confirmation drops what a solve shows
// is no mistake while its exact values are the solver's.
#include "practice/mistakes.h"

#include <gtest/gtest.h>

#include <random>

#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Neither side's discs overlap, so the union has one bit a disc: the opening's 4 discs give 60.
int Empties(const ai::Position& p) {
  return 64 - __builtin_popcountll(p.own | p.opp);
}

// A random game from `start`: the positions before each placement and the placements.
struct Played {
  // Runs in step with moves: before[i] is the position in which moves[i] was placed. A pass adds
  // to neither list, so two neighbouring entries can have the same colour to move.
  std::vector<Reached> before;
  std::vector<int> moves;
  bool passes = false;
};

// Plays until neither side can place. Taking the generator's raw output modulo the move count, not
// a library distribution, gives the same game for a seed with every standard library.
Played PlayRandom(unsigned seed, Reached start = {ai::OpeningPosition(), true}) {
  std::mt19937 rng(seed);
  Played g;
  Reached r = start;
  for (;;) {
    std::uint64_t moves = ai::LegalMoves(r.position);
    // The side to move has no placement. Swapping own and opp asks whether the other side has one:
    // if not, the game is over, else the turn is passed and the colour flips.
    if (!moves) {
      if (!ai::LegalMoves({r.position.opp, r.position.own})) return g;
      r = {ai::Play(r.position, ai::kPass), !r.blackToMove};
      g.passes = true;
      continue;
    }
    // An index from 0 to the count less one. Clearing the lowest bit that many times leaves the
    // chosen move lowest: of the opening's bits 19, 26, 37 and 44, a pick of 2 clears 19 and 26
    // and plays 37, f5.
    int pick = static_cast<int>(rng() % static_cast<unsigned>(__builtin_popcountll(moves)));
    while (pick--) moves &= moves - 1;
    const int move = __builtin_ctzll(moves);
    g.before.push_back(r);
    g.moves.push_back(move);
    r = {ai::Play(r.position, move), !r.blackToMove};
  }
}

ai::Limits Shallow(int depth, int exact) {
  ai::Limits limits = ai::ReviewLimits();
  limits.depth = depth;
  limits.exactEmpties = exact;
  return limits;
}

TEST(PracticeMistakesTest, CandidatesAreTheReviewsLosingRowsOfTheChosenSides) {
  ai::Searcher searcher(16);
  Played passing;
  // A new Played has passes false, so at least seed 1 is played, and the search ends at the first
  // game in which someone passed.
  for (unsigned seed = 1; !passing.passes; ++seed) passing = PlayRandom(seed);
  const Played standard = PlayRandom(5);
  // A set-up start: the position 30 placements into another random game, White or Black to move.
  const Played longer = PlayRandom(8);
  // The start has 30 placements behind it, so 34 discs and 30 empties, and its colour to move goes
  // along with it.
  const Played setUp = PlayRandom(9, longer.before[30]);
  struct Case {
    const char* name;
    const Played& game;
    Reached start;
  };
  for (const Case& c : {Case{"standard start", standard, {ai::OpeningPosition(), true}},
                        Case{"a game with passes", passing, {ai::OpeningPosition(), true}},
                        Case{"set-up start", setUp, longer.before[30]}}) {
    SCOPED_TRACE(c.name);
    const auto review = ai::ReviewGameFrom(searcher, c.start.position, c.start.blackToMove,
                                           c.game.moves, {}, nullptr, Shallow(2, 12));
    ASSERT_TRUE(review);
    // Both sides, then Black alone, then White alone.
    for (const auto& [black, white] : {std::pair{true, true}, {true, false}, {false, true}}) {
      const std::vector<practice::Candidate> found = practice::Candidates(
          c.start.position, c.start.blackToMove, c.game.moves, *review, black, white);
      // k walks the candidates while i walks the review, so order counts as well as content.
      // Review rows line up with c.game.before because both have one entry a placement.
      std::size_t k = 0;
      for (std::size_t i = 0; i < review->size(); ++i) {
        const ai::ReviewedMove& r = (*review)[i];
        if (r.loss < practice::kMistakeDiscs || !(r.black ? black : white)) continue;
        // Stops the test here, since the next line would read past the end of a list that is too
        // short.
        ASSERT_LT(k, found.size());
        const practice::Candidate& m = found[k++];
        EXPECT_EQ(m.number, r.number);
        EXPECT_EQ(m.move, r.move);
        EXPECT_EQ(m.black, r.black);
        EXPECT_EQ(m.loss, r.loss);
        EXPECT_EQ(m.position, c.game.before[i].position);
        EXPECT_EQ(m.black, c.game.before[i].blackToMove);
      }
      // Catches candidates beyond the expected ones, which the loop above never looks at.
      EXPECT_EQ(k, found.size());
      EXPECT_GT(k, 0u) << "random play makes mistakes on both sides";
    }
  }
  // Rows of another game are refused.
  const auto review = ai::ReviewGame(searcher, standard.moves, {}, nullptr, Shallow(1, 0));
  ASSERT_TRUE(review);
  EXPECT_THROW(
      practice::Candidates(ai::OpeningPosition(), true, passing.moves, *review, true, true),
      std::invalid_argument);
}

// A review that searches only one ply calls moves mistakes that a solve clears: those are
// dropped, and the exercises kept lose kMistakeDiscs or more by values the solver gives.
TEST(PracticeMistakesTest, TheConfirmationDropsWhatTheSolveClearsAndKeepsSolvedValues) {
  // The expected values come from a searcher of their own, so they share no state with the one
  // that Confirm uses.
  ai::Searcher searcher(16), check(16);
  int dropped = 0, kept = 0;
  for (unsigned seed = 1; seed < 40 && (dropped == 0 || kept == 0); ++seed) {
    const Played g = PlayRandom(seed);
    // Finds the first position with at most 14 empties, which keeps the full solves below small.
    std::size_t k = 0;
    while (k < g.before.size() && Empties(g.before[k].position) > 14) ++k;
    const std::vector<int> tail(g.moves.begin() + static_cast<std::ptrdiff_t>(k), g.moves.end());
    const auto review = ai::ReviewGameFrom(searcher, g.before[k].position, g.before[k].blackToMove,
                                           tail, {}, nullptr, Shallow(1, 0));
    ASSERT_TRUE(review);
    for (const practice::Candidate& c : practice::Candidates(
             g.before[k].position, g.before[k].blackToMove, tail, *review, true, true)) {
      const int best = check.Solve(c.position).score;
      // After the move the score is the opponent's, so it is negated. With a best of +6 and a
      // reply position worth -2 to the opponent, the move played is worth +2 and loses 4.
      const int played = -check.Solve(ai::Play(c.position, c.move)).score;
      const std::optional<practice::Exercise> e = practice::Confirm(searcher, c, nullptr, 20000, 1);
      // Checked both ways: a cleared move must be dropped and a real mistake must be kept.
      EXPECT_EQ(e.has_value(), best - played >= practice::kMistakeDiscs);
      if (!e) {
        ++dropped;
        continue;
      }
      ++kept;
      EXPECT_EQ(e->played, c.move);
      // The 20000 given to Confirm comes back as the second field, and the others start at zero.
      EXPECT_EQ(e->schedule, (practice::Schedule{0, 20000, 0, 0}));
      ASSERT_TRUE(e->Exact());
      EXPECT_EQ(static_cast<int>(e->values.size()),
                __builtin_popcountll(ai::LegalMoves(c.position)));
      for (const practice::Value& v : e->values) {
        const ai::Position after = ai::Play(c.position, v.move);
        // A move after which the side to move plays again keeps its sign.
        const bool again = !ai::LegalMoves(after) && ai::LegalMoves({after.opp, after.own});
        const int solved =
            again ? check.Solve({after.opp, after.own}).score : -check.Solve(after).score;
        EXPECT_EQ(v.value, solved) << ai::SquareName(v.move);
      }
      EXPECT_EQ(e->Best(), best);
    }
  }
  // Without these two checks the test could pass having seen only one of the outcomes.
  EXPECT_GT(dropped, 0);
  EXPECT_GT(kept, 0);
}

TEST(PracticeMistakesTest, AGameGivesItsConfirmedMistakesWithTheirSource) {
  ai::Searcher searcher(16);
  const Played g = PlayRandom(3);
  std::size_t k = 0;
  while (Empties(g.before[k].position) > 16) ++k;
  practice::Game game;
  game.start = g.before[k].position;
  game.black = g.before[k].blackToMove;
  game.moves.assign(g.moves.begin() + static_cast<std::ptrdiff_t>(k), g.moves.end());
  game.source = {"2026.01.02", "alice", "bob", 0};
  // Only Black's mistakes are wanted, which is why the expected numbers below are taken from
  // Black's rows alone.
  game.whiteSide = false;
  const auto review = ai::ReviewGameFrom(searcher, game.start, game.black, game.moves, {}, nullptr,
                                         practice::ImportReviewLimits());
  const auto exercises =
      practice::ExercisesOfGame(searcher, game, practice::ImportReviewLimits(), 7);
  ASSERT_TRUE(review && exercises);
  // Exact from 20 empties, the review's mistakes are all confirmed.
  std::vector<int> numbers;
  for (const ai::ReviewedMove& r : *review)
    if (r.black && r.loss >= practice::kMistakeDiscs) numbers.push_back(r.number);
  ASSERT_FALSE(numbers.empty());
  ASSERT_EQ(exercises->size(), numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const practice::Exercise& e = (*exercises)[i];
    EXPECT_EQ(e.source, (practice::Source{"2026.01.02", "alice", "bob", numbers[i]}));
    EXPECT_TRUE(e.black);
    EXPECT_EQ(e.schedule.due, 7);
    // Move numbers count from 1 and rows from 0, so move 5 is row 4.
    const ai::ReviewedMove& r = (*review)[static_cast<std::size_t>(numbers[i] - 1)];
    EXPECT_EQ(e.Best(), r.bestValue);
    EXPECT_EQ(e.ValueOf(e.played)->value, r.played);
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
