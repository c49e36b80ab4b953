#include "ui/ComputerTurn.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "ai/deepen.h"
#include "ai/notation.h"
#include "platform/platform.h"

namespace vtl {

ComputerTurn::ComputerTurn(Game& game, const Preferences& prefs, WorkerFactory factory,
                           QObject* parent)
    : QObject(parent),
      game_(game),
      prefs_(prefs),
      factory_(std::move(factory)),
      pauseTimer_(new QTimer(this)),
      hintTimer_(new QTimer(this)),
      valuesTimer_(new QTimer(this)) {
  if (!factory_)
    factory_ = [](ai::ThinkingWorker::Done done) {
      return std::make_unique<ai::Worker>(std::move(done));
    };
  pauseTimer_->setSingleShot(true);
  connect(pauseTimer_, &QTimer::timeout, this, [this] { Guarded([this] { PauseOver(); }); });
  hintTimer_->setSingleShot(true);
  connect(hintTimer_, &QTimer::timeout, this, [this] {
    hint_ = kNoMove;
    emit hintChanged();
  });
  valuesTimer_->setSingleShot(true);
  connect(valuesTimer_, &QTimer::timeout, this, [this] { Guarded([this] { StartValues(); }); });
}

ComputerTurn::~ComputerTurn() {
  Cancel();
  worker_.reset();  // its last answer, if any, is posted to this object and dropped with it
}

std::optional<Move> ComputerTurn::RequestMove(Side side, int level) {
  since_.start();
  if (level >= kStrongLevel) {
    Search(ai::PositionOfBoard(game_.Board, side), level, Asked::Move);
    return std::nullopt;
  }
  // A pause alone: the move is chosen when it is played, as it would have been at once.
  Cancel();
  asked_ = Asked::Move;
  pauseTimer_->start(kPauseMs);
  return std::nullopt;
}

void ComputerTurn::Cancel() {
  asked_ = Asked::None;
  ticket_ = 0;
  held_.reset();
  pauseTimer_->stop();
  if (worker_) worker_->Cancel();
  valuesTicket_ = 0;  // stopped with the rest; the values come back if still wanted
  valuesTimer_->start(0);
  SetBusy(false);
}

void ComputerTurn::RequestHint() {
  if (game_.Thinking() || HintSearching() || game_.IsComputer(game_.Turn)) return;
  if (!game_.CanPlace(game_.Turn)) return;  // over, or no game yet
  DropHint();
  hintBoard_ = game_.Board;
  Search(ai::PositionOfBoard(game_.Board, game_.Turn), kMaxLevel, Asked::Hint);
}

void ComputerTurn::DropHint() {
  if (HintSearching()) Cancel();
  if (hint_ != kNoMove) {
    hint_ = kNoMove;
    hintTimer_->stop();
    emit hintChanged();
  }
}

void ComputerTurn::Search(const ai::Position& position, int level, Asked what) {
  pauseTimer_->stop();
  held_.reset();
  // A new search stops the one under way, a hint's and the values' included.
  ticket_ = Worker().Start(position, ai::LevelLimits(level));
  valuesTicket_ = 0;
  asked_ = what;
  SetBusy(true);
}

void ComputerTurn::RequestReview(std::vector<int> moves, ReviewReport report) {
  Cancel();
  // The reports are posted to this object, which outlives the thread; the task's own ticket is
  // known only once StartTask returns, and is read on the window thread alone.
  auto mine = std::make_shared<std::uint64_t>(0);
  const auto post = [this, mine](std::function<void(const ReviewReport&)> call, bool last) {
    QMetaObject::invokeMethod(
        this,
        [this, mine, call = std::move(call), last] {
          if (!ReviewAwaited(*mine)) return;
          // Kept past the reset: the call may well ask for something new.
          const ReviewReport report = review_;
          if (last) {
            asked_ = Asked::None;
            ticket_ = 0;
            valuesTimer_->start(0);  // the values, if on, had to wait for the thread
          }
          call(report);
        },
        Qt::QueuedConnection);
  };
  const auto task = [post, moves = std::move(moves)](ai::Searcher& searcher,
                                                     const std::atomic<bool>& stop) {
    std::optional<std::vector<ai::ReviewedMove>> result;
    std::string failure;
    try {
      result = ai::ReviewGame(
          searcher, moves,
          [&](int reviewed, int total) {
            post([=](const ReviewReport& r) { r.progress(reviewed, total); }, false);
            return true;
          },
          &stop);
    } catch (const std::exception& e) {
      failure = e.what();  // nothing may leave the thinking thread
    }
    if (!result && failure.empty()) return;  // stopped
    post(
        [result = std::move(result), failure](const ReviewReport& r) {
          if (result)
            r.done(*result);
          else
            r.failed(failure);
        },
        true);
  };
  review_ = std::move(report);
  ticket_ = *mine = Worker().StartTask(task);
  asked_ = Asked::Review;
}

bool ComputerTurn::ReviewAwaited(std::uint64_t ticket) const {
  return asked_ == Asked::Review && ticket != 0 && ticket == ticket_;
}

void ComputerTurn::Answered(std::uint64_t ticket, int square) {
  if (ticket_ == 0 || ticket != ticket_) return;  // asked before a Start, replay or change
  ticket_ = 0;
  SetBusy(false);
  const Move m =
      square == ai::kPass ? kNoMove : Move{ai::CellXOfSquare(square), ai::CellYOfSquare(square)};
  if (asked_ == Asked::Hint) {
    asked_ = Asked::None;
    valuesTimer_->start(0);  // the thread is free again
    if (m == kNoMove || game_.Board != hintBoard_ || game_.Thinking()) return;
    hint_ = m;
    hintTimer_->start(kHintMs);
    emit hintChanged();
    return;
  }
  const qint64 wait = prefs_.pause ? kPauseMs - since_.elapsed() : 0;
  if (wait > 0) {
    held_ = m;
    pauseTimer_->start(static_cast<int>(wait));
    return;
  }
  asked_ = Asked::None;
  emit moveReady(m);
}

void ComputerTurn::PauseOver() {
  asked_ = Asked::None;
  const Move m = held_ ? *std::exchange(held_, std::nullopt) : game_.ChooseMove(game_.Turn);
  emit moveReady(m);
}

ai::ThinkingWorker& ComputerTurn::Worker() {
  if (!worker_)
    worker_ = factory_([this](std::uint64_t ticket, const ai::Result& result) {
      QMetaObject::invokeMethod(
          this, [this, ticket, square = result.move] { Answered(ticket, square); },
          Qt::QueuedConnection);
    });
  return *worker_;
}

bool ComputerTurn::ValuesWanted() {
  return prefs_.moveValues && !game_.Thinking() && !game_.IsComputer(game_.Turn) &&
         game_.CanPlace(game_.Turn);
}

void ComputerTurn::FollowValues() {
  if (!ValuesWanted()) {
    ForgetValues();
    return;
  }
  if (following_ && values_.board == game_.Board && values_.side == game_.Turn) return;
  ForgetValues();
  following_ = true;
  values_.board = game_.Board;
  values_.side = game_.Turn;
  // A move or a replay changes the board cell by cell: start once it has settled.
  valuesTimer_->start(0);
}

void ComputerTurn::ForgetValues() {
  valuesTimer_->stop();
  // Only when the values' search is the thread's latest request: a cancel would stop a hint too.
  if (valuesTicket_ != 0 && asked_ == Asked::None && worker_) worker_->Cancel();
  valuesTicket_ = 0;
  values_ = {};
  following_ = false;
  valuesRound_ = -1;
  valuesDone_ = false;
}

void ComputerTurn::StartValues() {
  if (!following_ || valuesTicket_ != 0 || valuesDone_ || asked_ != Asked::None) return;
  if (!ValuesWanted() || values_.board != game_.Board || values_.side != game_.Turn) return;
  // Set on this thread once StartTask returns, and read here when a round comes: the rounds
  // are posted, so none is read before.
  auto ticket = std::make_shared<std::uint64_t>(0);
  const ai::Position position = ai::PositionOfBoard(values_.board, values_.side);
  *ticket = Worker().StartTask([this, ticket, position, first = valuesRound_ + 1](
                                   ai::Searcher& searcher, const std::atomic<bool>& stop) {
    ai::DeepenMoveValues(searcher, position, stop, first,
                         [&](int round, const std::vector<ai::MoveValue>& values) {
                           QMetaObject::invokeMethod(
                               this,
                               [this, ticket, round, values] {
                                 Guarded([&] { ValuesArrived(*ticket, round, values); });
                               },
                               Qt::QueuedConnection);
                         });
  });
  valuesTicket_ = *ticket;
}

void ComputerTurn::ValuesArrived(std::uint64_t ticket, int round,
                                 const std::vector<ai::MoveValue>& values) {
  if (ticket == 0 || ticket != valuesTicket_) return;  // asked for another position, or stopped
  std::vector<CellValue> cells;
  for (const ai::MoveValue& v : values)
    cells.push_back({{ai::CellXOfSquare(v.move), ai::CellYOfSquare(v.move)}, v.value, v.exact});
  values_.values = std::move(cells);
  valuesRound_ = round;
  valuesDone_ = round + 1 >= ai::kValuesRounds ||
                std::all_of(values.begin(), values.end(), [](const auto& v) { return v.exact; });
  if (valuesDone_) valuesTicket_ = 0;
  emit valuesChanged();
}

void ComputerTurn::SetBusy(bool on) {
  if (on && !busy_) QApplication::setOverrideCursor(Qt::BusyCursor);
  if (!on && busy_) QApplication::restoreOverrideCursor();
  busy_ = on;
}

}  // namespace vtl
