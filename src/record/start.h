// A game's start between the board's cells and the board strings of files and the engine.
#pragma once

#include <optional>

#include "game/types.h"
#include "record/ggf.h"

namespace vtl {

// The standard opening for none.
ggf::BoardString BoardOfStart(const StartPosition* start);
// None for the standard opening: a game from there is a standard game, whatever its source.
std::optional<StartPosition> StartOfBoard(const ggf::BoardString& board);

}  // namespace vtl
