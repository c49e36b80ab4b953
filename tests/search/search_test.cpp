// The middle-game search: reproducible under a node budget, stoppable from another thread,
// always answering with a legal move, and exact where it hands over to the solver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "analysis/obf.h"
#include "rules/notation.h"
#include "search/eval.h"
#include "search/search.h"
#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

bool Legal(const ai::Position& p, int move) {
  if (move == ai::kPass) return ai::LegalMoves(p) == 0;
  return move >= 0 && move < 64 && (ai::LegalMoves(p) >> move & 1);
}

// Middle-game positions from random games, 20 to 40 discs in.
std::vector<ai::Position> MidgamePositions(unsigned seed, int count) {
  std::mt19937 rng(seed);
  std::vector<ai::Position> out;
  while (static_cast<int>(out.size()) < count) {
    const auto line = RandomGame(rng, 24 + static_cast<int>(rng() % 20));
    if (ai::LegalMoves(line.back().position)) out.push_back(line.back().position);
  }
  return out;
}

TEST(SearchTest, SameBudgetSameAnswer) {
  ai::Limits limits;
  limits.nodes = 150000;
  ai::Searcher first(8), second(8);
  for (const auto& p : MidgamePositions(11, 4)) {
    const ai::Result a = first.Search(p, limits);
    // The second searcher has searched something else first; its table must not matter.
    second.Search(ai::Play(p, __builtin_ctzll(ai::LegalMoves(p))), limits);
    const ai::Result b = second.Search(p, limits);
    const ai::Result c = first.Search(p, limits);
    EXPECT_TRUE(Legal(p, a.move));
    EXPECT_GT(a.depth, 2);
    EXPECT_EQ(a.move, b.move);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.move, c.move);
    EXPECT_EQ(a.score, c.score);
    EXPECT_LE(a.nodes, limits.nodes + 1);
  }
}

TEST(SearchTest, StopFlagEndsASearchWithALegalMove) {
  ai::Searcher searcher(8);
  for (const auto& p : MidgamePositions(5, 2)) {
    std::atomic<bool> stop{false};
    ai::Limits limits;  // no depth, time or node limit: only the flag ends it
    limits.stop = &stop;
    std::thread raiser([&stop] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      stop = true;
    });
    const ai::Result r = searcher.Search(p, limits);
    raiser.join();
    EXPECT_TRUE(Legal(p, r.move)) << ai::SquareName(r.move);
    EXPECT_GT(r.depth, 0);
    EXPECT_FALSE(r.exact);
  }
}

TEST(SearchTest, TinyBudgetsStillGiveLegalMoves) {
  ai::Searcher searcher(1);
  for (const auto& p : MidgamePositions(3, 5))
    for (std::uint64_t nodes : {1, 2, 10, 100}) {
      ai::Limits limits;
      limits.nodes = nodes;
      EXPECT_TRUE(Legal(p, searcher.Search(p, limits).move)) << nodes;
      limits.exactEmpties = 64;
      EXPECT_TRUE(Legal(p, searcher.Search(p, limits).move)) << nodes << " exact";
    }
}

TEST(SearchTest, ForcedMoveAndPass) {
  std::mt19937 rng(99);
  bool single = false, pass = false;
  ai::Searcher searcher(1);
  for (int g = 0; g < 400 && !(single && pass); ++g)
    for (const Reached& r : RandomGame(rng)) {
      const ai::Position& p = r.position;
      const std::uint64_t moves = ai::LegalMoves(p);
      const bool opponentMoves = ai::LegalMoves(ai::Play(p, ai::kPass)) != 0;
      if (__builtin_popcountll(moves) == 1 && !single) {
        single = true;
        EXPECT_EQ(searcher.Search(p, ai::LevelLimits(5)).move, __builtin_ctzll(moves));
      } else if (moves == 0 && opponentMoves && !pass) {
        pass = true;
        EXPECT_EQ(searcher.Search(p, ai::LevelLimits(5)).move, ai::kPass);
      }
    }
  EXPECT_TRUE(single);
  EXPECT_TRUE(pass);
}

