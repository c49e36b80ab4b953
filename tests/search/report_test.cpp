// What a search tells its observer: iterations of increasing depth, best lines that are legal
// and end where their score says, root moves' values that agree with the answer, every report
// on the searching thread, and nothing once the search is stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/obf.h"
#include "rules/notation.h"
#include "search/eval.h"
#include "search/search.h"
#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

int Empties(const ai::Position& p) {
  return 64 - __builtin_popcountll(p.own | p.opp);
}

struct Recorder final : ai::SearchObserver {
  std::vector<ai::SearchReport> iterations;
  std::vector<ai::RootMoveReport> moves;
  std::vector<std::thread::id> threads;
  std::function<void()> onReport;  // after each report
  void Iteration(const ai::SearchReport& r) override {
    iterations.push_back(r);
    Told();
  }
  void RootMove(const ai::RootMoveReport& r) override {
    moves.push_back(r);
    Told();
  }
  void Told() {
    threads.push_back(std::this_thread::get_id());
    if (onReport) onReport();
  }
};

// Plays `line` from `p`; checks that every move is legal and a pass only where the side to
// move has none while the other has one. Gives the position at its end, for the side to move
// at the root, and how many placements it made.
struct LineEnd {
  ai::Position position;  // for the side to move at the end
  bool rootToMove = true;
  int placements = 0;
};
LineEnd PlayLine(const ai::Position& p, const std::vector<int>& line) {
  LineEnd end{p};
  for (std::size_t i = 0; i < line.size(); ++i) {
    const int m = line[i];
    const std::uint64_t legal = ai::LegalMoves(end.position);
    if (m == ai::kPass) {
      EXPECT_EQ(legal, 0u) << "a pass with a move at " << i;
      EXPECT_NE(ai::LegalMoves(ai::Play(end.position, ai::kPass)), 0u) << "a pass at the end";
    } else {
      EXPECT_TRUE(m >= 0 && m < 64 && (legal >> m & 1)) << ai::SquareName(m) << " at " << i;
      if (!(m >= 0 && m < 64 && (legal >> m & 1))) return end;
      ++end.placements;
    }
    end.position = ai::Play(end.position, m);
    end.rootToMove = !end.rootToMove;
  }
  return end;
}

bool Over(const ai::Position& p) {
  return !ai::LegalMoves(p) && !ai::LegalMoves(ai::Play(p, ai::kPass));
}

int FinalScore(const ai::Position& p) {
  const int diff = __builtin_popcountll(p.own) - __builtin_popcountll(p.opp);
  return diff > 0 ? diff + Empties(p) : diff < 0 ? diff - Empties(p) : 0;
}

// A solved line ends the game with its score; an estimated one ends `depth` placements deep
// where the evaluation gives its score, or earlier at the end of the game.
void ExpectLineEndsAtItsScore(const ai::Position& p, const ai::SearchReport& r,
                              ai::EvalModel model) {
  SCOPED_TRACE(::testing::Message() << "depth " << r.depth << (r.exact ? " exact" : ""));
  ASSERT_FALSE(r.line.empty() && ai::LegalMoves(p)) << "no line";
  const LineEnd end = PlayLine(p, r.line);
  const int sign = end.rootToMove ? 1 : -1;
  if (r.exact || end.placements < r.depth) {
    ASSERT_TRUE(Over(end.position)) << "the line stops short of the end of the game";
    EXPECT_EQ(sign * FinalScore(end.position), r.score);
  } else {
    EXPECT_EQ(end.placements, r.depth);
    const int eval = ai::EvaluateWith(model, nullptr, end.position.own, end.position.opp);
    EXPECT_EQ(ai::DiscsOfEval(sign * eval), r.score);
  }
}

ai::Position Problem(int number) {
  std::ifstream in(std::string(VTL_ENDGAME_DATA) + "/fforum-1-19.obf");
  std::string line;
  for (int i = 1; std::getline(in, line); ++i)
    if (i == number) return ai::ParseObfLine(line)->position;
  ADD_FAILURE() << "no problem " << number;
  return {};
}

ai::Position Midgame(unsigned seed, int empties) {
  std::mt19937 rng(seed);
  for (;;) {
    const ai::Position p = RandomGame(rng, empties).back().position;
    if (Empties(p) == empties && __builtin_popcountll(ai::LegalMoves(p)) > 1) return p;
  }
}

enum class How { kSearch, kSolve, kAllMoves };

struct Case {
  const char* name;
  std::function<ai::Position()> position;
  How how;
  int depth;
  int exactEmpties;
  int threads;
};

const Case kCases[] = {
    {"middle game", [] { return Midgame(3, 36); }, How::kSearch, 7, 0, 1},
    {"middle game, two threads", [] { return Midgame(4, 34); }, How::kSearch, 7, 0, 2},
    {"middle game to the end of the game", [] { return Midgame(5, 6); }, How::kSearch, 9, 0, 1},
    {"handed over to the solver", [] { return Midgame(6, 16); }, How::kSearch, 60, 20, 1},
    {"solve", [] { return Problem(1); }, How::kSolve, 0, 0, 1},
    {"solve, two threads", [] { return Problem(13); }, How::kSolve, 0, 0, 2},
    {"solve with a pass first",
     [] {
       return ai::Position{0x7EULL << 8, 0x01ULL << 8};
     },
     How::kSolve, 0, 0, 1},
    {"every move estimated", [] { return Midgame(7, 30); }, How::kAllMoves, 6, 0, 1},
    {"every move solved", [] { return Problem(4); }, How::kAllMoves, 60, 64, 2},
};

