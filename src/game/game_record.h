// A game as it was played: where it began, its moves with every pass in them (so that the sides
// alternate, as game files and the protocols count them, unless a record placed a disc out of
// turn), and a cursor that undo and redo move along them. The windows, the readers of game files,
// the review and the protocol front-ends all keep their game here and play it through
// ai::PassIfForced and ai::MoveFault.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "rules/rules.h"

namespace vtl {

class GameRecord {
 public:
  // The standard opening, Black to move.
  GameRecord();
  GameRecord(const ai::Position& start, bool blackToMove);

  // A new game from `start`: every move goes.
  void Reset(const ai::Position& start, bool blackToMove);
  void Reset() { Reset(ai::OpeningPosition(), true); }

  ai::Position Start() const { return View(boards_.front(), startBlack_); }
  bool StartBlack() const { return startBlack_; }

  // The moves up to the cursor, passes as ai::kPass.
  std::span<const int> Moves() const { return {moves_.data(), cursor_}; }
  // Any move, redo's included (i < Length()).
  int MoveAt(std::size_t i) const { return moves_[i]; }
  // The squares placed up to the cursor, without the passes.
  std::vector<int> Squares() const;
  // The moves up to the cursor, and all of them, redo's included.
  std::size_t Cursor() const { return cursor_; }
  std::size_t Length() const { return moves_.size(); }
  // Whether the move at index `i` (i < Length()) is Black's.
  bool BlackMoves(std::size_t i) const { return blacks_[i] != 0; }

  // The position at the cursor, from the side to move's view, and that side. It may have to
  // pass: Mover() is the side that places next.
  ai::Position Position() const { return View(boards_[cursor_], BlackToMove()); }
  bool BlackToMove() const { return cursor_ == 0 ? startBlack_ : !BlackMoves(cursor_ - 1); }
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
  // A disc of `black` on `square` as a row of a move list stands, legal or not: played as
  // Play plays it when it is the legal move of the side that places next, and otherwise put
  // down where it says, taken or not, turning the lines it brackets. Off the board it is
  // refused.
  bool Place(bool black, int square);

  // The cursor one move back or forward; false at either end.
  bool Undo();
  bool Redo();
  // The cursor to any move from 0 to Length().
  void SetCursor(std::size_t cursor);
  // The moves after the cursor go, so that there is nothing to redo.
  void DropRedo();

 private:
  // A position from the side to move's view and the board with Black's discs as `own`: the
  // same turn both ways.
  static ai::Position View(const ai::Position& p, bool black) {
    return black ? p : ai::Position{p.opp, p.own};
  }
  // `after` is seen from the side to move after `move`, the other side's.
  void Push(int move, bool black, const ai::Position& after);

  bool startBlack_ = true;
  std::vector<int> moves_;
  std::vector<char> blacks_;  // of each move's side
  // boards_[i] is the board before moves_[i]; the last follows every move.
  std::vector<ai::Position> boards_;
  std::size_t cursor_ = 0;
};

}  // namespace vtl
