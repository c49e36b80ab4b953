// Grows an opening book from the standard start by the engine's own searches: every position on
// the best line and on the lines that lose at most `width` discs in all against it, out to
// `plies` plies. Each step either values a position's leaf move again (its child has joined
// the book) or adds the child of the most promising leaf move; the values of the positions
// above are then the negamax of their children and leaf moves again.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "search/book.h"
#include "search/search.h"

namespace vtl::bookbuild {

// How the best of a position's moves outside the book is found.
enum class LeafSearch {
  kEach,  // one search per move left
  kAll,   // one Searcher::AllMoves search of every move
};

// What a leaf move, once found, is worth.
enum class LeafValue {
  kSearch,   // the value of the search that found it
  kPlayout,  // the result of the game the engine plays against itself from it (PlayOut)
};

struct Options {
  int depth = 18;  // the selective depth of every leaf's search
  int width = 2;   // discs a line may lose in all against the best and still grow
  int plies = 24;  // how far from the start the lines grow
  int threads = 1;
  LeafSearch leafSearch = LeafSearch::kEach;
  LeafValue leafValue = LeafValue::kSearch;
  int playoutDepth = 12;  // the selective depth of each move of a played-out game
  int playoutExact = 20;  // empties from which a played-out game is solved
};

// The final disc difference, for q's side to move, of the game the engine plays against itself
// from q: each move by a selective search `depth` plies deep on one thread, solved exactly from
// `exactEmpties` empties. The table is cleared first, so that a position always gives the same
// value. Nullopt when `stop` was raised.
std::optional<int> PlayOut(ai::Searcher& searcher, const ai::Position& q, int depth,
                           int exactEmpties, const std::atomic<bool>* stop,
                           std::uint64_t* nodes = nullptr);

struct StepReport {
  enum Kind { kAdded, kRevalued, kDone, kStopped } kind = kDone;
  ai::Position position;  // the position added or valued again
  int ply = 0;            // its discs less the start's four
  int loss = 0;           // what its line loses against the best, in discs
  int leafMove = ai::kPass;
  int leafValue = 0;
  int searches = 0;  // leaf searches made in the step
  std::uint64_t nodes = 0;
  double seconds = 0;
};

class Builder {
 public:
  Builder(ai::book::Book book, const Options& options, std::size_t tableMegabytes = 64);
  // Adds or values one position; kDone when every line is grown, kStopped (nothing changed) when
  // `stop` was raised during a search.
  StepReport Step(const std::atomic<bool>* stop);
  // Values every entry's leaf move again by options' leafValue, `threads` positions at a time,
  // and the negamax after; `done` is told of each (on the calling thread). False, with the
  // book unchanged, when `stop` was raised.
  bool RevalueLeaves(int threads, const std::atomic<bool>* stop,
                     const std::function<void(const ai::Position&, int before, int after)>& done);
  const ai::book::Book& book() const { return book_; }

 private:
  struct Leaf {
    int move = ai::kPass;
    int value = 0;
    bool stopped = false;
  };
  // The best move of p whose child is not in the book, by searches of options_.depth.
  Leaf SearchLeaf(const ai::Position& p, const std::atomic<bool>* stop, StepReport& report);
  // The value of q for its side to move by a search `depth` plies deep, forced passes and
  // single moves played through, so that none is answered without a search.
  int Value(const ai::Position& q, int depth, const ai::Limits& limits);
  // The leaf move's value by options_.leafValue, given the search's; nullopt when stopped.
  std::optional<int> LeafWorth(ai::Searcher& searcher, const ai::Position& p, int move,
                               int searched, const std::atomic<bool>* stop, StepReport* report);
  bool Store(const ai::Position& p, const std::atomic<bool>* stop, StepReport& report);
  // The negamax of every position reachable from the start, written back; the first position
  // (in the walk's order) whose leaf move is missing or has joined the book goes in *stale.
  void Refresh(ai::Position* stale, bool* found);

  ai::book::Book book_;
  Options options_;
  ai::Searcher searcher_;
  std::uint64_t nodes_ = 0;  // of the leaf search under way
  int searches_ = 0;
};

}  // namespace vtl::bookbuild
