// The strong computer player: bitboard positions, search and exact endgame solving.
// Plain C++ with no Qt. Squares use the standard numbering (a1 = 0, b1 = 1, ..., h8 = 63);
// notation.h converts between them and the engine's board cells.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "ai/rules.h"

namespace vtl::ai {

namespace patterns {
struct Weights;
}

// The most threads one search takes (Limits::threads): more are cut to this many.
inline constexpr int kMaxThreads = 256;

// The evaluation of the middle-game search (eval.h): kFitted is the hand-weighted middle game
// with the fitted late model; the pattern weights (patterns.h) take over above 20 empties with
// kPatternsMidgame, and at every count with kPatterns. Unreadable weights leave kFitted.
enum class EvalModel { kFitted, kPatternsMidgame, kPatterns };

struct Limits {
  int depth = 60;                           // plies of the middle-game search
  std::uint64_t nodes = 0;                  // 0: no node budget
  double seconds = 0;                       // 0: no time limit
  const std::atomic<bool>* stop = nullptr;  // raised from another thread to end a search
  int exactEmpties = 0;                     // solve exactly from this many empties down
  EvalModel eval = EvalModel::kFitted;
  // Threads that search together, sharing the table and splitting the tree (Young Brothers
  // Wait, in the middle game and the exact solver); only one thread is reproducible.
  int threads = 1;
  // Selective middle game: a shallow search that predicts a deep one beyond doubt cuts it
  // (probcut.h). Never in the exact solver.
  bool probcut = false;
  // Pattern weights other than the built-in ones, for the tools that try a new table.
  const patterns::Weights* weights = nullptr;
};

struct Result {
  int move = kPass;  // best move found, always legal; kPass only when no move is legal
  int score = 0;     // disc difference for the side to move (exact when `exact`)
  int depth = 0;     // deepest completed iteration
  bool exact = false;
  std::uint64_t nodes = 0;  // of every thread
  double seconds = 0;
};

// Owns a transposition table; allocate one only when a strong level is first used.
class Searcher {
 public:
  explicit Searcher(std::size_t tableMegabytes = 64);
  ~Searcher();
  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  // Iterative deepening; the best move of the last finished iteration survives a stop.
  Result Search(const Position& p, const Limits& limits);
  // Exact final disc difference with a best move (the endgame solver).
  Result Solve(const Position& p, const Limits& limits = {});
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The limits of the strong levels, 4 and 5, of the window and the GTP front-end's --level:
// the levels below are the game's own players, which never search. Any level up to 4 gets
// level 4's limits, any above it level 5's. Both search with one thread per core.
Limits LevelLimits(int level);

}  // namespace vtl::ai
