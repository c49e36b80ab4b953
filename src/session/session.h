// The game session: the one game, its history and players, and the work of the thinking thread
// for it, in one object that a front-end drives. Plain C++ with no Qt: the windows adapt it to
// their event loop through SessionHost, and tests drive it with a scripted worker and a queue.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/deepen.h"
#include "analysis/review.h"
#include "engine/engine_session.h"
#include "engine/worker.h"
#include "game/display.h"
#include "game/game.h"
#include "game/random.h"
#include "game/ticket.h"
#include "record/history.h"
#include "record/movelist.h"

namespace vtl {

// The session's time: calls after a delay and a steady clock. The windows' host keeps its own on
// Qt's timers; a test can put in one that it moves on itself.
class SessionClock {
 public:
  virtual ~SessionClock() = default;
  // Runs `call` after `ms` milliseconds, on the thread that asked and only from it.
  virtual void Post(int ms, std::function<void()> call) = 0;
  // Milliseconds of a steady clock.
  virtual std::int64_t Now() = 0;
};

// What the session needs of the program around it: a thread to come back to, a clock, and
// someone to tell what changed.
class SessionHost {
 public:
  virtual ~SessionHost() = default;
  // Runs `call` on the session's thread after `ms` milliseconds. With 0 it may be called from
  // any thread (the thinking thread's reports come this way); with more, only from the
  // session's own.
  virtual void Post(int ms, std::function<void()> call) = 0;
  // Milliseconds of a steady clock.
  virtual std::int64_t Now() = 0;
  // A search that the person waits for began or ended (the computer's move, a hint).
  virtual void BusyChanged(bool /*busy*/) {}
  virtual void HintChanged() {}
  virtual void ValuesChanged() {}
};

// The work of the thinking thread, the most urgent first: a later kind waits while an earlier
// one is wanted, and a running one gives way to an earlier one that comes.
enum class Work { Move, Hint, Review, Values, None };

// A move's value as shown on its cell.
struct CellValue {
  Move cell = kNoMove;
  int value = 0;       // the final disc difference expected after the move
  bool exact = false;  // solved, not estimated
  bool book = false;   // the opening book's
  bool best = false;   // no value shown is higher
  friend bool operator==(const CellValue&, const CellValue&) = default;
};

// Move values and the ticket of the position they were found for: they show only there. `line`
// is the line the search expects from it, best move first.
struct ValuesMark {
  std::vector<CellValue> values;
  PositionTicket ticket;
  std::vector<Move> line;
};

class Session final : public MoveRequester, private Display {
 public:
  using WorkerFactory = ai::WorkerFactory;

  // The searches behind the move values and the review, run on the thinking thread; tests put
  // in scripted ones.
  struct Analyses {
    std::function<void(ai::Searcher&, const ai::Position&, const std::atomic<bool>& stop, int first,
                       const ai::RoundReport&)>
        values;
    // The game's moves from `start`, Black to move there when `black`.
    std::function<std::optional<std::vector<ai::ReviewedMove>>(
        ai::Searcher&, const ai::Position& start, bool black, const std::vector<int>& moves,
        const ai::ReviewProgress&, const std::atomic<bool>* stop)>
        review;
    // The opening book of the moves, the hint and the two above; none plays without one.
    std::function<const ai::book::Book*()> book;
  };

  static constexpr int kPauseMs = 400;
  static constexpr int kHintMs = 1500;

  // The game shows itself on `display` through the session, which follows every change of
  // position. Without a factory the real worker is used; either is made at the first search.
  Session(Display& display, MoveList& moves, Random& random, SessionHost& host,
          WorkerFactory factory = {}, Analyses analyses = {});
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Game& game() { return game_; }
  const Game& game() const { return game_; }
  MoveList& moves() { return moves_; }

  // A new game from the opening position.
  void Start();
  // A new game from a set-up start (none: the opening position), with an empty list that
  // keeps that start for replay, undo, saving and review; the computer plays on when it is to
  // move. The position should leave a move for one side at least.
  void StartFromPosition(std::optional<StartPosition> start);
  // The game rebuilt up to the list's chosen row; the computer plays on when it is to move.
  void RePlay();
  // A new game whose first placements are `squares` (a1 = 0 ... h8 = 63), put into the list as
  // if played and chosen there, so that undo, replay and saving treat them as any moves; the
  // computer plays on when it is to move. Throws std::invalid_argument, changing nothing, when
  // they are not a legal game from the start.
  void StartFrom(const std::vector<int>& squares);
  // The game rebuilt up to the list's chosen row and only shown there (a game opened or
  // pasted): no computer plays on until the player goes on; a game that is over says so.
  void ShowListedGame();
  // The list holds another game now (a load, a paste): the old game's thinking stops.
  void ListReplaced();
  // Undo and redo over the move list, the computer left waiting.
  bool Undo();
  bool Redo();
  bool CanRedo() const { return history_.CanRedo(game_, moves_); }

  // The text that keeps the game and its players for the next run; empty when there is
  // nothing to keep.
  std::string KeptGameText() const;

