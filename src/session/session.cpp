/*
 * Shares one thinking thread between the computer's moves, hints, reviews and move values. Callers
 * record what they want in state such as move_, hintWanted_ or review_ and call Schedule, which
 * asks Wanted for the most urgent work and, if that differs from running_, cancels the present
 * task and starts the other. Results are posted back through Later and checked against ticket_,
 * which is zeroed when work ends or is cancelled, so late ones are dropped. A computer's move goes
 * from RequestMove through Answered or PauseOver to Deliver, which resumes the game.
 */
#include "session/session.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "analysis/deepen.h"
#include "record/convert.h"
#include "record/keptgame.h"
#include "record/replay.h"
#include "record/start.h"
#include "rules/notation.h"
#include "rules/rules.h"
#include "search/book.h"

namespace vtl {

// The game gets the session itself as its display, so its drawing passes through here on the way
// to display_. It also takes engine_.game(), and the engine a copy of analyses_.book, so
// analyses_, engine_ and game_ must be initialised in that order, which the order of their
// declarations decides.
Session::Session(Display& display, MoveList& moves, Random& random, SessionHost& host,
                 WorkerFactory factory, Analyses analyses)
    : display_(display),
      moves_(moves),
      host_(host),
      analyses_(WithDefaults(std::move(analyses))),
      engine_({.factory = std::move(factory),
               .done =
                   [this](std::uint64_t ticket, const ai::Result& result) {
                     // On the thinking thread: only the ticket and the move cross over.
                     Later(0, [this, ticket, square = result.move] { Answered(ticket, square); });
                   },
               .book = analyses_.book,
               .random = &random}),
      game_(static_cast<Display&>(*this), moves, random, engine_.game()) {
  game_.SetRequester(this);
}

Session::Analyses Session::WithDefaults(Analyses analyses) {
  // The book comes first because the two defaults below capture a copy of it; captured empty, it
  // would throw when called.
  if (!analyses.book) analyses.book = [] { return ai::book::Builtin(); };
  if (!analyses.values)
    analyses.values = [book = analyses.book](ai::Searcher& searcher, const ai::Position& p,
                                             const std::atomic<bool>& stop, int first,
                                             const ai::RoundReport& report) {
      ai::DeepenMoveValues(searcher, p, stop, first, report, book());
    };
  if (!analyses.review)
    analyses.review = [book = analyses.book](ai::Searcher& searcher, const ai::Position& start,
                                             bool black, const std::vector<int>& moves,
                                             const ai::ReviewProgress& progress,
                                             const std::atomic<bool>* stop) {
      ai::Limits limits = ai::ReviewLimits();
      limits.book = book();
      return ai::ReviewGameFrom(searcher, start, black, moves, progress, stop, limits);
    };
  return analyses;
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
  lineOn_ = false;
  ForgetValues();
  running_ = Work::None;
  ticket_ = 0;
  // The thread must be joined before alive_ is reset: tasks copy alive_ when they call Later, and
  // a reset at the same moment would be a data race.
  engine_.EndThinking();  // joins the thread
  alive_.reset();         // whatever it posted finds the session gone
  SetBusy(false);
}

// Holds the session only weakly, so a call that comes due after Shutdown does nothing instead of
// using a dead object.
void Session::Later(int ms, std::function<void()> call) {
  host_.Post(ms, [alive = std::weak_ptr<int>(alive_), call = std::move(call)] {
    if (!alive.expired()) call();
  });
}

void Session::Start() {
  DropHint();
  moves_.SetStart(std::nullopt);
  game_.StartGame();
}

void Session::StartFromPosition(std::optional<StartPosition> start) {
  DropHint();
  game_.CancelThinking();
  display_.ShowRecordAtStart();
  moves_.ReplaceGame(std::move(start), {});
  moves_.StringGrid1Click(0);
  RePlay();
}

void Session::RePlay() {
  DropHint();
  RePlayRecord(game_, moves_);
}

void Session::ShowListedGame() {
  DropHint();
  RebuildRecord(game_, moves_, moves_.GetSelectedRow());
  game_.ShowResultIfOver();
  FollowValues();
}

void Session::StartFrom(const std::vector<int>& squares) {
  const ai::Replayed played = ai::Replay(ai::OpeningPosition(), true, squares);
  // Checked before anything is touched, so a bad opening leaves the present game as it was. With
  // two moves replayed before the fault, the message names move 3.
  if (played.fault != ai::ReplayFault::kNone)
    throw std::invalid_argument("the opening's move " + std::to_string(played.moves.size() + 1) +
                                " breaks the rules");
  std::vector<MoveRow> rows;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    const Move cell = ai::CellOfSquare(squares[i]);
    // The colour is taken from the replay and not from whether i is odd or even, since a pass
    // gives one side two moves in a row.
    rows.push_back({static_cast<std::int32_t>(i + 1), cell.x, cell.y,
                    played.moves[i].black ? MoveRow::Kind::Black : MoveRow::Kind::White});
  }
  game_.CancelThinking();
  display_.ShowRecordAtStart();
  moves_.ReplaceGame(std::nullopt, std::move(rows));
  moves_.StringGrid1Click(static_cast<int>(squares.size()));
  RePlay();
}

