#include "ai/deepen.h"

#include <algorithm>

namespace vtl::ai {

ValuesRound ValuesRoundAt(int round) {
  return {4 + 2 * round, std::min(10 + 2 * round, kValuesExactEmpties)};
}

void DeepenMoveValues(Searcher& searcher, const Position& p, const std::atomic<bool>& stop,
                      int first, const ValuesReport& report) {
  for (int round = std::max(first, 0); round < kValuesRounds; ++round) {
    if (stop.load(std::memory_order_relaxed)) return;
    const ValuesRound r = ValuesRoundAt(round);
    Limits limits;
    limits.depth = r.depth;
    limits.exactEmpties = r.exactEmpties;
    limits.eval = EvalModel::kPatternsMidgame;
    limits.stop = &stop;
    const std::vector<MoveValue> values = MoveValues(searcher, p, limits);
    // A stopped round gives nothing; so does a position without a move.
    if (values.empty()) return;
    report(round, values);
    if (std::all_of(values.begin(), values.end(), [](const MoveValue& v) { return v.exact; }))
      return;
  }
}

}  // namespace vtl::ai