  // The options the session acts on.
  void SetPause(bool on) { pause_ = on; }
  // The values' search runs for either: the move values, or the best line it finds.
  void SetMoveValues(bool on);
  void SetBestLine(bool on);

  // Levels 4 and 5 think on the worker; with the pause on, every level's move comes no earlier
  // than kPauseMs after the request.
  std::optional<Move> RequestMove(Side side, int level) override;
  void CancelRequest() override;
  bool AsksEveryLevel() const override { return pause_; }

  // A change of the players: the awaited move is asked again for its side as it now is, and a
  // change of the other side leaves it alone.
  void PlayersChanged(Side changed);

  // The strongest level's move for the person to move, shown for kHintMs. With the move values
  // on, it is their best move, so that the two always agree.
  void RequestHint();
  // A hint being searched for or on show goes.
  void DropHint();
  bool HintSearching() const { return hintWanted_; }
  Move Hint() const { return hint_; }
  const PositionTicket& HintTicket() const { return hintTicket_; }

  // The review of a game. The callbacks come on the session's thread, never after
  // CancelReview or a newer review; `done` gets the review, `failed` the failure's message.
  struct ReviewReport {
    std::function<void(int reviewed, int total)> progress;
    std::function<void(const std::vector<ai::ReviewedMove>& review)> done;
    std::function<void(const Message& failure)> failed;
  };
  // The moves are played from `start` (none: the opening position).
  void RequestReview(std::vector<int> moves, ReviewReport report,
                     std::optional<StartPosition> start = std::nullopt);
  void CancelReview();
  bool Reviewing() const { return review_ != nullptr; }

  // Brings the move values in line with the game: a change of position, of players or of the
  // option drops what was found; the new position's values start once the position settles.
  void FollowValues();
  const ValuesMark& Values() const { return values_; }
  // No deeper round of the values follows.
  bool ValuesDone() const { return valuesDone_; }

  // What the thread works on now.
  Work Running() const { return running_; }

  // Stops everything and lets the thinking thread go; nothing is delivered after it.
  void Shutdown();

 private:
  // Display, forwarded: every change of position passes here.
  void ShowDisc(int x, int y, CellState state) override;
  void ColorDisc(int x, int y, CellState state) override;
  void HideDisc(int x, int y) override;
  void SetTurnIndicator(Side side) override;
  void SetCounters(int black, int white, int empty) override;
  void SetFrameBrush(Color colour) override;
  void Tell(const GameEvent& event) override;
  void ShowRecordAtStart() override;

  struct AwaitedMove {
    Side side;
    int level;
    std::int64_t askedAt;
    bool search;                // levels 4 and 5; the others are chosen when the pause ends
    std::optional<Move> found;  // kept until the pause ends
  };
  struct Review {
    std::vector<int> moves;
    std::optional<StartPosition> start;
    ReviewReport report;
  };

  // While the values' search runs, a hint waits for a round this many plies deep at least (or
  // for their last): level 5's own search goes about as deep in its time.
  static constexpr int kHintDepth = 10;

  // The real searches behind the analyses a test does not script.
  static Analyses WithDefaults(Analyses analyses);
  // Posts to the session's thread; dropped once the session is gone.
  void Later(int ms, std::function<void()> call);
  Work Wanted();
  // Puts the thread on the most urgent work wanted, stopping what it did.
  void Schedule();
  void Start(Work work);
  void Answered(std::uint64_t ticket, int square);
  void PauseOver(std::uint64_t generation);
  void Deliver();
  void ShowHint(Move move);
  bool ValuesWanted();
  void ForgetValues();
  void ValuesArrived(std::uint64_t ticket, const ai::RoundValues& round);
  void TaskEnded(std::uint64_t ticket);
  void SetBusy(bool on);

  Display& display_;
  MoveList& moves_;
  SessionHost& host_;
  Analyses analyses_;
  // The game as placed, the worker, the levels' limits, the book and its draws from the
  // program's generator; made before the flow, which keeps its placements in its game.
  ai::EngineSession engine_;
  Game game_;
  History history_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool pause_ = false;
  bool valuesOn_ = false;
  bool lineOn_ = false;
  // The values' search is wanted for one of its uses.
  bool Analysing() const { return valuesOn_ || lineOn_; }
  bool busy_ = false;

  Work running_ = Work::None;
  std::uint64_t ticket_ = 0;  // of the running work; answers to any other are stale

  std::optional<AwaitedMove> move_;
  std::uint64_t pauses_ = 0;  // the pause under way is the one of this number

  bool hintWanted_ = false;
  Move hint_ = kNoMove;
  PositionTicket hintTicket_;  // of the position the hint is for
  std::uint64_t hints_ = 0;    // the hint on show is the one of this number

  std::unique_ptr<Review> review_;

  ValuesMark values_;       // their cells are empty until the first round comes
  bool following_ = false;  // values_ names the position being valued
  bool settled_ = false;    // and it has not changed since the thread last came back
  int valuesRound_ = -1;    // the last round shown
  int valuesDepth_ = 0;     // and its depth
  bool valuesDone_ = false;
};

}  // namespace vtl
