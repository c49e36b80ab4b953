// Undo and redo over the game as placed (Game::Played): which moves a step takes back, and the
// moves that a redo plays again until the game or the list changes some other way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "record/movelist.h"

namespace vtl {

// The placement (counted from 1, passes not counted) that an undo takes back first, 0 when
// there is nothing to take back. With one person, that person's last move and the computer's
// replies after it, so that the person is to move again; between two persons, the last move;
// between two computers, nothing.
int FirstRowToUndo(const GameRecord& played, bool blackIsComputer, bool whiteIsComputer);

class History {
 public:
  // Takes back the moves that FirstRowToUndo gives, with the computer stopped and left
  // waiting, and cuts the list to the moves before them. False, changing nothing, when there
  // is nothing to undo.
  bool Undo(Game& game, MoveList& list);
  // Plays the moves of the latest undo again and puts their rows back; the computer goes on
  // when it is to move. False, changing nothing, when there is nothing to redo, or when the
  // game or the list changed since the last undo or redo.
  bool Redo(Game& game, MoveList& list);
  bool CanRedo(const Game& game, const MoveList& list) const;

 private:
  std::vector<std::size_t> redoTo_;  // the game's cursor before each undo, the latest last
  std::uint64_t revision_ = 0;       // the list as the latest step left it
};

}  // namespace vtl
