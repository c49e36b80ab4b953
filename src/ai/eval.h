// The static evaluation of the middle-game search, in 1/kEvalScale of a disc for the side to
// move.
#pragma once

#include <cstdint>

namespace vtl::ai {

inline constexpr int kEvalScale = 16;

int Evaluate(std::uint64_t own, std::uint64_t opp);

}  // namespace vtl::ai
