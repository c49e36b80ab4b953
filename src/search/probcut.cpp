#include "search/probcut.h"

#include <algorithm>
#include <cmath>

#include "search/eval.h"

namespace vtl::ai {

namespace {

// How far beyond the bound the shallow value must be, in spreads: measured on FForum 60-79 at
// level 5's limits (README).
constexpr double kCutSigmas = 2.0;

#include "search/probcut_fit.inc"

}  // namespace

SpreadFit ProbcutFit(EvalModel model) {
  return model == EvalModel::kFitted ? kFittedSpread : kPatternSpread;
}

int ProbcutMargin(EvalModel model, int depth, int empties) {
  const SpreadFit f = ProbcutFit(model);
  const double sigma = std::max(0.5, f.base + f.perDepth * depth + f.perEmpty * empties);
  return static_cast<int>(std::lround(sigma * kCutSigmas * kEvalScale));
}

}  // namespace vtl::ai
