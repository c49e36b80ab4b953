// The strong computer player: bitboard positions, search and exact endgame solving.
// Plain C++ with no Qt. Squares use the standard numbering (a1 = 0, b1 = 1, ..., h8 = 63);
// notation.h converts between them and the engine's board cells.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/levels.h"
#include "rules/rules.h"

namespace vtl::ai {

namespace patterns {
struct Weights;
}
namespace book {
class Book;
}

// The most threads one search takes (Limits::threads): more are cut to this many.
inline constexpr int kMaxThreads = 256;

// The evaluation of the middle-game search (eval.h): kFitted is the hand-weighted middle game
// with the fitted late model; the pattern weights (patterns.h) take over above 20 empties with
// kPatternsMidgame, and at every count with kPatterns. Unreadable weights leave kFitted.
enum class EvalModel { kFitted, kPatternsMidgame, kPatterns };

// A move's value for the side to move: the final disc difference it can expect after it.
struct MoveValue {
  int move = kPass;
  int value = 0;
  bool exact = false;  // solved, not estimated
  bool book = false;   // the opening book's value
  friend bool operator==(const MoveValue&, const MoveValue&) = default;
};

// A finished iteration of the middle-game search, or the end of a solve.
struct SearchReport {
  int depth = 0;  // plies searched; the empties when solved
  int score = 0;  // disc difference for the side to move
  bool exact = false;
  bool book = false;  // the opening book's answer: the only report of that search
  // The best line from the position, its first move the best move. Passes are in it as kPass,
  // so that its sides alternate. A solved line goes to the end of the game, where the final
  // disc difference is the score; an estimated one goes `depth` plies deep (passes not
  // counted) or as far as the table still knows it.
  std::vector<int> line;
  // From Searcher::AllMoves: every legal move's value at this depth, best first (ties by
  // square). Empty from the other searches.
  std::vector<MoveValue> moves;
  std::uint64_t nodes = 0;  // of every thread, so far
  double seconds = 0;
};

// How a reported root move's value stands.
enum class Bound { kValue, kLower, kUpper };

// One root move's value, or a bound on it, as the search learns it.
struct RootMoveReport {
  int move = kPass;
  int value = 0;  // disc difference for the side to move
  Bound bound = Bound::kValue;
  int depth = 0;       // plies searched, the move included; the root's empties when solved
  bool exact = false;  // from the solver
};

// Told what a search finds as it goes, on the searching thread: copy what is needed and return
// quickly. Nothing is told once the search is stopped or over its limits. Where several
// threads solve the moves of Searcher::AllMoves side by side, only the searching thread's own
// moves' bounds are told as they come, and every move's value once all are solved.
class SearchObserver {
 public:
  virtual ~SearchObserver() = default;
  virtual void Iteration(const SearchReport& /*report*/) {}
  virtual void RootMove(const RootMoveReport& /*report*/) {}
};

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
  // Told of every finished iteration and root move's value; none costs nothing.
  SearchObserver* observer = nullptr;
  // Search answers from this book while the position is in it (book.h), with a move drawn by
  // `bookDraw` among those within `bookMargin` discs of the best for the game's first
  // `bookVaried` placements, and the best after them; AllMoves never does.
  const book::Book* book = nullptr;
  int bookMargin = 0;
  int bookVaried = 60;
  std::uint32_t bookDraw = 0;  // a number from the caller's generator
};

struct Result {
  int move = kPass;  // best move found, always legal; kPass only when no move is legal
  int score = 0;     // disc difference for the side to move (exact when `exact`)
  int depth = 0;     // deepest completed iteration
  bool exact = false;
  bool book = false;        // the move and its value come from the opening book
  std::uint64_t nodes = 0;  // of every thread
  double seconds = 0;
};

// Every legal move's value from one search (Searcher::AllMoves).
struct RootValues {
  std::vector<MoveValue> moves;  // best first, ties by square
  std::vector<int> line;         // the best line, as SearchReport's
  int depth = 0;                 // of the last finished iteration; the empties when solved
  bool exact = false;            // every value solved
  std::uint64_t nodes = 0;
  double seconds = 0;
};

// How deep Searcher::AllMoves estimates the moves of a position of `empties` empties before
// it solves them: the estimates order the moves and are the solver's first guesses.
int SolveGuessDepth(int empties);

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
  // Every legal move's value, in one search that shares its table and move order among them:
  // iterations of limits.depth plies (the move counted) that value every move, and when the
  // moves leave at most limits.exactEmpties empties, iterations up to SolveGuessDepth and then
  // a solve of each move. Each iteration is reported with its values (SearchReport::moves).
  // No values when no move is legal or a limit ends the search early.
  RootValues AllMoves(const Position& p, const Limits& limits);
  void Clear();
  // Helper threads still searching: none once a search has returned, however it ended.
  int HelpersAtWork() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vtl::ai
