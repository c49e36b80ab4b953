// One NBoard conversation: the GUI's game, the depth it asks for, and the searches of `hint`
// and `go` on a thread of their own, so that `ping` stops them at once. Plain C++ with no Qt;
// the lines come in as strings and go out through a callback, so that tests need no process.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ai/ai.h"

namespace vtl::ai::book {
class Book;
}

namespace vtl::nboard {

inline constexpr int kProtocolVersion = 2;
inline constexpr const char* kEngineName = "Vantoli";

// The endgame's exact depth for a middle-game depth the GUI sets: a solve of that many empties
// costs about what the middle-game search of that depth does.
int ExactEmptiesForDepth(int depth);

struct Options {
  const ai::book::Book* book = nullptr;  // hint and go answer from it while it holds the game
  std::uint32_t seed = 0;                // draws among the book's near-best moves for go
  std::size_t tableMegabytes = 64;
  int threads = 0;  // > 0: search threads instead of one per core
};

class Session {
 public:
  using Sink = std::function<void(const std::string& line)>;
  // `out` gets the protocol's lines, `log` a note on each line it ignores (both may be called
  // from the search's thread, never at the same time).
  Session(Options options, Sink out, Sink log = {});
  // Stops the search under way and waits for its thread.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // One line from the GUI, without its end of line; returns at once while a search runs.
  void Execute(std::string_view line);
  // Waits for the search under way to end by itself (tests, and the end of a scripted run).
  void Wait();
  // Stops the search under way and waits for its thread: no line of it follows.
  void Stop();
  bool quit() const { return quit_; }
  int depth() const { return depth_; }
  int contempt() const { return contempt_; }
  // The position the GUI's commands have reached, from the side to move's view.
  ai::Position position() const { return position_; }
  bool blackToMove() const { return blackToMove_; }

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
  int BookHint(int moves, std::uint64_t* valued);
  void Think(const Job& job);
  void Analyze(const Job& job);
  ai::Limits SearchLimits();

  Options options_;
  Sink out_;
  Sink log_;
  std::mutex write_;  // one line at a time, from either thread

  bool started_ = false;  // "nboard 2" came
  bool quit_ = false;
  // The game: its start, its moves with every pass in them (as the GUI counts them) and the
  // position at its end, each from the side to move's view.
  ai::Position start_ = ai::OpeningPosition();
  bool startBlack_ = true;
  std::vector<int> moves_;
  ai::Position position_ = ai::OpeningPosition();
  bool blackToMove_ = true;
  int depth_ = 0;  // 0: level 5's own limits
  int contempt_ = 0;
  std::mt19937 draws_;

  std::unique_ptr<ai::Searcher> searcher_;  // made at the first search; used by one thread
  std::atomic<bool> stop_{false};
  // The search under way sent its last line: a ping after it owes the GUI no status.
  std::atomic<bool> answered_{false};
  std::thread thread_;
};

}  // namespace vtl::nboard
