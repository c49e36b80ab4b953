/*
 * Turns a front-end's request into work for a single worker made on demand: a strength becomes
 * limits, the book and a draw are added, and the search is queued under a ticket. Its answer goes
 * to the done callback, or back to the caller when SearchNow waits for it. Choosing a move splits
 * by level: weaker levels play on a temporary Game in the calling thread, stronger ones search.
 * Book draws and that Game share one generator, so the order of calls affects a seeded session's
 * moves.
 */
#include "engine/engine_session.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "game/display.h"
#include "game/game.h"
#include "rules/notation.h"
#include "search/book.h"

namespace vtl::ai {

EngineSession::EngineSession(EngineOptions options) : options_(std::move(options)) {
  if (!options_.random) {
    own_.emplace(options_.clock);
    if (options_.seed) own_->SetState(*options_.seed);
  }
  random_ = options_.random ? options_.random : &*own_;
  // Only the session's own seeded generator runs on without reseeding; when the front-end gives a
  // generator, a seed in the options is ignored.
  reseed_ = options_.random || !options_.seed;
}

EngineSession::~EngineSession() {
  EndThinking();
}

Position EngineSession::PositionFor(bool black) const {
  const Position& p = game_.Position();
  return black == game_.BlackToMove() ? p : Play(p, kPass);
}

// ---- the limits, the book and its draws

const book::Book* EngineSession::Book() const {
  return options_.book ? options_.book() : nullptr;
}

std::uint32_t EngineSession::BookDraw() {
  // Every draw of the program's generator starts from the clock; a seeded one goes on from its
  // seed.
  if (reseed_) random_->Reseed();
  return static_cast<std::uint32_t>(random_->RandomBelow(1 << 30));
}

Limits EngineSession::MoveLimits(const Strength& strength) {
  Limits limits = LevelLimits(strength);
  limits.book = Book();
  // The draw is taken even when there is no book, so every call advances a seeded sequence.
  limits.bookDraw = BookDraw();
  return limits;
}

Limits EngineSession::HintLimits(const Strength& strength) {
  Limits limits = LevelLimits(strength);
  limits.book = Book();
  // Leaving out the draw also leaves the generator untouched, so asking for a hint does not alter
  // the later moves of a seeded session.
  limits.bookMargin = 0;
  return limits;
}

BookHint EngineSession::BookHintFor(const Position& p, int count) const {
  BookHint hint;
  const book::Book* book = Book();
  if (!book) return hint;
  const std::vector<book::BookMove> values = book->Moves(p);
  if (values.empty()) return hint;
  if (const auto entry = book->Find(p)) hint.depth = entry->depth;
  for (const book::BookMove& m : values) hint.valued |= std::uint64_t{1} << m.move;
  // The values are taken in the book's order, without sorting. With five values and a count of 2,
  // two lines are built while `valued` keeps all five bits.
  const int shown = std::min(count, static_cast<int>(values.size()));
  for (int i = 0; i < shown; ++i) {
    BookHint::Line line{values[i].move, values[i].value, {values[i].move}};
    const book::Next next = book::After(p, values[i].move);
    if (!next.over) {
      // The continuation starts from the position after the forced pass, so the pass has to be put
      // in before it.
      if (next.passed) line.line.push_back(kPass);
      const std::vector<int> rest = book::Line(*book, next.position);
      line.line.insert(line.line.end(), rest.begin(), rest.end());
    }
    hint.best.push_back(std::move(line));
  }
  return hint;
}

// ---- the thinking

ThinkingWorker& EngineSession::Worker() {
  if (!worker_) {
    // This captures the session and runs on the thinking thread, so the worker must end before the
    // session's members do; the destructor ensures it through EndThinking.
    ThinkingWorker::Done done = [this](std::uint64_t ticket, const Result& result) {
      if (options_.done) options_.done(ticket, result);
    };
    worker_ = options_.factory
                  ? options_.factory(std::move(done))
                  : std::make_unique<ai::Worker>(std::move(done), options_.tableMegabytes);
  }
  return *worker_;
}

std::uint64_t EngineSession::Think(const Position& p, const Limits& limits) {
  return Worker().Start(p, limits);
}

std::uint64_t EngineSession::Run(ThinkingWorker::Task task) {
  return Worker().StartTask(std::move(task));
}

void EngineSession::Cancel() {
  if (worker_) worker_->Cancel();
}

void EngineSession::Wait() {
  if (worker_) worker_->Wait();
}

void EngineSession::Stop() {
  Cancel();
  Wait();
}

void EngineSession::EndThinking() {
  Cancel();
  worker_.reset();  // joins its thread: a request still waiting there is dropped
}

Result EngineSession::SearchNow(const Position& p, Limits limits, SearchObserver* reporter) {
  std::optional<Result> answer;
  // The task refers to this call's locals, including `answer` and `limits`, so the function must
  // not return before Wait has seen the task finish or be dropped.
  Run([&](Searcher& searcher, const std::atomic<bool>& stop) {
    std::optional<StoppableReporter> told;
    if (reporter) limits.observer = &told.emplace(*reporter, stop);
    limits.stop = &stop;
    answer = searcher.Search(p, limits);
  });
  Wait();
  // A cancelled search still fills in an answer; it stays empty when another request replaces this
  // one before it begins.
  if (!answer) throw std::logic_error("the worker did not run the search");
  return *answer;
}

int EngineSession::ChooseMoveFor(bool black, const Strength& strength, SearchObserver* reporter) {
  const Position p = PositionFor(black);
  if (LegalMoves(p) == 0) return kPass;
  if (strength.level < kStrongLevel) return GameLevelMove(p, black, strength.level);
  return SearchNow(p, MoveLimits(strength), reporter).move;
}

int EngineSession::GameLevelMove(const Position& p, bool black, int level) {
  NullDisplay display;
  NullRecorder record;
  Game game(display, record, *random_);
  const Side side = black ? Side::Black : Side::White;
  for (int square = 0; square < 64; ++square) {
    const std::uint64_t bit = std::uint64_t{1} << square;
    const CellState own = OwnState(side), other = OwnState(Opponent(side));
    // `own` belongs to the side to move, not to a fixed colour: when `black` is false, a bit in
    // p.own becomes White's disc.
    game.Board[CellIndex(CellXOfSquare(square), CellYOfSquare(square))] = p.own & bit ? own
                                                                          : p.opp & bit
                                                                              ? other
                                                                              : CellState::Empty;
  }
  // The game's player reads the configuration of the side it plays.
  game.BlackIsComputer = game.WhiteIsComputer = true;
  game.BlackLevel = game.WhiteLevel = level;
  const Move m = game.ChooseMove(side);
  return m == kNoMove ? kPass : SquareOfCell(m.x, m.y);
}

void StoppableReporter::Iteration(const SearchReport& report) {
  if (!stop_.load()) reporter_.Iteration(report);
}

void StoppableReporter::RootMove(const RootMoveReport& report) {
  if (!stop_.load()) reporter_.RootMove(report);
}

}  // namespace vtl::ai
