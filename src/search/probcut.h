// Multi-ProbCut: a null-window search `ShallowDepth(depth)` plies deep predicts the value of a
// `depth`-ply one, with an error whose spread was measured on the evaluation's own searches
// (tools/train/fit_probcut). When the shallow value clears a bound by kCutSigmas spreads, the
// deep search is not made.
#pragma once

#include "search/search.h"

namespace vtl::ai {

// Below this the shallow search is one or two plies: too blunt to trust (measured, README).
inline constexpr int kProbcutMinDepth = 5;

// Even distance from depth, so that both searches end on the same side's move.
inline constexpr int ShallowDepth(int depth) {
  return 2 * (depth / 4) + (depth & 1);
}

// The spread of (deep - shallow) in discs, base + perDepth * depth + perEmpty * empties, per
// evaluation.
struct SpreadFit {
  double base;
  double perDepth;
  double perEmpty;
};
SpreadFit ProbcutFit(EvalModel model);

// The margin over a bound, in evaluation units, that the shallow value must clear.
int ProbcutMargin(EvalModel model, int depth, int empties);

}  // namespace vtl::ai
