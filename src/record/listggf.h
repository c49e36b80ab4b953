// The move list's game as a GGF game, and a GGF game as the list holds it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "record/ggf.h"
#include "record/movelist.h"

namespace vtl {

// The list's game (rows checked as ListGame checks them, which throws TranscriptError naming
// the first bad row) from its own start, with the result once the game is over: Black's
// discs less White's, the empty squares going to the winner.
ggf::Game GgfOfList(const MoveList& list, std::string black, std::string white, std::string date);

// What the list holds of a GGF game: its start (none: the opening position) and its
// placements numbered from 1, the passes leaving no row.
struct ListedGame {
  std::optional<StartPosition> start;
  std::vector<MoveRow> rows;
};
ListedGame ListOfGgf(const ggf::Game& game);

}  // namespace vtl
