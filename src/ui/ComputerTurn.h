// The computer's side of the game in the windows: it asks the thinking thread for a move or a
// hint, holds a reply back for the pause, shows the busy pointer while a search runs, and hands
// the answer over on the window thread. An answer to anything asked before the latest request or
// cancel is never delivered.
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

#include "ai/review.h"
#include "ai/worker.h"
#include "engine/game.h"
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

 signals:
  // The awaited computer's move (kNoMove: the side has none); the game goes on with it.
  void moveReady(vtl::Move move);
  // A hint came or went.
  void hintChanged();

 private:
  enum class Asked { None, Move, Hint, Review };
  void Search(const ai::Position& position, int level, Asked what);
  void MakeWorker();
  // On the window thread: whether a report of the task that got `ticket` is still awaited.
  bool ReviewAwaited(std::uint64_t ticket) const;
  // On the window thread: the worker's answer to `ticket`.
  void Answered(std::uint64_t ticket, int square);
  void PauseOver();
  void SetBusy(bool on);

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
};

}  // namespace vtl
