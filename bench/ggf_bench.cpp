// Reading and writing a GGF file of 100 000 legal games, made up of random moves to the end
// with a time on every move, as game servers write them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "random_games.h"
#include "record/ggf.h"

namespace {

using vtl::bench::kGames;

// Built on the first call and kept for the whole run; the benchmarks call it ahead of their loops,
// so making the games is not timed.
const std::vector<vtl::ggf::Game>& Games() {
  static const std::vector<vtl::ggf::Game> games = vtl::bench::MakeRandomGames();
  return games;
}

const std::string& Text() {
  static const std::string text = [] {
    std::string all;
    for (const vtl::ggf::Game& game : Games()) all += vtl::ggf::WriteGame(game) + "\n";
    return all;
  }();
  return text;
}

void BM_ReadGgfGames(benchmark::State& state) {
  const std::string& text = Text();
  for (auto _ : state) {
    std::string error;
    // The result lives inside the loop body, so freeing the games is part of the measured time as
    // well as parsing them.
    const auto games = vtl::ggf::ReadGames(text, &error);
    if (!games || games->size() != kGames) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(games);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["games"] = kGames;
}
BENCHMARK(BM_ReadGgfGames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteGgfGames(benchmark::State& state) {
  const std::vector<vtl::ggf::Game>& games = Games();
  for (auto _ : state) {
    std::size_t size = 0;
    // Each text is dropped once its size is added, so the loop times formatting without joining
    // one large string.
    for (const vtl::ggf::Game& game : games) size += vtl::ggf::WriteGame(game).size();
    benchmark::DoNotOptimize(size);
  }
  // Takes the size of the text that the reading benchmark parses, so the two byte rates can be
  // compared.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text().size()));
}
BENCHMARK(BM_WriteGgfGames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
