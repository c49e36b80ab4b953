// Searches on several threads: still exact where they solve, always a legal answer, ended at
// once by a stop, and a shared table that never hands out a half-written entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ai/ai.h"
#include "ai/notation.h"
#include "ai/obf.h"
#include "ai/table.h"
#include "ai_test_support.h"

namespace vtl::test {
namespace {

bool Legal(const ai::Position& p, int move) {
  if (move == ai::kPass) return ai::LegalMoves(p) == 0;
  return move >= 0 && move < 64 && (ai::LegalMoves(p) >> move & 1);
}

ai::Limits Threads(int n) {
  ai::Limits limits;
  limits.threads = n;
  return limits;
}

struct ProblemSet {
  const char* file;
  int count;  // the first ones, which stay quick
};

// The published scores, and a move among the best, with two and three threads.
TEST(ParallelSolveTest, FForumProblemsStayExact) {
  ai::Searcher searcher(16);
  for (const ProblemSet& set :
       {ProblemSet{"fforum-1-19.obf", 8}, ProblemSet{"fforum-20-39.obf", 4}})
    for (int threads : {2, 3}) {
      std::ifstream in(std::string(VTL_ENDGAME_DATA) + "/" + set.file);
      ASSERT_TRUE(in) << set.file;
      std::string line;
      for (int number = 1; number <= set.count && std::getline(in, line); ++number) {
        const auto obf = ai::ParseObfLine(line);
        ASSERT_TRUE(obf) << set.file << " " << number;
        const ai::Result r = searcher.Solve(obf->position, Threads(threads));
        const std::string where = std::string(set.file) + " problem " + std::to_string(number) +
                                  ", " + std::to_string(threads) + " threads";
        EXPECT_TRUE(r.exact) << where;
        EXPECT_EQ(r.score, obf->moves.front().score) << where;
        const auto best = obf->BestMoves();
        EXPECT_NE(std::find(best.begin(), best.end(), r.move), best.end())
            << where << " played " << ai::SquareName(r.move);
      }
    }
}

// Random endgames of 14 to 18 empties: two threads give the one-thread solver's score, and
// their move reaches it. The searchers are reused, so entries of earlier solves are around.
TEST(ParallelSolveTest, RandomEndgamesMatchOneThread) {
  std::mt19937 rng(31);
  ai::Searcher one(16), two(16);
  for (int g = 0; g < 15; ++g) {
    const ai::Position p = RandomGame(rng, 14 + g % 5).back().position;
    const ai::Result expected = one.Solve(p);
    const ai::Result r = two.Solve(p, Threads(2));
    ASSERT_TRUE(r.exact) << "game " << g;
    EXPECT_EQ(r.score, expected.score) << "game " << g;
    ASSERT_TRUE(Legal(p, r.move)) << "game " << g;
    if (r.move != ai::kPass) {
      EXPECT_EQ(-one.Solve(ai::Play(p, r.move)).score, expected.score);
    }
    // Handed over from the middle-game search as the strong levels do.
    ai::Limits limits = Threads(2);
    limits.exactEmpties = 20;
    const ai::Result handed = two.Search(p, limits);
    EXPECT_TRUE(handed.exact) << "game " << g;
    EXPECT_EQ(handed.score, expected.score) << "game " << g;
  }
}

// Neither search has a limit of its own here, so only the flag can end them; returning at all
// means every thread has ended, as the searcher waits for its helpers.
TEST(ParallelSearchTest, StopFlagEndsEveryThreadWithALegalMove) {
  std::mt19937 rng(8);
  ai::Searcher searcher(8);
  for (bool solve : {false, true}) {
    const ai::Position p = RandomGame(rng, 34).back().position;
    ASSERT_NE(ai::LegalMoves(p), 0u);
    std::atomic<bool> stop{false};
    ai::Limits limits = Threads(2);
    limits.stop = &stop;
    std::thread raiser([&stop] {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      stop = true;
    });
    const ai::Result r = solve ? searcher.Solve(p, limits) : searcher.Search(p, limits);
    raiser.join();
    EXPECT_TRUE(Legal(p, r.move)) << (solve ? "solve " : "search ") << ai::SquareName(r.move);
    EXPECT_FALSE(r.exact);
    EXPECT_GT(r.nodes, 0u);
  }
}

// Time, node and depth limits with more threads than cores, as with the strong levels.
TEST(ParallelSearchTest, EveryLimitGivesALegalMove) {
  std::mt19937 rng(12);
  ai::Searcher searcher(8);
  std::vector<ai::Limits> cases;
  for (int threads : {2, 4}) {
    ai::Limits l = ai::LevelLimits(4);
    l.threads = threads;
    cases.push_back(l);
    l = ai::LevelLimits(5);
    l.threads = threads;
    l.seconds = 0.2;
    cases.push_back(l);
    for (std::uint64_t nodes : {1, 100, 20000}) {
      l = Threads(threads);
      l.nodes = nodes;
      cases.push_back(l);
      l.exactEmpties = 64;
      cases.push_back(l);
    }
    l = Threads(threads);
    l.depth = 5;
    cases.push_back(l);
  }
  for (int g = 0; g < 4; ++g) {
    const ai::Position p = RandomGame(rng, 16 + 6 * g).back().position;
    if (!ai::LegalMoves(p)) continue;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const ai::Result r = searcher.Search(p, cases[i]);
      EXPECT_TRUE(Legal(p, r.move)) << "game " << g << ", limits " << i;
    }
  }
}

// Two threads store and read the same few positions over and over, each store's bounds made
// from its key: an entry read back must belong to its key as a whole.
TEST(SearchTableShared, ReadsNeverMixTwoStores) {
  ai::Table table(1);
  table.SetShared(true);
  constexpr int kKeys = 4;
  std::atomic<int> torn{0};
  std::atomic<int> found{0};
  auto run = [&](unsigned seed) {
    std::mt19937_64 rng(seed);
    for (int i = 0; i < 200000; ++i) {
      // A few keys, so that the two threads often meet on one entry.
      const std::uint64_t k = rng() % kKeys;
      const std::uint64_t own = k * 0x9E3779B97F4A7C15ULL, opp = ~own & (k << 20 | k);
      const int v = static_cast<int>(k);
      if (rng() & 1) {
        const int depth = static_cast<int>(rng() % 60);
        table.Store(own, opp, ai::kExact, depth, -v, v, (depth + v) % 64);
      } else if (ai::Entry e; table.Read(own, opp, e)) {
        ++found;
        if (e.lower != -v || e.upper != v || e.move != (e.depth + v) % 64 || e.kind != ai::kExact)
          ++torn;
      }
    }
  };
  std::thread other(run, 1);
  run(2);
  other.join();
  EXPECT_GT(found.load(), 0);
  EXPECT_EQ(torn.load(), 0);
}

}  // namespace
}  // namespace vtl::test
