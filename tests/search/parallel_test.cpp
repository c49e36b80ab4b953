// Searches on several threads: still exact where they solve, always a legal answer, ended at
// once by a stop, helpers that sleep between searches and end with their Searcher, and a
// shared table that never hands out a half-written entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/obf.h"
#include "rules/notation.h"
#include "search/search.h"
#include "search/table.h"
#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

bool IsLegalMove(const ai::Position& p, int move) {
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

std::vector<ai::ObfLine> ReadProblems(const ProblemSet& set) {
  std::vector<ai::ObfLine> problems;
  std::ifstream in(std::string(VTL_ENDGAME_DATA) + "/" + set.file);
  std::string line;
  while (static_cast<int>(problems.size()) < set.count && std::getline(in, line))
    if (const auto obf = ai::ParseObfLine(line)) problems.push_back(*obf);
  return problems;
}

// The published scores, and a move among the best, with two to four threads: every problem
// of up to 19 empties, so that the solver splits at several depths.
TEST(ParallelSolveTest, FForumProblemsStayExact) {
  ai::Searcher searcher(16);
  for (const ProblemSet& set :
       {ProblemSet{"fforum-1-19.obf", 19}, ProblemSet{"fforum-20-39.obf", 6}})
    for (int threads : {2, 3, 4}) {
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

// Random endgames of 14 to 18 empties: two to four threads give the one-thread solver's
// score, and their move reaches it. The searchers are reused, so entries of earlier solves
// are around.
TEST(ParallelSolveTest, RandomEndgamesMatchOneThread) {
  std::mt19937 rng(31);
  ai::Searcher one(16), two(16);
  for (int g = 0; g < 15; ++g) {
    const ai::Position p = RandomGame(rng, 14 + g % 5).back().position;
    const ai::Result expected = one.Solve(p);
    const ai::Result r = two.Solve(p, Threads(2 + g % 3));
    ASSERT_TRUE(r.exact) << "game " << g;
    EXPECT_EQ(r.score, expected.score) << "game " << g;
    ASSERT_TRUE(IsLegalMove(p, r.move)) << "game " << g;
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
    EXPECT_TRUE(IsLegalMove(p, r.move)) << (solve ? "solve " : "search ") << ai::SquareName(r.move);
    EXPECT_FALSE(r.exact);
    EXPECT_GT(r.nodes, 0u);
  }
}

// One Searcher through more and fewer threads, both ways of sharing the work (the middle
// game's, then the solver's) and one thread between them: the helpers kept from one search
// must start the next one clean, and those left out must stay out.
TEST(ParallelSolveTest, ThreadsAndSchemesChangeBetweenSearches) {
  std::mt19937 rng(5);
  ai::Searcher one(16), searcher(16);
  const int threadCounts[] = {4, 2, 1, 3, 2, 4};
  for (int i = 0; i < 6; ++i) {
    const int threads = threadCounts[i];
    const std::string where =
        "search " + std::to_string(i) + ", " + std::to_string(threads) + " threads";
    const ai::Position p = RandomGame(rng, 15 + i % 3).back().position;
    ai::Limits middle = Threads(threads);
    middle.depth = 6;
    const ai::Position earlier = RandomGame(rng, 40).back().position;
    EXPECT_TRUE(IsLegalMove(earlier, searcher.Search(earlier, middle).move)) << where;
    const ai::Result r = searcher.Solve(p, Threads(threads));
    EXPECT_TRUE(r.exact) << where;
    EXPECT_EQ(r.score, one.Solve(p).score) << where;
  }
}

// A stop raised while two threads solve a problem of 24 empties, which takes seconds, ends the
// solve early, in its middle-game estimate or among the split points. Afterwards no thread
// works on, and the same Searcher solves the next problem exactly.
TEST(ParallelSolveTest, StopEndsASolveAndLeavesTheHelpersIdle) {
  const auto problems = ReadProblems({"fforum-20-39.obf", 19});
  ASSERT_EQ(problems.size(), 19u);
  const ai::ObfLine& hard = problems[18];
  const ai::ObfLine& next = problems[2];
  ai::Searcher searcher(16);
  for (int delay : {100, 1000}) {
    std::atomic<bool> stop{false};
    ai::Limits limits = Threads(2);
    limits.stop = &stop;
    std::thread raiser([&stop, delay] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      stop = true;
    });
    const ai::Result r = searcher.Solve(hard.position, limits);
    raiser.join();
    const std::string where = "stopped after " + std::to_string(delay) + " ms";
    EXPECT_FALSE(r.exact) << where;
    EXPECT_TRUE(IsLegalMove(hard.position, r.move)) << where;
    EXPECT_EQ(searcher.HelpersAtWork(), 0) << where;
    const ai::Result after = searcher.Solve(next.position, Threads(2));
    EXPECT_TRUE(after.exact) << where;
    EXPECT_EQ(after.score, next.moves.front().score) << where;
  }
}

// A Searcher goes with its helper threads, whatever its last search left: a solve on several
// threads, one stopped before it began, or only searches on one thread.
TEST(ParallelSolveTest, SearcherEndsCleanlyAfterSolvesOnSeveralThreads) {
  const auto problems = ReadProblems({"fforum-1-19.obf", 3});
  ASSERT_EQ(problems.size(), 3u);
  for (int threads : {1, 2, 4}) {
    for (bool stopped : {false, true}) {
      const std::string where = std::to_string(threads) + " threads" + (stopped ? ", stopped" : "");
      std::atomic<bool> stop{stopped};
      ai::Limits limits = Threads(threads);
      limits.stop = &stop;
      auto searcher = std::make_unique<ai::Searcher>(8);
      for (const ai::ObfLine& problem : problems) {
        const ai::Result r = searcher->Solve(problem.position, limits);
        EXPECT_TRUE(IsLegalMove(problem.position, r.move)) << where;
        EXPECT_EQ(r.exact, !stopped) << where;
        if (!stopped) {
          EXPECT_EQ(r.score, problem.moves.front().score) << where;
        }
      }
      searcher.reset();
    }
  }
}

// The strong levels search on every core, the middle game as well as the solver: a legal
// middle-game move, and exact answers exact.
TEST(ParallelSearchTest, LevelsSearchOnEveryCore) {
  std::mt19937 rng(31);
  const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 256);
  for (int level : {4, 5}) {
    ai::Limits limits = ai::LevelLimits(level);
    EXPECT_EQ(limits.threads, cores) << level;
    limits.threads = 2;
    limits.seconds = 0;
    limits.nodes = 60000;
    ai::Searcher a(8), solver(8);
    const ai::Position middle = RandomGame(rng, 36).back().position;
    const ai::Result r = a.Search(middle, limits);
    EXPECT_TRUE(IsLegalMove(middle, r.move)) << level;
    EXPECT_FALSE(r.exact) << level;
    limits.nodes = 0;
    ai::Position end = RandomGame(rng, limits.exactEmpties).back().position;
    while (!ai::LegalMoves(end)) end = RandomGame(rng, limits.exactEmpties).back().position;
    const ai::Result split = a.Search(end, limits);
    EXPECT_TRUE(split.exact) << level;
    EXPECT_EQ(split.score, solver.Solve(end).score) << level;
  }
}

// Without the selective search a middle-game search to a fixed depth has one value, however
// the threads share its nodes: each position lies a fixed number of plies from the root, so
// every bound in the table is a bound on the same minimax value. Two to four threads must
// find it, as one does.
TEST(ParallelSearchTest, MiddleGameMatchesOneThread) {
  std::mt19937 rng(44);
  ai::Searcher one(16), several(16);
  for (int g = 0; g < 12; ++g) {
    const ai::Position p = RandomGame(rng, 28 + g % 17).back().position;
    if (!ai::LegalMoves(p)) continue;
    ai::Limits limits;
    limits.depth = 7 + g % 2;
    const ai::Result expected = one.Search(p, limits);
    limits.threads = 2 + g % 3;
    const ai::Result r = several.Search(p, limits);
    const std::string where =
        "game " + std::to_string(g) + ", " + std::to_string(limits.threads) + " threads";
    EXPECT_EQ(r.score, expected.score) << where;
    EXPECT_EQ(r.depth, expected.depth) << where;
    EXPECT_TRUE(IsLegalMove(p, r.move)) << where;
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
      EXPECT_TRUE(IsLegalMove(p, r.move)) << "game " << g << ", limits " << i;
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

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
