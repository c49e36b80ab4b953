#include "session/session.h"

#include <algorithm>
#include <utility>

#include "ai/deepen.h"
#include "ai/notation.h"
#include "record/replay.h"

namespace vtl {

namespace {

// With the values on, a hint waits for this round of them at least (or for their last).
constexpr int kHintRound = 3;

Move CellOf(int square) {
  return square == ai::kPass ? kNoMove : Move{ai::CellXOfSquare(square), ai::CellYOfSquare(square)};
}

}  // namespace

Session::Session(Display& display, MoveList& moves, Random& random, SessionHost& host,
                 WorkerFactory factory, Analyses analyses)
    : display_(display),
      moves_(moves),
      host_(host),
      factory_(std::move(factory)),
      analyses_(std::move(analyses)),
      game_(static_cast<Display&>(*this), moves, random) {
  if (!factory_)
    factory_ = [](ai::ThinkingWorker::Done done) {
      return std::make_unique<ai::Worker>(std::move(done));
    };
  if (!analyses_.values) analyses_.values = ai::DeepenMoveValues;
  if (!analyses_.review)
    analyses_.review = [](ai::Searcher& searcher, const std::vector<int>& moves,
                          const ai::ReviewProgress& progress, const std::atomic<bool>* stop) {
      return ai::ReviewGame(searcher, moves, progress, stop);
    };
  game_.SetRequester(this);
}

Session::~Session() {
  Shutdown();
}

void Session::Shutdown() {
  game_.CancelThinking();
  move_.reset();
  hintWanted_ = false;
  review_.reset();
  valuesOn_ = false;
  ForgetValues();
  running_ = Work::None;
  ticket_ = 0;
  if (worker_) worker_->Cancel();
  worker_.reset();  // joins the thread
  alive_.reset();   // whatever it posted finds the session gone
  SetBusy(false);
}

void Session::Later(int ms, std::function<void()> call) {
  host_.Post(ms, [alive = std::weak_ptr<int>(alive_), call = std::move(call)] {
    if (!alive.expired()) call();
  });
}

void Session::Start() {
  DropHint();
  game_.StartGame();
}

void Session::RePlay() {
  DropHint();
  RePlayRecord(game_, moves_);
}

void Session::ListReplaced() {
  game_.CancelThinking();
  FollowValues();
}

bool Session::Undo() {
  const bool done = history_.Undo(game_, moves_);
  FollowValues();
  return done;
}

bool Session::Redo() {
  const bool done = history_.Redo(game_, moves_);
  FollowValues();
  return done;
}

// ---- the thread's work

Work Session::Wanted() {
  if (move_ && move_->search && !move_->found) return Work::Move;
  // With the values on, the hint is their best move: they run at the hint's rank.
  if (hintWanted_) return valuesOn_ ? Work::Values : Work::Hint;
  if (review_) return Work::Review;
  if (following_ && settled_ && !valuesDone_ && ValuesWanted()) return Work::Values;
  return Work::None;
}

void Session::Schedule() {
  if (!alive_) return;
  const Work want = Wanted();
  SetBusy(want == Work::Move || hintWanted_);
  if (want == running_) return;
  if (running_ != Work::None) {
    // A stale answer finds another ticket and is dropped.
    running_ = Work::None;
    ticket_ = 0;
    if (worker_) worker_->Cancel();
  }
  if (want != Work::None) Start(want);
}

void Session::Start(Work work) {
  running_ = work;
  switch (work) {
    case Work::Move:
      ticket_ = Worker().Start(ai::PositionOfBoard(game_.Board, move_->side),
                               ai::LevelLimits(move_->level));
      return;
    case Work::Hint:
      ticket_ =
          Worker().Start(ai::PositionOfBoard(hintBoard_, game_.Turn), ai::LevelLimits(kMaxLevel));
      return;
    case Work::Review: {
      // The reports are posted to the session's thread; the task's ticket is known only once
      // StartTask returns, and is read there alone.
      auto mine = std::make_shared<std::uint64_t>(0);
      const auto post = [this, mine](std::function<void()> call) {
        Later(0, [this, mine, call = std::move(call)] {
          if (running_ == Work::Review && *mine == ticket_ && review_) call();
        });
      };
      auto task = [this, post, moves = review_->moves](ai::Searcher& searcher,
                                                       const std::atomic<bool>& stop) {
        std::optional<std::vector<ai::ReviewedMove>> result;
        std::string failure;
        try {
          result = analyses_.review(
              searcher, moves,
              [&](int reviewed, int total) {
                post([this, reviewed, total] {
                  if (review_->report.progress) review_->report.progress(reviewed, total);
                });
                return true;
              },
              &stop);
        } catch (const std::exception& e) {
          failure = e.what();  // nothing may leave the thinking thread
        }
        if (!result && failure.empty()) return;  // stopped
        post([this, result = std::move(result), failure] {
          // Kept past the reset: the call may well ask for something new.
          const ReviewReport report = std::move(review_->report);
          review_.reset();
          running_ = Work::None;
          ticket_ = 0;
          Schedule();
          if (result && report.done)
            report.done(*result);
          else if (!result && report.failed)
            report.failed(failure);
        });
      };
      ticket_ = *mine = Worker().StartTask(std::move(task));
      return;
    }
    case Work::Values: {
      auto mine = std::make_shared<std::uint64_t>(0);
      const ai::Position position = ai::PositionOfBoard(values_.board, values_.side);
      auto task = [this, mine, position, first = valuesRound_ + 1](ai::Searcher& searcher,
                                                                   const std::atomic<bool>& stop) {
        analyses_.values(
            searcher, position, stop, first,
            [&](int round, const std::vector<ai::MoveValue>& values) {
              Later(0, [this, mine, round, values] { ValuesArrived(*mine, round, values, {}); });
            });
        Later(0, [this, mine] { TaskEnded(*mine); });
      };
      ticket_ = *mine = Worker().StartTask(std::move(task));
      return;
    }
    case Work::None:
      return;
  }
}

ai::ThinkingWorker& Session::Worker() {
  if (!worker_)
    worker_ = factory_([this](std::uint64_t ticket, const ai::Result& result) {
      // On the thinking thread: only the ticket and the move cross over.
      Later(0, [this, ticket, square = result.move] { Answered(ticket, square); });
    });
  return *worker_;
}

void Session::TaskEnded(std::uint64_t ticket) {
  if (ticket == 0 || ticket != ticket_) return;
  running_ = Work::None;
  ticket_ = 0;
  Schedule();
}

void Session::Answered(std::uint64_t ticket, int square) {
  if (ticket == 0 || ticket != ticket_) return;  // asked before a Start, replay or change
  const Work was = running_;
  running_ = Work::None;
  ticket_ = 0;
  const Move m = CellOf(square);
  if (was == Work::Hint) {
    hintWanted_ = false;
    if (m != kNoMove && game_.Board == hintBoard_ && !game_.Thinking()) ShowHint(m);
    Schedule();
    return;
  }
  if (was != Work::Move || !move_) {
    Schedule();
    return;
  }
  move_->found = m;
  const std::int64_t wait = pause_ ? kPauseMs - (host_.Now() - move_->askedAt) : 0;
  if (wait > 0) {
    SetBusy(false);
    const std::uint64_t pause = ++pauses_;
    Later(static_cast<int>(wait), [this, pause] { PauseOver(pause); });
    Schedule();
    return;
  }
  Deliver();
}

void Session::PauseOver(std::uint64_t generation) {
  if (generation != pauses_ || !move_) return;
  if (!move_->found) move_->found = game_.ChooseMove(game_.Turn);
  Deliver();
}

void Session::Deliver() {
  const Move m = *move_->found;
  move_.reset();
  SetBusy(false);
  // The flow may ask for the next move at once, which schedules the thread for it.
  game_.ResumeWith(m);
  Schedule();
}

void Session::SetBusy(bool on) {
  if (on == busy_) return;
  busy_ = on;
  host_.BusyChanged(on);
}

// ---- the computer's move

std::optional<Move> Session::RequestMove(Side side, int level) {
  ++pauses_;
  move_ = AwaitedMove{side, level, host_.Now(), level >= kStrongLevel, std::nullopt};
  DropHint();
  if (!move_->search) {
    // A pause alone: the move is chosen when it is played, as it would have been at once.
    const std::uint64_t pause = pauses_;
    Later(kPauseMs, [this, pause] { PauseOver(pause); });
  }
  Schedule();
  return std::nullopt;
}

void Session::CancelRequest() {
  move_.reset();
  ++pauses_;
  Schedule();
}

void Session::PlayersChanged(Side changed) {
  if (game_.Thinking() && changed == game_.Turn) game_.AskAgain();
  FollowValues();
}

// ---- the hint

void Session::RequestHint() {
  if (game_.Thinking() || hintWanted_ || game_.IsComputer(game_.Turn)) return;
  if (!game_.CanPlace(game_.Turn)) return;  // over, or no game yet
  DropHint();
  hintBoard_ = game_.Board;
  if (valuesOn_) {
    FollowValues();
    if (valuesDone_ || valuesRound_ >= kHintRound) {
      ShowHint(values_.values.front().cell);
      return;
    }
    settled_ = true;  // asked for now: no need to wait
  }
  hintWanted_ = true;
  Schedule();
}

void Session::DropHint() {
  if (hintWanted_) {
    hintWanted_ = false;
    Schedule();
  }
  if (hint_ != kNoMove) {
    hint_ = kNoMove;
    ++hints_;
    host_.HintChanged();
  }
}

void Session::ShowHint(Move move) {
  hint_ = move;
  const std::uint64_t shown = ++hints_;
  Later(kHintMs, [this, shown] {
    if (shown != hints_) return;
    hint_ = kNoMove;
    host_.HintChanged();
  });
  host_.HintChanged();
}

// ---- the review

void Session::RequestReview(std::vector<int> moves, ReviewReport report) {
  // A review under way gives way to this one.
  if (running_ == Work::Review) {
    running_ = Work::None;
    ticket_ = 0;
    if (worker_) worker_->Cancel();
  }
  review_ = std::make_unique<Review>(Review{std::move(moves), std::move(report)});
  Schedule();
}

void Session::CancelReview() {
  if (!review_) return;
  review_.reset();
  Schedule();
}

// ---- the move values

void Session::SetMoveValues(bool on) {
  valuesOn_ = on;
  FollowValues();
}

bool Session::ValuesWanted() {
  return valuesOn_ && !game_.Thinking() && !game_.IsComputer(game_.Turn) &&
         game_.CanPlace(game_.Turn);
}

void Session::FollowValues() {
  if (hintWanted_ && game_.Board != hintBoard_) DropHint();
  if (!ValuesWanted()) {
    ForgetValues();
    Schedule();
    return;
  }
  if (following_ && values_.board == game_.Board && values_.side == game_.Turn) return;
  ForgetValues();
  following_ = true;
  values_.board = game_.Board;
  values_.side = game_.Turn;
  // A move or a replay changes the board cell by cell: start once it has settled.
  Later(0, [this, board = game_.Board, side = game_.Turn] {
    if (!following_ || values_.board != board || values_.side != side) return;
    settled_ = true;
    Schedule();
  });
  Schedule();
}

void Session::ForgetValues() {
  const bool had = !values_.values.empty();
  if (running_ == Work::Values) {
    running_ = Work::None;
    ticket_ = 0;
    if (worker_) worker_->Cancel();
  }
  values_ = {};
  following_ = false;
  settled_ = false;
  valuesRound_ = -1;
  valuesDone_ = false;
  if (had) host_.ValuesChanged();
}

void Session::ValuesArrived(std::uint64_t ticket, int round,
                            const std::vector<ai::MoveValue>& values,
                            const std::vector<int>& line) {
  if (ticket == 0 || ticket != ticket_ || running_ != Work::Values) return;
  std::vector<CellValue> cells;
  for (const ai::MoveValue& v : values) cells.push_back({CellOf(v.move), v.value, v.exact});
  values_.values = std::move(cells);
  values_.line.clear();
  for (int square : line) values_.line.push_back(CellOf(square));
  valuesRound_ = round;
  valuesDone_ = round + 1 >= ai::kValuesRounds ||
                std::all_of(values.begin(), values.end(), [](const auto& v) { return v.exact; });
  if (hintWanted_ && (valuesDone_ || round >= kHintRound) && !values_.values.empty()) {
    hintWanted_ = false;
    ShowHint(values_.values.front().cell);
  }
  if (valuesDone_) {
    running_ = Work::None;
    ticket_ = 0;
  }
  host_.ValuesChanged();
  Schedule();
}

// ---- the display, followed

void Session::ShowDisc(int x, int y, CellState state) {
  display_.ShowDisc(x, y, state);
  FollowValues();
}

void Session::ColorDisc(int x, int y, CellState state) {
  display_.ColorDisc(x, y, state);
}

void Session::HideDisc(int x, int y) {
  display_.HideDisc(x, y);
  FollowValues();
}

void Session::SetTurnIndicator(Side side) {
  display_.SetTurnIndicator(side);
  FollowValues();
}

void Session::SetCounters(int black, int white, int empty) {
  display_.SetCounters(black, white, empty);
}

void Session::SetFrameBrush(Color colour) {
  display_.SetFrameBrush(colour);
}

void Session::ShowMessage(const std::string& text) {
  display_.ShowMessage(text);
}

void Session::ShowRecordAtStart() {
  display_.ShowRecordAtStart();
}

}  // namespace vtl
