// Rebuilds the game up to the row chosen in the move list and lets the computer go on.
#pragma once

#include <string_view>

#include "game/game.h"
#include "record/movelist.h"

namespace vtl {

// Plays rows 1 to the chosen row as they stand (not judged, not recorded again), cuts the
// list after that row, gives the turn to the side the rules give, shows the counters, and
// lets the computer continue when it is to move.
//
// Throws Error for a row whose x or y is not a decimal integer ("'%s' は整数ではありません")
// or lies off the board (kOffBoardMessage: the row, then x and y). The rows before it stay
// replayed, the turn and the counters show that position, and the computer does not move.
inline constexpr std::string_view kOffBoardMessage = "%d 行目の位置 (%d, %d) は盤の外です";

void RePlayRecord(Game& game, MoveList& list);

// The same rebuild up to the given row, which the computer does not continue from.
void RebuildRecord(Game& game, MoveList& list, std::int32_t rows);

// The board rebuilt at `cursor` of the game as placed (Game::Played), the list cut to the
// placements before it; the moves after it stay in the game to be redone.
void RebuildPlayed(Game& game, MoveList& list, std::size_t cursor);

}  // namespace vtl
