// The one game in progress: board, turn, players and the flow of a game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/levels.h"
#include "game/display.h"
#include "game/game_record.h"
#include "game/random.h"
#include "game/types.h"

namespace vtl {

// What the game flow needs of the move list.
class MoveRecorder {
 public:
  virtual ~MoveRecorder() = default;
  virtual void AddMove(bool isBlack, std::int32_t x, std::int32_t y) = 0;
  virtual void TruncateRecord(std::int32_t n) = 0;
  // Where the game began when that is not the standard opening.
  virtual const StartPosition* Start() const { return nullptr; }
};

// A move list that keeps nothing, for perft, benchmarks and the GTP front-end.
class NullRecorder : public MoveRecorder {
 public:
  void AddMove(bool, std::int32_t, std::int32_t) override {}
  void TruncateRecord(std::int32_t) override {}
};

// The computer levels from kStrongLevel up think elsewhere: the flow asks for their move and
// waits for ResumeWith, so that the windows stay live.
using ai::kMaxLevel;
using ai::kStrongLevel;

class MoveRequester {
 public:
  virtual ~MoveRequester() = default;
  // A move at once, or nothing when it will come later through Game::ResumeWith.
  virtual std::optional<Move> RequestMove(Side side, int level) = 0;
  // The awaited move is no longer wanted: stop thinking and never deliver it.
  virtual void CancelRequest() = 0;
  // True while the levels below kStrongLevel are asked too, so that their moves can come after
  // a pause; by default they are made at once, without asking.
  virtual bool AsksEveryLevel() const { return false; }
};

class Game {
 public:
  Game(Display& display, MoveRecorder& record, Random& random)
      : played_(own_), display_(display), record_(record), random_(random) {}
  // Keeps the game as placed in `played`, the engine session's game, rather than its own.
  Game(Display& display, MoveRecorder& record, Random& random, GameRecord& played)
      : played_(played), display_(display), record_(record), random_(random) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Board and move rules.
  int CheckMove(int x, int y, Side side, bool apply);
  void SetDisc(int x, int y, CellState state);
  int CountDiscs(CellState state) const;
  bool CanPlace(Side side);

  // Computer player.
  Move ChooseMove(Side side);

  // A disc of `side` on (x, y) as the flow places it and as a row of the list is replayed,
  // legal or not: the lines it brackets turn, and the game record keeps it.
  void PlaceAsRecorded(Side side, int x, int y);
  // The game as placed since the last reset: its cursor stands at the board's position.
  const GameRecord& Played() const { return played_; }
  // The board rebuilt at `cursor` of the game as placed, as a replay rebuilds it; the moves
  // after it stay there to be redone. The computer is left waiting.
  void ShowPlayed(std::size_t cursor);

  // Turn control and game flow.
  void ChangeTurn();
  JudgeResult JudgeBoard();
  void ComputerMove();
  void HumanMove();
  void ResetBoard();
  void StartGame();
  // The computer plays on after a replay, while the side to move is the computer; n counts
  // towards the limit of 64 computer placements.
  void ComputerContinues(int n);

  // Strong levels: while a move is awaited the board takes no clicks.
  void SetRequester(MoveRequester* requester) { requester_ = requester; }
  bool Thinking() const { return pending_ != Pending::None; }
  // Plays the awaited move (kNoMove: the side has none) and goes on where the flow stopped.
  void ResumeWith(Move m);
  // Drops the awaited move; the game stays as it is, with the computer's side to move.
  void CancelThinking();
  // Asks again for the awaited move, from the side to move as it is set now: a person's side
  // waits for a click, a computer's thinks again at its level, and the flow goes on from where
  // it stopped.
  void AskAgain();
  // A side's player was changed. The side whose move is awaited is asked again; for the other
  // side the change counts from its next turn, which may come while this flow goes on.
  void PlayerChanged(Side side);
  // After a game was put on the board without being played (a game opened or pasted): the
  // result box when it is over, whoever is to move. True when it was over.
  bool ShowResultIfOver();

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
  // The cell of the latest placement on the board, kNoMove after a reset.
  Move LastMove = kNoMove;

  // Player configuration; the defaults are the windows' designed state.
  bool BlackIsComputer = false;
  bool WhiteIsComputer = true;
  int BlackLevel = 1;
  int WhiteLevel = 1;

 private:
  // Where the flow stopped to wait for a strong level's move.
  enum class Pending : std::uint8_t { None, Reply, StartFirst, StartBoth, Replay };
  // Makes the computer's placement now, or asks for it and returns false.
  bool TryComputerMove(Pending then, int count);
  void PlaceComputerMove(Move m);
  void ContinueReply(bool moved);
  void AfterStartFirst();
  void ContinueBoth(int done, bool moved);
  void ContinueReplay(int n, bool moved);
  void ShowResult(int black, int white);

  GameRecord own_;  // when no engine session keeps the game
  GameRecord& played_;
  MoveRequester* requester_ = nullptr;
  Pending pending_ = Pending::None;
  int pendingCount_ = 0;
  // Counts player changes, so that a reply can tell whether the person's side changed while
  // the computer thought or a box was open.
  unsigned playerChanges_ = 0;
  unsigned replyChanges_ = 0;
  Display& display_;
  MoveRecorder& record_;
  Random& random_;
};

}  // namespace vtl
