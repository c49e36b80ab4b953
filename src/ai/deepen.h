// Move values that grow deeper while a person thinks: quick estimates first, then deeper rounds
// and, near the end, solved values. Plain C++ with no Qt.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "ai/analysis.h"

namespace vtl::ai {

// One round: estimates `depth` plies deep (the move counted), moves that leave at most
// `exactEmpties` empties solved.
struct ValuesRound {
  int depth = 0;
  int exactEmpties = 0;
};

// The largest count of empties solved: a move leaving more is estimated. 18 empties take the
// solver a few tenths of a second for each move, so that the last round stays a few seconds long.
inline constexpr int kValuesExactEmpties = 18;
inline constexpr int kValuesRounds = 5;

// Round 0 answers within a few hundredths of a second; each later round searches two plies
// deeper and solves two empties more, up to kValuesExactEmpties.
ValuesRound ValuesRoundAt(int round);

// Called after each finished round with its number and every legal move's value, best first.
using ValuesReport = std::function<void(int round, const std::vector<MoveValue>& values)>;

// Runs the rounds from `first` on, until every value is exact, the last round is done or `stop`
// rises; a round cut short by `stop` is not reported. Evaluates with level 5's patterns.
void DeepenMoveValues(Searcher& searcher, const Position& p, const std::atomic<bool>& stop,
                      int first, const ValuesReport& report);

}  // namespace vtl::ai
