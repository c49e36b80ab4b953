#include "engine/levels.h"

#include <algorithm>
#include <thread>

#include "search/search.h"

namespace vtl::ai {

Limits LevelLimits(int level) {
  Limits limits;
  // Two threads solved FForum 40-49 1.6 times as fast as one, and searched FForum 60-79's
  // middle games to 15 plies 1.7 times as fast.
  limits.threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
  if (level <= 4) {
    limits.bookMargin = kLevel4BookMargin;
    limits.seconds = 0.08;
    limits.exactEmpties = 14;
  } else {
    // FForum's problems of 19 and 20 empties took our solver 0.05-0.31 s on two threads and
    // 0.1-0.5 s on one; 21 and 22 up to 0.7 s on two and 1.3 s on one.
    limits.bookMargin = kLevel5BookMargin;
    limits.bookVaried = kLevel5BookVaried;
    limits.seconds = 0.9;
    limits.exactEmpties = 20;
    // Measured on FForum 40-79 (tools/train/accuracy): at equal time or nodes the pattern
    // weights at every count lose fewer discs than the fitted evaluation at 20 empties and
    // below; at level 4's budget they did not pay for their slower evaluation.
    limits.eval = EvalModel::kPatterns;
    limits.probcut = true;
  }
  return limits;
}

Limits LevelLimits(const Strength& strength) {
  Limits limits = LevelLimits(strength.level);
  if (strength.depth > 0) {
    limits.depth = strength.depth;
    limits.seconds = 0;
    limits.nodes = 0;
  }
  if (strength.exactEmpties >= 0) limits.exactEmpties = strength.exactEmpties;
  if (strength.seconds > 0) limits.seconds = strength.seconds;
  if (strength.threads > 0) limits.threads = std::min(strength.threads, kMaxThreads);
  if (strength.bookMargin >= 0) limits.bookMargin = strength.bookMargin;
  return limits;
}

int ExactEmptiesForDepth(int depth) {
  return std::min(60, depth + std::min(depth, 8));
}

}  // namespace vtl::ai
