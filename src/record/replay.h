// Rebuilds the game up to the row chosen in the move list and lets the computer go on.
#pragma once

#include "engine/game.h"
#include "record/movelist.h"

namespace vtl {

// Throws Error for a row whose position is not a number or lies off the board; the rows
// before it stay replayed and the counters show that position.
void RePlayRecord(Game& game, MoveList& list);

}  // namespace vtl
