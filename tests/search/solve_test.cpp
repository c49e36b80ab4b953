// The exact endgame solver: the FForum problems with their published answers, and small
// endgames against a plain minimax without pruning.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>

#include "analysis/obf.h"
#include "rules/notation.h"
#include "search/search.h"
#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Runs the solver on recorded problems, on random endgames and on one finished board, then tests
// the line parser that feeds the first group. Scores are seen from the side to move, so a child's
// value is negated before it is compared with its parent's. Minimax is the reference for the
// random endgames and takes nothing from the searcher, only the move rules.
int Empties(const ai::Position& p) {
  return 64 - __builtin_popcountll(p.own | p.opp);
}

// Exact value by full minimax: no bounds, no ordering, no special cases.
int Minimax(const ai::Position& p) {
  std::uint64_t moves = ai::LegalMoves(p);
  if (!moves) {
    const ai::Position passed = ai::Play(p, ai::kPass);
    // Recursing only when the opponent can move ends the game on a double pass; otherwise two
    // stuck sides would pass to each other forever.
    if (ai::LegalMoves(passed)) return -Minimax(passed);
    const int diff = __builtin_popcountll(p.own) - __builtin_popcountll(p.opp);
    // Empty squares go to the winner: 30 discs to 20 with 14 empties gives 10 + 14 = 24. A draw
    // stays 0 whatever is left empty.
    return diff > 0 ? diff + Empties(p) : diff < 0 ? diff - Empties(p) : 0;
  }
  // Below the lowest possible score, -64, so the first move always replaces it.
  int best = -100;
  for (; moves; moves &= moves - 1)
    best = std::max(best, -Minimax(ai::Play(p, __builtin_ctzll(moves))));
  return best;
}

TEST(SolveTest, FForumOneToNineteen) {
  std::ifstream in(std::string(VTL_ENDGAME_DATA) + "/fforum-1-19.obf");
  ASSERT_TRUE(in) << VTL_ENDGAME_DATA;
  ai::Searcher searcher(16);
  std::string line;
  int number = 1;
  for (; std::getline(in, line); ++number) {
    std::string error;
    const auto obf = ai::ParseObfLine(line, &error);
    ASSERT_TRUE(obf) << "problem " << number << ": " << error;
    const ai::Result r = searcher.Solve(obf->position);
    EXPECT_TRUE(r.exact) << "problem " << number;
    EXPECT_EQ(r.score, obf->moves.front().score) << "problem " << number;
    const auto best = obf->BestMoves();
    // Several moves can share the best score, so a match with one of them is enough.
    EXPECT_NE(std::find(best.begin(), best.end(), r.move), best.end())
        << "problem " << number << " played " << ai::SquareName(r.move);
  }
  // The counter ends one past the last line read, so a truncated file fails here.
  EXPECT_EQ(number - 1, 19);
}

// From 1 to 10 empties, positions with passes among them: the score matches minimax and the
// move reaches it.
TEST(SolveTest, SmallEndgamesMatchMinimax) {
  std::mt19937 rng(7);
  ai::Searcher searcher(4);
  int passes = 0, checked = 0;
  for (int g = 0; g < 300; ++g) {
    const int empties = 1 + g % 10;
    const auto line = RandomGame(rng, empties);
    const ai::Position p = line.back().position;
    if (ai::LegalMoves(p) == 0) ++passes;
    const int expected = Minimax(p);
    const ai::Result r = searcher.Solve(p);
    ASSERT_TRUE(r.exact);
    ASSERT_EQ(r.score, expected) << "game " << g << " with " << Empties(p) << " empties";
    if (r.move == ai::kPass) {
      EXPECT_EQ(ai::LegalMoves(p), 0u);
    } else {
      // Checked before the move is played: a legal move turns at least one disc.
      ASSERT_NE(ai::Flips(p, r.move), 0u);
      // A right score can come with a wrong move, so the move's own value is checked too.
      EXPECT_EQ(-Minimax(ai::Play(p, r.move)), expected) << "game " << g;
    }
    ++checked;
  }
  // Guards the sample itself: without a position lacking moves, the pass branch would go untested.
  EXPECT_GT(passes, 0);
  EXPECT_EQ(checked, 300);
}

TEST(SolveTest, FinishedGameGivesEmptiesToTheWinner) {
  // Own 10 discs, opponent 4, no moves for either (two separate groups): 10 - 4 + 50.
  const ai::Position p{0x3FF, 0xFULL << 60};
  ASSERT_EQ(ai::LegalMoves(p), 0u);
  ASSERT_EQ(ai::LegalMoves(ai::Play(p, ai::kPass)), 0u);
  ai::Searcher searcher(1);
  const ai::Result r = searcher.Solve(p);
  EXPECT_EQ(r.move, ai::kPass);
  EXPECT_EQ(r.score, 56);
  EXPECT_TRUE(r.exact);
}

TEST(ObfTest, ReadsALine) {
  // O is to move, so own holds White's discs and opp Black's. The line ends in a carriage return,
  // which must not spoil the last move.
  const auto obf = ai::ParseObfLine(
      "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- O; G8:+18; "
      "H1:+12; B1:+18;\r");
  ASSERT_TRUE(obf);
  EXPECT_FALSE(obf->blackToMove);
  EXPECT_EQ(obf->position.opp & 0x7F, 0x7Cu);  // Black on c1..g1
  EXPECT_EQ(obf->position.own >> 9 & 1, 1u);   // White on b2
  ASSERT_EQ(obf->moves.size(), 3u);
  EXPECT_EQ(obf->moves[1].square, 7);
  EXPECT_EQ(obf->moves[1].score, 12);
  // G8 is 7 * 8 + 6 = 62 and B1 is 1; both score 18, and the tie keeps the line's order.
  EXPECT_EQ(obf->BestMoves(), (std::vector<int>{62, 1}));
}

TEST(ObfTest, RejectsMalformedLines) {
  const std::string board(64, '-');
  // In turn: a short board, an unknown side, a move without a score, a square off the board, text
  // after a score, and a bad last square.
  for (const std::string& bad :
       {std::string("short X;"), board + " Z;", board + " X; a1", board + " X; z9:+2;",
        board + " X; a1:+2x;", std::string(63, '-') + "? X;"}) {
    std::string error;
    EXPECT_FALSE(ai::ParseObfLine(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
