// One NBoard conversation: the GUI's game, the depth it asks for, and the searches of `hint`,
// `go` and `analyze` on the engine session's worker, so that `ping` stops them at once. Plain
// C++ with no Qt; the lines come in as strings and go out through a callback, so that tests
// need no process.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_session.h"
#include "search/search.h"

namespace vtl::ai::book {
class Book;
}

namespace vtl::nboard {

inline constexpr int kProtocolVersion = 2;
inline constexpr const char* kEngineName = "Vantoli";

struct Options {
  const ai::book::Book* book = nullptr;  // hint and go answer from it while it holds the game
  std::uint32_t seed = 0;                // draws among the book's near-best moves for go
  std::size_t tableMegabytes = 64;
  int threads = 0;  // > 0: search threads instead of one per core
};

class Protocol {
 public:
  using Sink = std::function<void(const std::string& line)>;
  // `out` gets the protocol's lines, `log` a note on each line it ignores (both may be called
  // from the search's thread, never at the same time).
  Protocol(Options options, Sink out, Sink log = {});
  // Stops the search under way and waits for it.
  ~Protocol();
  Protocol(const Protocol&) = delete;
  Protocol& operator=(const Protocol&) = delete;

  // One line from the GUI, without its end of line; returns at once while a search runs.
  void Execute(std::string_view line);
  // Waits for the search under way to end by itself (tests, and the end of a scripted run).
  void Wait();
  // Stops the search under way and waits for it: no line of it follows.
  void Stop();
  bool quit() const { return quit_; }
  int depth() const { return depth_; }
  int contempt() const { return contempt_; }
  // The position the GUI's commands have reached, from the side to move's view.
  ai::Position position() const { return engine_.game().Position(); }
  bool blackToMove() const { return engine_.game().BlackToMove(); }

 private:
  enum class Kind { kHint, kGo, kAnalyze };
  struct Job {
    ai::Position position;
    ai::Limits limits;
    Kind kind = Kind::kHint;
    int moves = 1;                // the hint's count of moves to value by search
    std::uint64_t bookMoves = 0;  // moves the book has valued already: the search skips them
    // The game that analyze goes through.
    ai::Position start;
    bool startBlack = true;
    std::vector<int> game;
  };
  class Reporter;

  void Write(const std::string& line);
  void Ignore(std::string_view line, const std::string& why);
  void SetCommand(std::string_view line, std::string_view rest);
  void PlayMove(std::string_view line, std::string_view text);
  void Start(Kind kind, int moves);
  // Sends the book's values of its best `moves` moves; gives their count, and in `valued` every
  // move the book values.
  int BookHint(int moves, std::uint64_t* valued);
  // On the worker's thread.
  void Think(ai::Searcher& searcher, const std::atomic<bool>& stop, const Job& job);
  void Analyze(ai::Searcher& searcher, const std::atomic<bool>& stop, const Job& job);

  Options options_;
  Sink out_;
  Sink log_;
  std::mutex write_;  // one line at a time, from either thread

  bool started_ = false;  // "nboard 2" came
  bool quit_ = false;
  int depth_ = 0;  // 0: level 5's own limits
  int contempt_ = 0;

  bool searched_ = false;  // a search was started since the last stop
  // The search under way sent its last line: a ping after it owes the GUI no status.
  std::atomic<bool> answered_{false};
  // The game, with every pass in its moves as the GUI counts them, the searches and the book;
  // last, so that its thread ends before what the searches use.
  ai::EngineSession engine_;
};

}  // namespace vtl::nboard
