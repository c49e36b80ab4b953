/*
 * Keeps a game as parallel lists of moves, sides and boards with a cursor into them, so undo and
 * redo only shift an index and no disc has to be turned back. Boards are stored with Black's discs
 * as `own` and turned to the mover's view when read. The playing methods settle whether the move
 * can stand, then call DropRedo, then append through Push.
 */
#include "game/game_record.h"

#include <bit>

#include "rules/bitboard.h"

namespace vtl {

GameRecord::GameRecord() : GameRecord(ai::OpeningPosition(), true) {}

GameRecord::GameRecord(const ai::Position& start, bool blackToMove) {
  Reset(start, blackToMove);
}

void GameRecord::Reset(const ai::Position& start, bool blackToMove) {
  startBlack_ = blackToMove;
  moves_.clear();
  blacks_.clear();
  // One board with no moves: boards_ stays one longer than moves_, so boards_[cursor_] exists even
  // at the end.
  boards_.assign(1, View(start, blackToMove));
  cursor_ = 0;
}

std::vector<int> GameRecord::Squares() const {
  std::vector<int> squares;
  for (const int move : Moves())
    if (move != ai::kPass) squares.push_back(move);
  return squares;
}

bool GameRecord::MoverIsBlack() const {
  const bool black = BlackToMove();
  // A side without a placement gives way to the other, unless the game is over and neither can
  // place.
  return ai::LegalMoves(Position()) == 0 && !Over() ? !black : black;
}

int GameRecord::BlackDiscs() const {
  return std::popcount(boards_[cursor_].own);
}

int GameRecord::WhiteDiscs() const {
  return std::popcount(boards_[cursor_].opp);
}

// Needs the cursor at the end, hence DropRedo first; otherwise ++cursor_ would not land on the
// board just added.
void GameRecord::Push(int move, bool black, const ai::Position& after) {
  moves_.push_back(move);
  blacks_.push_back(black ? 1 : 0);
  boards_.push_back(View(after, !black));
  ++cursor_;
}

ai::ReplayFault GameRecord::Play(int square) {
  ai::Position p = Position();
  bool black = BlackToMove();
  const bool passed = ai::PassIfForced(p, black);
  const ai::ReplayFault fault = ai::MoveFault(p, square);
  // Returning before DropRedo keeps the redo moves when the square is refused.
  if (fault != ai::ReplayFault::kNone) return fault;
  DropRedo();
  // PassIfForced has already switched `black` to the side that places, so the pass belongs to
  // `!black`.
  if (passed) Push(ai::kPass, !black, p);
  Push(square, black, ai::Play(p, square));
  return ai::ReplayFault::kNone;
}

bool GameRecord::Pass() {
  const ai::Position p = Position();
  if (ai::LegalMoves(p) != 0 || Over()) return false;
  DropRedo();
  Push(ai::kPass, BlackToMove(), ai::Play(p, ai::kPass));
  return true;
}

ai::ReplayFault GameRecord::PlayFor(bool black, int square) {
  const ai::Position before = Position();
  const bool passFirst = black != BlackToMove();
  const ai::Position p = passFirst ? ai::Play(before, ai::kPass) : before;
  if (square == ai::kPass) {
    if (ai::LegalMoves(p) != 0) return ai::ReplayFault::kIllegal;
  } else if (const ai::ReplayFault fault = ai::MoveFault(p, square);
             fault != ai::ReplayFault::kNone) {
    return fault;
  }
  DropRedo();
  if (passFirst) Push(ai::kPass, !black, p);
  Push(square, black, ai::Play(p, square));
  return ai::ReplayFault::kNone;
}

bool GameRecord::Place(bool black, int square) {
  if (square < 0 || square > 63) return false;
  // When Play refuses the square it has changed nothing, so the forced placement below starts from
  // the same board.
  if (black == MoverIsBlack() && Play(square) == ai::ReplayFault::kNone) return true;
  const ai::Position board = boards_[cursor_];
  const std::uint64_t own = black ? board.own : board.opp;
  const std::uint64_t opp = black ? board.opp : board.own;
  const std::uint64_t turned = ai::bb::Flips(own, opp, square) | ai::bb::Bit(square);
  DropRedo();
  // The new disc is in `turned`, so a taken square changes hands; the opponent comes first because
  // Push expects the next side's view.
  Push(square, black, ai::Position{opp & ~turned, own | turned});
  return true;
}

bool GameRecord::Undo() {
  if (cursor_ == 0) return false;
  --cursor_;
  return true;
}

bool GameRecord::Redo() {
  if (cursor_ == moves_.size()) return false;
  ++cursor_;
  return true;
}

void GameRecord::SetCursor(std::size_t cursor) {
  cursor_ = cursor < moves_.size() ? cursor : moves_.size();
}

void GameRecord::DropRedo() {
  moves_.resize(cursor_);
  blacks_.resize(cursor_);
  boards_.resize(cursor_ + 1);
}

}  // namespace vtl
