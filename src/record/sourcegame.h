// The move list's game written as GGF, and a GGF game read into the list, with what the file
// said of it kept: a server's game saved again is still the game that its players played.
#pragma once

#include <string>

#include "record/ggf.h"
#include "record/movelist.h"

namespace vtl {

// The list's game to write (rows checked as ListGame checks them, which throws TranscriptError).
// A game of our own (no source) is GgfOfList's with these players and date. A game read from
// a file keeps its players, place, date, type, komi and other tags, and each move's
// evaluation and time up to the first placement the player changed; its result stays only
// while its placements are all there unchanged, and a game over without one (changed, or
// read without RE) gets the board's result, less the komi (KM) of a komi game.
ggf::Game GgfToWrite(const MoveList& list, std::string black, std::string white, std::string date);

}  // namespace vtl