// Where the search hands over to the solver its answer is the solver's, selective or not; a
// deep enough middle-game search reaches the same value on its own.
TEST(SearchTest, AgreesWithSolveNearTheEnd) {
  std::mt19937 rng(2024);
  ai::Searcher searcher(8), solver(8);
  int compared = 0;
  while (compared < 12) {
    const ai::Position p = RandomGame(rng, 8 + compared % 5).back().position;
    if (__builtin_popcountll(ai::LegalMoves(p)) < 2) continue;
    const ai::Result exact = solver.Solve(p);
    ai::Limits limits;
    limits.exactEmpties = 14;
    for (const bool probcut : {false, true}) {
      limits.probcut = probcut;
      const ai::Result handed = searcher.Search(p, limits);
      EXPECT_TRUE(handed.exact);
      EXPECT_EQ(handed.score, exact.score);
      EXPECT_EQ(-solver.Solve(ai::Play(p, handed.move)).score, exact.score);
      EXPECT_EQ(solver.Solve(p, limits).score, exact.score);
    }
    limits.probcut = false;
    limits.exactEmpties = 0;
    const ai::Result searched = searcher.Search(p, limits);  // depth to the end of the game
    EXPECT_EQ(searched.score, exact.score);
    ++compared;
  }
}

// A record file replays placements whether legal or not, so any board can reach the search:
// this one leaves Black 34 moves, more than legal play ever gives.
TEST(SearchTest, PositionWithMoreMovesThanLegalPlayGives) {
  const auto obf =
      ai::ParseObfLine("-X--X----OO-OXO--OXO-XO--OXOO-X-------O--OXX-XO-XOO-OXO-----X--- X");
  ASSERT_TRUE(obf);
  const ai::Position p = obf->position;
  ASSERT_EQ(__builtin_popcountll(ai::LegalMoves(p)), 34);
  // One ply deep the search must see every move, the last ones too.
  int best = -1 << 20;
  for (std::uint64_t m = ai::LegalMoves(p); m; m &= m - 1) {
    const ai::Position child = ai::Play(p, __builtin_ctzll(m));
    best = std::max(best, -ai::Evaluate(child.own, child.opp));
  }
  ai::Searcher searcher(4);
  ai::Limits limits;
  limits.depth = 1;
  const ai::Result shallow = searcher.Search(p, limits);
  ASSERT_TRUE(Legal(p, shallow.move));
  const ai::Position chosen = ai::Play(p, shallow.move);
  EXPECT_EQ(-ai::Evaluate(chosen.own, chosen.opp), best);

  limits = ai::LevelLimits(5);
  limits.seconds = 0;
  limits.nodes = 300000;
  EXPECT_TRUE(Legal(p, searcher.Search(p, limits).move));
  limits.exactEmpties = 64;
  EXPECT_TRUE(Legal(p, searcher.Search(p, limits).move));
  EXPECT_TRUE(Legal(p, searcher.Solve(p, limits).move));
}

// The selective search answers at the same depth with a legal move, for much less work; the
// same fixed limits give the same answer.
TEST(SearchTest, ProbcutCutsTheTreeReproducibly) {
  ai::Limits limits;
  limits.depth = 8;
  std::uint64_t full = 0, selective = 0;
  for (const auto& p : MidgamePositions(17, 6)) {
    ai::Searcher a(8), b(8), c(8);
    limits.probcut = false;
    full += a.Search(p, limits).nodes;
    limits.probcut = true;
    const ai::Result cut = b.Search(p, limits), again = c.Search(p, limits);
    EXPECT_TRUE(Legal(p, cut.move));
    EXPECT_EQ(cut.depth, 8);
    EXPECT_EQ(cut.move, again.move);
    EXPECT_EQ(cut.nodes, again.nodes);
    selective += cut.nodes;
  }
  EXPECT_LT(selective * 3, full * 2) << selective << " nodes against " << full;
}

// Only levels 4 and 5 search; a level outside them gets the nearer one's limits, never a
// weaker search of its own.
TEST(SearchTest, LevelLimitsHaveTwoLevels) {
  auto same = [](const ai::Limits& a, const ai::Limits& b) {
    return a.depth == b.depth && a.nodes == b.nodes && a.seconds == b.seconds &&
           a.exactEmpties == b.exactEmpties && a.stop == b.stop;
  };
  const ai::Limits four = ai::LevelLimits(4), five = ai::LevelLimits(5);
  EXPECT_FALSE(same(four, five));
  EXPECT_LT(four.exactEmpties, five.exactEmpties);
  for (int level : {-1, 0, 1, 2, 3}) EXPECT_TRUE(same(ai::LevelLimits(level), four)) << level;
  EXPECT_TRUE(same(ai::LevelLimits(6), five));
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
