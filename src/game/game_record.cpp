#include "game/game_record.h"

#include <bit>

namespace vtl {

GameRecord::GameRecord() : GameRecord(ai::OpeningPosition(), true) {}

GameRecord::GameRecord(const ai::Position& start, bool blackToMove) {
  Reset(start, blackToMove);
}

void GameRecord::Reset(const ai::Position& start, bool blackToMove) {
  startBlack_ = blackToMove;
  moves_.clear();
  positions_.assign(1, start);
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
  return ai::LegalMoves(Position()) == 0 && !Over() ? !black : black;
}

int GameRecord::BlackDiscs() const {
  const ai::Position& p = Position();
  return std::popcount(BlackToMove() ? p.own : p.opp);
}

int GameRecord::WhiteDiscs() const {
  const ai::Position& p = Position();
  return std::popcount(BlackToMove() ? p.opp : p.own);
}

void GameRecord::Push(int move, const ai::Position& after) {
  moves_.push_back(move);
  positions_.push_back(after);
  ++cursor_;
}

ai::ReplayFault GameRecord::Play(int square) {
  ai::Position p = Position();
  bool black = BlackToMove();
  const bool passed = ai::PassIfForced(p, black);
  const ai::ReplayFault fault = ai::MoveFault(p, square);
  if (fault != ai::ReplayFault::kNone) return fault;
  DropRedo();
  if (passed) Push(ai::kPass, p);
  Push(square, ai::Play(p, square));
  return ai::ReplayFault::kNone;
}

bool GameRecord::Pass() {
  if (ai::LegalMoves(Position()) != 0 || Over()) return false;
  DropRedo();
  Push(ai::kPass, ai::Play(Position(), ai::kPass));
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
  if (passFirst) Push(ai::kPass, p);
  Push(square, ai::Play(p, square));
  return ai::ReplayFault::kNone;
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
  positions_.resize(cursor_ + 1);
}

}  // namespace vtl