void Session::ListReplaced() {
  game_.CancelThinking();
  FollowValues();
}

std::string Session::KeptGameText() const {
  // A side that the computer does not play is written as level 0.
  const auto number = [](bool computer, int level) { return computer ? level : 0; };
  return FormatKeptGame(moves_, number(game_.BlackIsComputer, game_.BlackLevel),
                        number(game_.WhiteIsComputer, game_.WhiteLevel));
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
  // The tests stand in order of priority. A move that needs no search, or is found and only
  // waiting out its pause, does not claim the thread.
  if (move_ && move_->search && !move_->found) return Work::Move;
  // With the values on, the hint is their best move: they run at the hint's rank.
  if (hintWanted_) return Analysing() ? Work::Values : Work::Hint;
  if (review_) return Work::Review;
  if (following_ && settled_ && !valuesDone_ && ValuesWanted()) return Work::Values;
  return Work::None;
}

void Session::Schedule() {
  if (!alive_) return;
  const Work want = Wanted();
  SetBusy(want == Work::Move || hintWanted_);
  // Only the kind of work is compared. Whoever replaces work by other work of the same kind must
  // stop the old task first, as RequestReview and ForgetValues do.
  if (want == running_) return;
  if (running_ != Work::None) {
    // A stale answer finds another ticket and is dropped.
    running_ = Work::None;
    ticket_ = 0;
    engine_.Cancel();
  }
  if (want != Work::None) Start(want);
}

