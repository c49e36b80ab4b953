// Reading and writing a GGF file of 100 000 legal games, made up of random moves to the end
// with a time on every move, as game servers write them.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/rules.h"
#include "record/ggf.h"

namespace {

constexpr int kGames = 100'000;

std::vector<vtl::ggf::Game> MakeGames() {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::vector<vtl::ggf::Game> games(kGames);
  for (int g = 0; g < kGames; ++g) {
    vtl::ggf::Game& game = games[g];
    game.black = "player" + std::to_string(g % 97);
    game.white = "player" + std::to_string(g % 89);
    game.date = "2024.01.01_00:00:00.UTC";
    game.others = {{"TI", "05:00//02:00"}};
    vtl::ai::Position position = vtl::ai::OpeningPosition();
    while (!vtl::ai::GameOver(position)) {
      std::uint64_t legal = vtl::ai::LegalMoves(position);
      int square = vtl::ai::kPass;
      if (legal != 0) {
        for (int skip = static_cast<int>(next() % std::popcount(legal)); skip > 0; --skip)
          legal &= legal - 1;
        square = std::countr_zero(legal);
      }
      game.AddMove(square, "", std::to_string(next() % 100) + ".01");
      position = vtl::ai::Play(position, square);
    }
  }
  return games;
}

const std::vector<vtl::ggf::Game>& Games() {
  static const std::vector<vtl::ggf::Game> games = MakeGames();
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
    for (const vtl::ggf::Game& game : games) size += vtl::ggf::WriteGame(game).size();
    benchmark::DoNotOptimize(size);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text().size()));
}
BENCHMARK(BM_WriteGgfGames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
