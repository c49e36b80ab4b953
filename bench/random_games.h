// 100 000 legal games of random moves to the end, with a time on every move, as game servers
// write them: the GGF benchmarks' material.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "record/ggf.h"
#include "rules/rules.h"

namespace vtl::bench {

inline constexpr int kGames = 100'000;

inline std::vector<ggf::Game> MakeRandomGames() {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::vector<ggf::Game> games(kGames);
  for (int g = 0; g < kGames; ++g) {
    ggf::Game& game = games[g];
    game.black = "player" + std::to_string(g % 97);
    game.white = "player" + std::to_string(g % 89);
    game.date = "2024.01.01_00:00:00.UTC";
    game.others = {{"TI", "05:00//02:00"}};
    ai::Position position = ai::OpeningPosition();
    while (!ai::GameOver(position)) {
      std::uint64_t legal = ai::LegalMoves(position);
      int square = ai::kPass;
      if (legal != 0) {
        for (int skip = static_cast<int>(next() % std::popcount(legal)); skip > 0; --skip)
          legal &= legal - 1;
        square = std::countr_zero(legal);
      }
      game.AddMove(square, "", std::to_string(next() % 100) + ".01");
      position = ai::Play(position, square);
    }
  }
  return games;
}

}  // namespace vtl::bench
