// The least-squares fit behind train_patterns: positions encoded as the weights they use, and
// the weights of one stage fitted to their labels.
#pragma once

#include <array>
#include <vector>

#include "search/patterns.h"
#include "search/search.h"

namespace vtl::train {

// Positions as the pattern evaluation sees them: `instances` weight indices each, then the
// whole-board features.
struct Encoded {
  std::vector<int> entries;
  std::vector<std::array<int, ai::patterns::kGlobals>> globals;
  std::vector<float> labels;  // discs for the side to move
};

void Encode(const ai::Position& p, float label, Encoded& e, int instances);

struct FitOptions {
  int epochs = 300;
  // The L2 penalty, worth this many positions of a zero residual per weight.
  double prior = 5.0;
};

// Full-batch Adam over the weights the positions use, in discs: `stageSize` of them, the
// global features' weights last, the constant first among those.
std::vector<double> FitStage(const Encoded& data, int instances, int stageSize,
                             const FitOptions& o);

}  // namespace vtl::train
