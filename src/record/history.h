// Undo and redo over the move list: which rows a step takes back, and the rows that a redo
// plays again until the list changes some other way.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/game.h"
#include "record/movelist.h"

namespace vtl {

// The first row that an undo takes back, 0 when there is nothing to take back. With one person,
// that person's last move and the computer's replies after it, so that the person is to move
// again; between two persons, the last move; between two computers, nothing.
int FirstRowToUndo(const MoveList& list, bool blackIsComputer, bool whiteIsComputer);

class History {
 public:
  // Takes back the rows that FirstRowToUndo gives through the replay's rebuild, with the
  // computer stopped and left waiting. False, changing nothing, when there is nothing to undo.
  bool Undo(Game& game, MoveList& list);
  // Puts the rows of the latest undo back and rebuilds the board at their end; the computer
  // goes on when it is to move. False, changing nothing, when there is nothing to redo, or
  // when the list changed since the last undo or redo.
  bool Redo(Game& game, MoveList& list);
  bool CanRedo(const MoveList& list) const {
    return !undone_.empty() && list.Revision() == revision_;
  }

 private:
  std::vector<std::vector<MoveList::Row>> undone_;  // the latest undo last
  std::uint64_t revision_ = 0;                      // the list as the latest step left it
};

}  // namespace vtl
