// The games the fitting tools learn from: a random opening of 4 to 15 moves, then the move a
// caller's search chooses, replaced by a random one one time in eight. Never the benchmark
// positions.
#pragma once

#include <bit>
#include <cstdint>

#include "search/search.h"

namespace vtl::train {

inline std::uint64_t Next(std::uint64_t& state) {  // splitmix64
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

inline int RandomMove(const ai::Position& p, std::uint64_t& rng) {
  std::uint64_t moves = ai::LegalMoves(p);
  for (int pick = static_cast<int>(Next(rng) % std::popcount(moves)); pick > 0; --pick)
    moves &= moves - 1;
  return std::countr_zero(moves);
}

// Plays one game from `seed`; `choose(position, empties)` is asked for the move at every
// position after the opening where the side to move has one.
template <typename Choose>
void SelfPlay(std::uint64_t seed, Choose&& choose) {
  std::uint64_t rng = seed;
  ai::Position p = ai::OpeningPosition();
  const int opening = 4 + static_cast<int>(Next(rng) % 12);
  for (int ply = 0;; ++ply) {
    if (ai::LegalMoves(p) == 0) {
      if (ai::LegalMoves({p.opp, p.own}) == 0) break;
      p = ai::Play(p, ai::kPass);
      continue;
    }
    if (ply < opening) {
      p = ai::Play(p, RandomMove(p, rng));
      continue;
    }
    const int move = choose(p, 64 - std::popcount(p.own | p.opp));
    p = ai::Play(p, Next(rng) % 8 == 0 ? RandomMove(p, rng) : move);
  }
}

}  // namespace vtl::train
