// The comfort options. They live apart from "Vtl.ini", whose ten lines stay as they are, in the
// desktop's configuration folder (~/.config/vantoli/vantoli.conf). Every option is off until the
// user turns it on, and nothing is written until then.
#pragma once

namespace vtl {

struct Preferences {
  bool legalMoves = false;  // a mark on every cell where the person to move may place
  bool lastMove = false;    // a mark on the disc placed last
  bool pause = false;       // the computer's reply comes after a short pause
  bool english = false;     // English texts instead of Japanese

  // a-h and 1-8 along the board's edges
  bool coordinates = false;
  // the record window scrolls to each new row
  bool followNewest = false;
  // an unfinished game is kept at exit and rebuilt at the next start
  bool resumeGame = false;
  bool moveValues = false;  // every legal move's value for the person to move
};

Preferences LoadPreferences();
void SavePreferences(const Preferences& preferences);

}  // namespace vtl
