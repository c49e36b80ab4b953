// The strong player: bulk-counting perft through the bitboard generator, one search per move at
// window levels 4 and 5 from middle-game positions, the evaluations on their own, and every
// move's exact value in one search against one solve per move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis/obf.h"
#include "search/eval.h"
#include "search/patterns.h"
#include "search/search.h"

namespace vtl::ai {
namespace {

void BM_Perft(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  std::uint64_t leaves = 0;
  for (auto _ : state) {
    leaves = Perft(OpeningPosition(), depth);
    benchmark::DoNotOptimize(leaves);
  }
  state.counters["leaves"] = static_cast<double>(leaves);
  state.counters["leaves/s"] =
      benchmark::Counter(static_cast<double>(leaves) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
// CPU time: the machine is shared, so the rate per second of processor time is the fair one.
BENCHMARK(BM_Perft)->Arg(9)->Arg(11)->Unit(benchmark::kMillisecond);

// Positions after 20, 30, 40 and 42 random placements (fixed seed), side to move with a
// choice.
std::vector<Position> Midgame() {
  std::vector<Position> out;
  std::mt19937 rng(42);
  for (int discs : {24, 34, 44, 46}) {
    for (;;) {
      Position p = OpeningPosition();
      while (__builtin_popcountll(p.own | p.opp) < discs) {
        std::uint64_t moves = LegalMoves(p);
        if (!moves) break;
        int pick = static_cast<int>(rng() % static_cast<unsigned>(__builtin_popcountll(moves)));
        while (pick--) moves &= moves - 1;
        p = Play(p, __builtin_ctzll(moves));
      }
      if (__builtin_popcountll(LegalMoves(p)) >= 2) {
        out.push_back(p);
        break;
      }
    }
  }
  return out;
}

// range(0): level; range(1): which position. Reports the depth reached.
void BM_LevelSearch(benchmark::State& state) {
  const Position p = Midgame()[static_cast<std::size_t>(state.range(1))];
  Searcher searcher;
  Result r;
  for (auto _ : state) r = searcher.Search(p, LevelLimits(static_cast<int>(state.range(0))));
  state.counters["depth"] = r.depth;
  state.counters["exact"] = r.exact;
  state.counters["nodes/s"] = r.seconds > 0 ? static_cast<double>(r.nodes) / r.seconds : 0;
  state.SetLabel(std::to_string(64 - __builtin_popcountll(p.own | p.opp)) + " empties");
}
BENCHMARK(BM_LevelSearch)
    ->ArgsProduct({{4, 5}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Every position of 64 random games (fixed seed), so that all stages and both sides' tables are
// read, in an order the branch predictor cannot learn.
std::vector<Position> RandomPlay() {
  std::vector<Position> out;
  std::mt19937 rng(7);
  for (int game = 0; game < 64; ++game) {
    Position p = OpeningPosition();
    for (;;) {
      std::uint64_t moves = LegalMoves(p);
      if (!moves) {
        if (!LegalMoves({p.opp, p.own})) break;
        p = Play(p, kPass);
        continue;
      }
      out.push_back(p);
      int pick = static_cast<int>(rng() % static_cast<unsigned>(__builtin_popcountll(moves)));
      while (pick--) moves &= moves - 1;
      p = Play(p, __builtin_ctzll(moves));
    }
  }
  std::shuffle(out.begin(), out.end(), rng);
  return out;
}

// One evaluation per iteration, so the time shown is per call.
template <typename Evaluate>
void EvaluateEach(benchmark::State& state, Evaluate evaluate) {
  const std::vector<Position> positions = RandomPlay();
  std::size_t i = 0;
  for (auto _ : state) {
    const Position& p = positions[i];
    benchmark::DoNotOptimize(evaluate(p.own, p.opp));
    if (++i == positions.size()) i = 0;
  }
  state.SetLabel(std::to_string(positions.size()) + " positions");
}

void BM_PatternEvaluate(benchmark::State& state) {
  const patterns::Weights* w = patterns::Builtin();
  if (!w) return state.SkipWithError("no pattern weights built in");
  EvaluateEach(state, [w](std::uint64_t own, std::uint64_t opp) {
    return patterns::Evaluate(*w, own, opp);
  });
}
BENCHMARK(BM_PatternEvaluate);

// The fitted evaluation, for comparison: the search's default leaves.
void BM_FittedEvaluate(benchmark::State& state) {
  EvaluateEach(state, [](std::uint64_t own, std::uint64_t opp) { return Evaluate(own, opp); });
}
BENCHMARK(BM_FittedEvaluate);

// FForum problems: #26-#29 of 20 empties, #41-#42 of 22, #45-#46 of 24.
constexpr const char* kEndgames[] = {
    "-OOOOO----OXXO---OOOOXXO-OOOXOXX-OOXOOXX-XOXXOXX--O-XXXX--O----O X",
    "--XO-O----OOOO--OOXOXXO-OOOOXXOOOOOXXOX-OXOXXXXX--XXXX----X-O-X- X",
    "--O-------OOO--X-XOOOOXXXXXXOXOX-XXOXOOXXXOXOOXX-OOOOO-X---OOO-- X",
    "-OXXXX----OXXO--XXOOXOOOXXXOOXOOXXOOXOOOXXXXOO-XX-XXO----------- X",
    "-OOOOO----OOOOX--OOOOOO-XXXXXOO--XXOOX--OOXOXX----OXXO---OOO--O- X",
    "--OOO-------XX-OOOOOOXOO-OOOOXOOX-OOOXXO---OOXOO---OOOXO--OOOO-- X",
    "---XXXX-X-XXXO--XXOXOO--XXXOXO--XXOXXO---OXXXOO-O-OOOO------OO-- X",
    "---XXX----OOOX----OOOXX--OOOOXXX--OOOOXX--OXOXXX--XXOO---XXXX-O- X",
};

enum Way { kOneSearch, kSolvePerMove, kSolveOnly };

// range(0): the problem; range(1): the way (Way); range(2): threads. kOneSearch values every
// move exactly in one search (Searcher::AllMoves); kSolvePerMove, as the move values did
// before it, solves the position after each move apart; kSolveOnly solves the position once,
// for scale.
void BM_AllMovesExact(benchmark::State& state) {
  const Position p = ParseObfLine(kEndgames[state.range(0)])->position;
  const auto way = static_cast<Way>(state.range(1));
  Searcher searcher;
  Limits limits;
  limits.threads = static_cast<int>(state.range(2));
  limits.exactEmpties = 64;
  limits.eval = EvalModel::kPatterns;
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    if (way == kOneSearch) {
      nodes = searcher.AllMoves(p, limits).nodes;
    } else if (way == kSolveOnly) {
      nodes = searcher.Solve(p, limits).nodes;
    } else {
      for (std::uint64_t moves = LegalMoves(p); moves; moves &= moves - 1)
        nodes += searcher.Solve(Play(p, __builtin_ctzll(moves)), limits).nodes;
    }
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.SetLabel(std::to_string(64 - __builtin_popcountll(p.own | p.opp)) + " empties, " +
                 std::to_string(__builtin_popcountll(LegalMoves(p))) + " moves, " +
                 (way == kOneSearch      ? "one search"
                  : way == kSolvePerMove ? "a solve per move"
                                         : "the position solved once"));
}
// 20 empties side by side on one thread and on two; 22 and 24 in one search on two threads.
BENCHMARK(BM_AllMovesExact)
    ->ArgsProduct({{0, 1, 2, 3}, {kOneSearch, kSolvePerMove, kSolveOnly}, {1, 2}})
    ->ArgsProduct({{4, 5, 6, 7}, {kOneSearch, kSolveOnly}, {2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace vtl::ai

BENCHMARK_MAIN();
