// A game as it was played: where it began, its moves with every pass in them (so that the sides
// alternate, as game files and the protocols count them), and a cursor that undo and redo move
// along them. The windows, the readers of game files, the review and the protocol front-ends
// all keep their game here and play it through ai::PassIfForced and ai::MoveFault.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "ai/rules.h"

namespace vtl {

class GameRecord {
 public:
  // The standard opening, Black to move.
  GameRecord();
  GameRecord(const ai::Position& start, bool blackToMove);

  // A new game from `start`: every move goes.
  void Reset(const ai::Position& start, bool blackToMove);
  void Reset() { Reset(ai::OpeningPosition(), true); }

  const ai::Position& Start() const { return positions_.front(); }
  bool StartBlack() const { return startBlack_; }

  // The moves up to the cursor, passes as ai::kPass.
  std::span<const int> Moves() const { return {moves_.data(), cursor_}; }
  // The squares placed up to the cursor, without the passes.
  std::vector<int> Squares() const;
  // The moves up to the cursor, and all of them, redo's included.
  std::size_t Cursor() const { return cursor_; }
  std::size_t Length() const { return moves_.size(); }
  // Whether the move at index `i` (i < Length()) is Black's.
  bool BlackMoves(std::size_t i) const { return (i % 2 == 0) == startBlack_; }

  // The position at the cursor, from the side to move's view, and that side. It may have to
  // pass: Mover() is the side that places next.
  const ai::Position& Position() const { return positions_[cursor_]; }
  bool BlackToMove() const { return BlackMoves(cursor_); }
  bool MoverIsBlack() const;
  bool Over() const { return ai::GameOver(Position()); }
  // Discs of each side at the cursor.
  int BlackDiscs() const;
  int WhiteDiscs() const;

  // Plays `square` for the side to move, which passes first when it has no placement (the
  // pass goes into the moves). The moves after the cursor go. On a fault nothing changes.
  ai::ReplayFault Play(int square);
  // A pass by the side to move: only when it has no placement and the game is not over.
  bool Pass();
  // `square` (or ai::kPass) for a named side, as a protocol that names it asks: when the other
  // side is to move, that side passes first, whether it must or not. On a fault nothing changes.
  ai::ReplayFault PlayFor(bool black, int square);

  // The cursor one move back or forward; false at either end.
  bool Undo();
  bool Redo();
  // The cursor to any move from 0 to Length().
  void SetCursor(std::size_t cursor);
  // The moves after the cursor go, so that there is nothing to redo.
  void DropRedo();

 private:
  void Push(int move, const ai::Position& after);

  bool startBlack_ = true;
  std::vector<int> moves_;
  // positions_[i] is the position before moves_[i]; the last follows every move.
  std::vector<ai::Position> positions_;
  std::size_t cursor_ = 0;
};

}  // namespace vtl
