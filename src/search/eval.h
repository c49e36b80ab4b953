// The static evaluation of the middle-game search, in 1/kEvalScale of a disc for the side to
// move.
#pragma once

#include <array>
#include <cstdint>

#include "search/search.h"

namespace vtl::ai {

namespace patterns {
struct Weights;
}

inline constexpr int kEvalScale = 16;  // evaluation units to a disc

// The fitted evaluation (EvalModel::kFitted).
int Evaluate(std::uint64_t own, std::uint64_t opp);
// The evaluation under `model` with these weights; none (unreadable weights) means kFitted.
int EvaluateWith(EvalModel model, const patterns::Weights* weights, std::uint64_t own,
                 std::uint64_t opp);

// The evaluation of one search, its weights looked up when the search begins.
struct Evaluator {
  EvalModel model = EvalModel::kFitted;
  const patterns::Weights* weights = nullptr;
  int operator()(std::uint64_t own, std::uint64_t opp) const {
    return weights ? EvaluateWith(model, weights, own, opp) : Evaluate(own, opp);
  }
};

// The nearest whole disc difference to an evaluation, halves away from zero.
inline constexpr int DiscsOfEval(int eval) {
  return (eval + (eval >= 0 ? kEvalScale / 2 : -kEvalScale / 2)) / kEvalScale;
}

// From kLateMin to kLateMax empties the evaluation is a weighted sum of these 14 features, with
// weights fitted to exact final scores:
//   0  the constant 1
//   1  discs            the side to move's count less the other side's
//   2  moves            likewise
//   3  corner moves     likewise
//   4  frontier discs   likewise (discs next to an empty square)
//   5  corners          likewise
//   6  X squares        likewise, by an empty corner
//   7  C squares        likewise, by an empty corner
//   8  stable discs     likewise
//   9  empties next to the other side's discs less those next to this side's
//   10 edge discs       the side to move's count less the other side's
//   11 the regions (quadrants) with an odd number of empties
//   12 of those regions, the ones only this side can enter less the ones only the other can
//   13 1 when only the other side has no move, -1 when only this side has none
inline constexpr int kLateFeatures = 14;
inline constexpr int kLateWeightScale = 64;  // the fitted weights are in 1/64 of a disc
inline constexpr int kLateMin = 6;
inline constexpr int kLateMax = 20;
std::array<int, kLateFeatures> LateFeatures(std::uint64_t own, std::uint64_t opp);

}  // namespace vtl::ai