void Session::Start(Work work) {
  running_ = work;
  switch (work) {
    case Work::Move: {
      const ai::Limits limits = engine_.MoveLimits({.level = move_->level});
      // The engine's game is the one on the board.
      ticket_ = engine_.Think(engine_.PositionFor(move_->side == Side::Black), limits);
      return;
    }
    case Work::Hint: {
      // The hint is the best the book knows.
      const ai::Limits limits = engine_.HintLimits({.level = kMaxLevel});
      ticket_ = engine_.Think(ai::PositionOfBoard(BoardOf(hintTicket_), hintTicket_.side), limits);
      return;
    }
    case Work::Review: {
      // The reports are posted to the session's thread; the task's ticket is known only once
      // StartTask returns, and is read there alone.
      auto mine = std::make_shared<std::uint64_t>(0);
      // The test runs on the session's thread when the call comes due, so the calls may use
      // review_ without checking it, and those of a cancelled or replaced review are dropped.
      const auto post = [this, mine](std::function<void()> call) {
        Later(0, [this, mine, call = std::move(call)] {
          if (running_ == Work::Review && *mine == ticket_ && review_) call();
        });
      };
      const ggf::BoardString start = BoardOfStart(review_->start ? &*review_->start : nullptr);
      // The moves are copied, not moved out: a review pushed aside by a computer's move or a hint
      // stays in review_ and later starts again from its beginning. The copy also keeps the task
      // from reading review_ on the thinking thread.
      auto task = [this, post, start, moves = review_->moves](ai::Searcher& searcher,
                                                              const std::atomic<bool>& stop) {
        std::optional<std::vector<ai::ReviewedMove>> result;
        Message failure;
        try {
          result = analyses_.review(
              searcher, start.position, start.blackToMove, moves,
              [&](int reviewed, int total) {
                // The numbers are captured by value, as the callback has returned by the time the
                // post runs.
                post([this, reviewed, total] {
                  if (review_->report.progress) review_->report.progress(reviewed, total);
                });
                return true;
              },
              &stop);
        } catch (const Error& e) {  // nothing may leave the thinking thread
          failure = e.message();
        } catch (const std::exception& e) {
          failure = Message(e.what());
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
      ticket_ = *mine = engine_.Run(std::move(task));
      return;
    }
    case Work::Values: {
      auto mine = std::make_shared<std::uint64_t>(0);
      const ai::Position position =
          ai::PositionOfBoard(BoardOf(values_.ticket), values_.ticket.side);
      // Values that were interrupted go on after the last round that arrived: with round 2 stored,
      // the new task begins at round 3.
      auto task = [this, mine, position, first = valuesRound_ + 1](ai::Searcher& searcher,
                                                                   const std::atomic<bool>& stop) {
        analyses_.values(searcher, position, stop, first, [&](const ai::RoundValues& round) {
          Later(0, [this, mine, round] { ValuesArrived(*mine, round); });
        });
        Later(0, [this, mine] { TaskEnded(*mine); });
      };
      ticket_ = *mine = engine_.Run(std::move(task));
      return;
    }
    case Work::None:
      return;
  }
}

void Session::TaskEnded(std::uint64_t ticket) {
  // Zero means that no work is under way; without the first test a zero ticket would match an idle
  // ticket_.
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
  const Move m = ai::CellOfSquare(square);
  if (was == Work::Hint) {
    hintWanted_ = false;
    // The answer belongs to the position of hintTicket_; if the board has changed since, it is
    // dropped without a hint.
    if (m != kNoMove && TicketOf(game_) == hintTicket_ && !game_.Thinking()) ShowHint(m);
    Schedule();
    return;
  }
  if (was != Work::Move || !move_) {
    Schedule();
    return;
  }
  move_->found = m;
  // The search time counts towards the pause. If kPauseMs were 1000, an answer after 300 ms would
  // wait another 700, and one after 1400 would give -400 and be played at once.
  const std::int64_t wait = pause_ ? kPauseMs - (host_.Now() - move_->askedAt) : 0;
  if (wait > 0) {
    SetBusy(false);
    const std::uint64_t pause = ++pauses_;
    Later(static_cast<int>(wait), [this, pause] { PauseOver(pause); });
    // With found set, Wanted passes over the move, so a waiting review can use the thread during
    // the pause.
    Schedule();
    return;
  }
  Deliver();
}

void Session::PauseOver(std::uint64_t generation) {
  // Each request, cancellation and new pause raises pauses_, so a timer set before then no longer
  // matches and plays nothing.
  if (generation != pauses_ || !move_) return;
  if (!move_->found) move_->found = game_.ChooseMove(game_.Turn);
  Deliver();
}

void Session::Deliver() {
  const Move m = *move_->found;
  // Cleared before ResumeWith, which may call RequestMove and fill move_ again; a reset afterwards
  // would wipe out that new request.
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
  // Comes after move_ is set: dropping a wanted hint runs Schedule, which then goes straight to a
  // move that needs a search instead of starting a review only to cancel it.
  DropHint();
  if (!move_->search) {
    // A pause alone: the move is chosen when it is played, as it would have been at once.
    const std::uint64_t pause = pauses_;
    Later(kPauseMs, [this, pause] { PauseOver(pause); });
  }
  Schedule();
  // No move yet: Deliver hands it to the game later through ResumeWith.
  return std::nullopt;
}

void Session::CancelRequest() {
  move_.reset();
  ++pauses_;
  Schedule();
}

void Session::PlayersChanged(Side changed) {
  game_.PlayerChanged(changed);
  FollowValues();
}

// ---- the hint

void Session::RequestHint() {
  if (game_.Thinking() || hintWanted_ || game_.IsComputer(game_.Turn)) return;
  if (!game_.CanPlace(game_.Turn)) return;  // over, or no game yet
  DropHint();
  hintTicket_ = TicketOf(game_);
  if (Analysing()) {
    // Brings the values to the present position first, so that the depth tested next is not that
    // of an earlier board.
    FollowValues();
    if (valuesDone_ || valuesDepth_ >= kHintDepth) {
      ShowHint(values_.values.front().cell);
      return;
    }
    settled_ = true;  // asked for now: no need to wait
  }
  hintWanted_ = true;
  Schedule();
}

void Session::DropHint() {
  // A hint may be still wanted or already shown, and the two are undone separately: the first
  // gives up its claim on the thread, the second is taken off the display.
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
  // The number ties the timer to this hint. If hint 4 is followed by hint 5 before its time is up,
  // the timer of 4 finds 5 in hints_ and leaves the newer one showing.
  const std::uint64_t shown = ++hints_;
  Later(kHintMs, [this, shown] {
    if (shown != hints_) return;
    hint_ = kNoMove;
    host_.HintChanged();
  });
  host_.HintChanged();
}

// ---- the review

void Session::RequestReview(std::vector<int> moves, ReviewReport report,
                            std::optional<StartPosition> start) {
  // A review under way gives way to this one.
  if (running_ == Work::Review) {
    // Schedule would see a review wanted and a review running and let the old task go on with the
    // old moves. The replaced review gets neither its done nor its failed call.
    running_ = Work::None;
    ticket_ = 0;
    engine_.Cancel();
  }
  review_ = std::make_unique<Review>(Review{std::move(moves), start, std::move(report)});
  Schedule();
}

void Session::CancelReview() {
  if (!review_) return;
  // Reports already posted find review_ empty and are dropped, so a cancelled review calls neither
  // done nor failed.
  review_.reset();
  Schedule();
}

}  // namespace vtl
