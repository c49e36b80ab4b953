// What the engine sees in a position: the value of every legal move, for the move values on the
// board and the review of a game. Plain C++ with no Qt.
#pragma once

#include <vector>

#include "search/search.h"

namespace vtl::ai {

// Every legal move's value for the side to move, best first (ties by square), none when no
// move is legal or a limit (the stop flag, a time limit or a node budget for the whole
// search) ended the search early. A move that leaves at most limits.exactEmpties empties is
// solved; any other is searched limits.depth plies deep in all (the move itself counted). One
// search values all the moves (Searcher::AllMoves). On one thread, a searcher cleared first and
// the same limits give the same values every time.
std::vector<MoveValue> MoveValues(Searcher& searcher, const Position& p, const Limits& limits);

// The value for the side to move of a position: solved at most limits.exactEmpties empties,
// else searched limits.depth plies. Passes and single moves are searched through, never
// answered by a static estimate. `stopped` is set when the search did not end.
MoveValue PositionValue(Searcher& searcher, const Position& p, const Limits& limits,
                        bool* stopped = nullptr);

}  // namespace vtl::ai
