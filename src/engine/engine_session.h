// The engine behind every front-end (the windows, vantoli-gtp, vantoli-nboard): the game being
// played, the thinking on one worker thread, the limits of a level, and the opening book with
// the draws that vary its moves. The front-ends parse, format and schedule; what they ask of
// the engine goes through here. Plain C++ with no Qt.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/levels.h"
#include "engine/worker.h"
#include "game/game_record.h"
#include "game/random.h"
#include "search/search.h"

namespace vtl::ai {

namespace book {
class Book;
}

// The book's values of a position, for a hint: its best moves, each with the book's line after
// it (a forced pass in it as kPass).
struct BookHint {
  struct Line {
    int move = kPass;
    int value = 0;
    std::vector<int> line;  // the move first
  };
  std::vector<Line> best;    // at most the count asked for, best first
  int depth = 0;             // of the book's entry
  std::uint64_t valued = 0;  // every move the book values, of which `best` are the first
};

using WorkerFactory = std::function<std::unique_ptr<ThinkingWorker>(ThinkingWorker::Done done)>;

struct EngineOptions {
  // Makes the worker at the first request; none: a Worker with a table of `tableMegabytes`.
  // Tests put in a scripted one.
  WorkerFactory factory{};
  std::size_t tableMegabytes = 64;
  // Gets the answers of Think, on the thinking thread, with their tickets.
  ThinkingWorker::Done done{};
  // The opening book that moves and hints play from while it holds the position (asked at
  // each use); none plays without one.
  std::function<const book::Book*()> book{};
  // The generator of the book's draws and of the levels below kStrongLevel: the front-end's
  // own when given (the windows share theirs with their game), else the session's, reseeded
  // from `clock` before each draw as the game's players are, or when `seed` is given, one
  // sequence from it.
  Random* random = nullptr;
  Random::Clock clock = Random::SystemMillisecondOfDay;
  std::optional<std::uint32_t> seed{};
};

class EngineSession {
 public:
  explicit EngineSession(EngineOptions options = {});
  // Stops the thinking and waits for it.
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  // ---- the game: the front-ends that play one keep it here

  GameRecord& game() { return game_; }
  const GameRecord& game() const { return game_; }
  // The position at the game's cursor from the view of the side named (Black when `black`):
  // when the other side is to move, after its pass.
  Position PositionFor(bool black) const;

  // ---- the limits, the book and its draws

  const book::Book* Book() const;
  // A number for the draw among the book's near-best moves.
  std::uint32_t BookDraw();
  // A move's limits at `strength`: the level's, the book with a draw for its variety.
  Limits MoveLimits(const Strength& strength);
  // A hint's: the level's, and the best move the book knows, without a draw.
  Limits HintLimits(const Strength& strength);
  // The book's best `count` moves of `p`; none when the book does not hold it.
  BookHint BookHintFor(const Position& p, int count) const;

  // ---- the thinking, on one worker

  // The worker, made at the first call.
  ThinkingWorker& Worker();
  // A search whose answer goes to EngineOptions::done with the ticket returned.
  std::uint64_t Think(const Position& p, const Limits& limits);
  // Other work on the worker's thread (ThinkingWorker::Task), under the same tickets.
  std::uint64_t Run(ThinkingWorker::Task task);
  // Stops every request made so far; returns at once.
  void Cancel();
  // Returns once the worker has handed over everything of the requests made so far.
  void Wait();
  // Cancel and Wait: nothing of the requests made so far follows it.
  void Stop();
  // Cancels, and the worker goes with its thread (made again at the next request): as after
  // Stop, nothing of the requests made so far follows.
  void EndThinking();

  // A search on the worker that the caller waits for. `reporter` is told each iteration and
  // root move on the thinking thread, never once the search is stopped.
  Result SearchNow(const Position& p, Limits limits, SearchObserver* reporter = nullptr);
  // A move for the side named in the game at its cursor (see PositionFor), waited for: below
  // kStrongLevel the game's own player of that level chooses, from it up the search with
  // MoveLimits. kPass when the side has no placement.
  int ChooseMoveFor(bool black, const Strength& strength, SearchObserver* reporter = nullptr);
  // The move of the game's own player of `level` (below kStrongLevel) for the side to move in
  // `p`, Black when `black`; kPass when it has no placement.
  int GameLevelMove(const Position& p, bool black, int level);

 private:
  EngineOptions options_;
  std::optional<Random> own_;  // when the front-end gave none
  Random* random_;
  bool reseed_;  // before each draw
  GameRecord game_;
  std::unique_ptr<ThinkingWorker> worker_;
};

// Every front-end formats a search's reports through SearchObserver (ai.h). This one passes them
// on to a front-end's until the search's stop rises: what is found after it is about a
// position the front-end has left.
class StoppableReporter final : public SearchObserver {
 public:
  StoppableReporter(SearchObserver& reporter, const std::atomic<bool>& stop)
      : reporter_(reporter), stop_(stop) {}
  void Iteration(const SearchReport& report) override;
  void RootMove(const RootMoveReport& report) override;

 private:
  SearchObserver& reporter_;
  const std::atomic<bool>& stop_;
};

}  // namespace vtl::ai
