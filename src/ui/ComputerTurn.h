// The computer's side of the game in the windows: it asks the thinking thread for a move or a
// hint, holds a reply back for the pause, shows the busy pointer while a search runs, and hands
// the answer over on the window thread. An answer to anything asked before the latest request or
// cancel is never delivered. While the thread is free on a person's turn it works out the move
// values, a hint or the computer's move taking it over.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/analysis.h"
#include "ai/review.h"
#include "ai/worker.h"
#include "engine/game.h"
#include "ui/Marks.h"
#include "ui/Preferences.h"

class QTimer;

namespace vtl {

class ComputerTurn : public QObject, public MoveRequester {
  Q_OBJECT
 public:
  using WorkerFactory =
      std::function<std::unique_ptr<ai::ThinkingWorker>(ai::ThinkingWorker::Done done)>;

  static constexpr int kPauseMs = 400;
  static constexpr int kHintMs = 1500;

  // Without a factory the real worker is used; either is made at the first search.
  ComputerTurn(Game& game, const Preferences& prefs, WorkerFactory factory = {},
               QObject* parent = nullptr);
  ~ComputerTurn() override;

  // Levels 4 and 5 think on the worker; with the pause on, every level's move comes no earlier
  // than kPauseMs after the request.
  std::optional<Move> RequestMove(Side side, int level) override;
  void CancelRequest() override { Cancel(); }
  bool AsksEveryLevel() const override { return prefs_.pause; }

  // The one way to stop: nothing asked for so far, move or hint, is delivered.
  void Cancel();

  // Asks the strongest level for the person's move, to mark it for kHintMs.
  void RequestHint();
  // A hint being searched for or on show goes; an awaited computer's move stays.
  void DropHint();
  bool HintSearching() const { return asked_ == Asked::Hint; }

  // The review of a game on the thinking thread, in place of anything asked for before. Both
  // callbacks come on the window thread, never after Cancel or a newer request; `done` gets
  // the review, or the text of a failure.
  struct ReviewReport {
    std::function<void(int reviewed, int total)> progress;
    std::function<void(const std::vector<ai::ReviewedMove>& review)> done;
    std::function<void(const std::string& failure)> failed;
  };
  void RequestReview(std::vector<int> moves, ReviewReport report);
  // The hint on show (kNoMove when none) and the board it was found for.
  Move Hint() const { return hint_; }
  const std::array<CellState, kCells>& HintBoard() const { return hintBoard_; }

  // Brings the move values in line with the game and the option: a change of position, of
  // players or of the option stops their search at once and drops what it found; the new
  // position's values start once the event loop runs again. Call after any such change.
  void FollowValues();
  // The values found so far, and the position they are for.
  const ValuesMark& Values() const { return values_; }

 signals:
  // The awaited computer's move (kNoMove: the side has none); the game goes on with it.
  void moveReady(vtl::Move move);
  // A hint came or went.
  void hintChanged();
  // A deeper round of move values came.
  void valuesChanged();

 private:
  enum class Asked { None, Move, Hint, Review };
  void Search(const ai::Position& position, int level, Asked what);
  // On the window thread: whether a report of the task that got `ticket` is still awaited.
  bool ReviewAwaited(std::uint64_t ticket) const;
  // On the window thread: the worker's answer to `ticket`.
  void Answered(std::uint64_t ticket, int square);
  void PauseOver();
  void SetBusy(bool on);
  ai::ThinkingWorker& Worker();
  bool ValuesWanted();
  // Stops the values' search and forgets the position they were for.
  void ForgetValues();
  // Asks the thread for the rounds after the last one shown, when nothing else needs it.
  void StartValues();
  void ValuesArrived(std::uint64_t ticket, int round, const std::vector<ai::MoveValue>& values);

  Game& game_;
  const Preferences& prefs_;
  WorkerFactory factory_;
  std::unique_ptr<ai::ThinkingWorker> worker_;
  Asked asked_ = Asked::None;
  std::uint64_t ticket_ = 0;  // the search whose answer is awaited; 0: none
  bool busy_ = false;
  QElapsedTimer since_;  // since the awaited move was asked for
  QTimer* pauseTimer_;
  std::optional<Move> held_;  // a found move kept until the pause ends; none: choose then
  Move hint_ = kNoMove;
  std::array<CellState, kCells> hintBoard_{};
  QTimer* hintTimer_;
  ReviewReport review_;
  ValuesMark values_;               // their cells are empty until the first round comes
  bool following_ = false;          // values_ names the position being valued
  std::uint64_t valuesTicket_ = 0;  // the values' search on the thread; 0: none
  int valuesRound_ = -1;            // the last round shown
  bool valuesDone_ = false;         // no deeper round follows
  QTimer* valuesTimer_;             // starts the values once the position has settled
};

}  // namespace vtl
