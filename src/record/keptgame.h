// An unfinished game kept between runs: the players and the moves as a standard transcript,
// read back through the transcript reader, so that a kept game obeys the same rules as a paste.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record/movelist.h"

namespace vtl {

struct KeptGame {
  // As in Vtl.ini: 1 to 5 for the computer at that level, 0 for a person.
  int black = 0;
  int white = 0;
  std::vector<MoveRow> rows;  // as ParseTranscript gives them, never empty
};

// The text that keeps the list's game, or the empty text when there is nothing to keep: no
// move, a finished game, or rows that are not a game from the start (a loaded record file).
std::string FormatKeptGame(const MoveList& list, int black, int white);

// Error when the text is not a kept game, or its moves are not an unfinished legal game.
KeptGame ParseKeptGame(std::string_view text);

}  // namespace vtl