TEST(SearchReports, IterationsDeepenAndLinesEndWhereTheirScoresSay) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ai::Position p = c.position();
    Recorder told;
    ai::Limits limits;
    limits.depth = c.depth;
    limits.exactEmpties = c.exactEmpties;
    limits.threads = c.threads;
    limits.observer = &told;
    ai::Searcher searcher(16);
    ai::Result r;
    std::vector<ai::MoveValue> values;
    switch (c.how) {
      case How::kSearch:
        r = searcher.Search(p, limits);
        break;
      case How::kSolve:
        r = searcher.Solve(p, limits);
        break;
      case How::kAllMoves: {
        const ai::RootValues v = searcher.AllMoves(p, limits);
        ASSERT_FALSE(v.moves.empty());
        values = v.moves;
        r.move = v.moves.front().move;
        r.score = v.moves.front().value;
        r.depth = v.depth;
        r.exact = v.exact;
        EXPECT_EQ(told.iterations.back().line, v.line);
        break;
      }
    }
    ASSERT_FALSE(told.iterations.empty());
    for (std::size_t i = 1; i < told.iterations.size(); ++i)
      EXPECT_GT(told.iterations[i].depth, told.iterations[i - 1].depth);
    for (const ai::SearchReport& it : told.iterations) ExpectLineEndsAtItsScore(p, it, limits.eval);
    const ai::SearchReport& last = told.iterations.back();
    EXPECT_EQ(last.score, r.score);
    EXPECT_EQ(last.depth, r.depth);
    EXPECT_EQ(last.exact, r.exact);
    if (ai::LegalMoves(p)) {
      ASSERT_FALSE(last.line.empty());
      EXPECT_EQ(last.line.front(), r.move);
    }
    EXPECT_EQ(last.moves, values);
    for (std::size_t i = 1; i < told.iterations.size(); ++i)
      EXPECT_GE(told.iterations[i].nodes, told.iterations[i - 1].nodes);

    ASSERT_FALSE(told.moves.empty());
    for (const ai::RootMoveReport& m : told.moves) {
      if (m.move == ai::kPass) {
        EXPECT_EQ(ai::LegalMoves(p), 0u);
      } else {
        EXPECT_TRUE(ai::LegalMoves(p) >> m.move & 1) << ai::SquareName(m.move);
      }
    }
    // The solver's words on each move are bounds that hold, or the move's value.
    if (r.exact) {
      ai::Searcher check(16);
      int solved = 0;
      for (const ai::RootMoveReport& m : told.moves) {
        if (m.move == ai::kPass || !m.exact) continue;
        SCOPED_TRACE(ai::SquareName(m.move));
        const int value = -check.Solve(ai::Play(p, m.move)).score;
        EXPECT_EQ(m.depth, Empties(p));
        ++solved;
        switch (m.bound) {
          case ai::Bound::kValue:
            EXPECT_EQ(m.value, value);
            break;
          case ai::Bound::kLower:
            EXPECT_GE(value, m.value);
            break;
          case ai::Bound::kUpper:
            EXPECT_LE(value, m.value);
            break;
        }
      }
      EXPECT_GT(solved + (ai::LegalMoves(p) ? 0 : 1), 0);
    }
    for (const std::thread::id id : told.threads) EXPECT_EQ(id, std::this_thread::get_id());
  }
}

// Raised by the observer itself at its first report, the stop is seen at once: nothing more is
// told, whichever report came first.
TEST(SearchReports, NothingAfterTheStop) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ai::Position p = c.position();
    std::atomic<bool> stop{false};
    Recorder told;
    told.onReport = [&] { stop = true; };
    ai::Limits limits;
    limits.depth = c.depth;
    limits.exactEmpties = c.exactEmpties;
    limits.threads = c.threads;
    limits.observer = &told;
    limits.stop = &stop;
    ai::Searcher searcher(16);
    switch (c.how) {
      case How::kSearch:
        searcher.Search(p, limits);
        break;
      case How::kSolve:
        searcher.Solve(p, limits);
        break;
      case How::kAllMoves:
        EXPECT_TRUE(searcher.AllMoves(p, limits).moves.empty()) << "values of a stopped search";
        break;
    }
    EXPECT_EQ(told.iterations.size() + told.moves.size(), 1u);
  }
}

// Raised at the first solved bound, while two threads solve the moves side by side, the stop
// ends the search with nothing more told and no values; the same searcher then values every
// move of the next position as separate solves do.
TEST(SearchReports, AStopAmongTheMovesSolvesEndsThemAll) {
  std::atomic<bool> stop{false};
  Recorder told;
  std::size_t atStop = 0;
  told.onReport = [&] {
    if (stop || told.moves.empty() || !told.moves.back().exact) return;
    stop = true;
    atStop = told.iterations.size() + told.moves.size();
  };
  ai::Limits limits;
  limits.exactEmpties = 64;
  limits.threads = 2;
  limits.observer = &told;
  limits.stop = &stop;
  ai::Searcher searcher(16);
  EXPECT_TRUE(searcher.AllMoves(Problem(19), limits).moves.empty());
  ASSERT_TRUE(stop);
  EXPECT_EQ(told.iterations.size() + told.moves.size(), atStop) << "told after the stop";

  limits.stop = nullptr;
  limits.observer = nullptr;
  const ai::Position p = Problem(2);
  const ai::RootValues values = searcher.AllMoves(p, limits);
  ASSERT_EQ(values.moves.size(), static_cast<std::size_t>(__builtin_popcountll(ai::LegalMoves(p))));
  ai::Searcher check(16);
  for (const ai::MoveValue& v : values.moves)
    EXPECT_EQ(v.value, -check.Solve(ai::Play(p, v.move)).score) << ai::SquareName(v.move);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
