// The one game in progress: board, turn, players and the flow of a game.
#pragma once

#include <array>
#include <cstdint>

#include "engine/display.h"
#include "engine/random.h"
#include "engine/types.h"

namespace vtl {

// What the game flow needs of the move list.
class MoveRecorder {
 public:
  virtual ~MoveRecorder() = default;
  virtual void AddMove(bool isBlack, std::int32_t x, std::int32_t y) = 0;
  virtual void TruncateRecord(std::int32_t n) = 0;
};

class Game {
 public:
  Game(Display& display, MoveRecorder& record, Random& random)
      : display_(display), record_(record), random_(random) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Board and move rules.
  int CheckMove(int x, int y, Side side, bool apply);
  void SetDisc(int x, int y, CellState state);
  int CountDiscs(CellState state) const;
  bool CanPlace(Side side);

  // Computer player.
  Move ChooseMove(Side side);

  // Turn control and game flow.
  void ChangeTurn();
  JudgeResult JudgeBoard();
  void ComputerMove();
  void HumanMove();
  void ResetBoard();
  void StartGame();
  bool IsComputer(Side side) const {
    return side == Side::Black ? BlackIsComputer : WhiteIsComputer;
  }

  // Before the first game every cell holds White, so no click is accepted.
  void FillBoard(CellState state) { Board.fill(state); }

  Display& display() { return display_; }
  MoveRecorder& record() { return record_; }

  std::array<CellState, kCells> Board{};
  Side Turn = Side::Black;
  bool Initializing = false;
  int CellX = 0;
  int CellY = 0;

  // Player configuration; the defaults are the windows' designed state.
  bool BlackIsComputer = false;
  bool WhiteIsComputer = true;
  int BlackLevel = 1;
  int WhiteLevel = 1;

 private:
  Display& display_;
  MoveRecorder& record_;
  Random& random_;
};

}  // namespace vtl
