// The static evaluation of the middle-game search, in 1/kEvalScale of a disc for the side to
// move.
#pragma once

#include <array>
#include <cstdint>

namespace vtl::ai {

inline constexpr int kEvalScale = 16;

int Evaluate(std::uint64_t own, std::uint64_t opp);

// From kLateMin to kLateMax empties the evaluation is a weighted sum of these features, with
// weights fitted to exact final scores: 1; then the side to move's count less the other
// side's of discs, moves, corner moves, frontier discs, corners, X and C squares by an empty
// corner, stable discs, empties next to the other side's discs and edge discs; the regions
// (quadrants) with an odd number of empties, and those of them that only one side can enter;
// and whether the other side, or this one, has no move.
inline constexpr int kLateFeatures = 15;
inline constexpr int kLateMin = 6;
inline constexpr int kLateMax = 20;
std::array<int, kLateFeatures> LateFeatures(std::uint64_t own, std::uint64_t opp);

}  // namespace vtl::ai
