// The state the parts of the search share: the tables, the node count, the polling of the
// limits and the helper threads. The parts live in midgame.cpp, endgame.cpp, ordering.cpp,
// values.cpp and lines.cpp, the helper threads and split points in pool.cpp, the facade in
// search.cpp.
//
// Units: the middle-game search and the ordering search score in evaluation units (eval.h);
// the exact solver in final disc differences, from -64 to 64.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rules/bitboard.h"
#include "search/eval.h"
#include "search/ordering.h"
#include "search/pool.h"
#include "search/search.h"
#include "search/table.h"

namespace vtl::ai {

inline constexpr int kInf = 1 << 14;
// No square: the move of a table entry or the first root move, when there is none.
inline constexpr std::uint8_t kNoSquare = 255;
inline constexpr int kPollInterval = 4096;
// Below kNearMax empties positions go to a table of kNearMegabytes.
inline constexpr int kNearMax = 11;
inline constexpr std::size_t kNearMegabytes = 2;

// Pvs's default: every move stays with the thread that searches the node.
struct KeepAll {
  constexpr std::optional<Best> operator()(int, int, const Best&) const { return std::nullopt; }
};

// A root move with its value, when every root move is valued.
struct ValuedMove {
  ListedMove move;
  int value;
};

// Pvs's default: nobody is told of each move's value.
struct TellNone {
  constexpr void operator()(int, int, Bound) const {}
};

// One thread's search. The Searcher's own owns the main table; its helpers, made for searches
// with several threads, share it. Each has a near table of its own.
struct Searcher::Impl {
  explicit Impl(std::size_t megabytes)
      : ownTable(std::make_unique<Table>(megabytes)),
        ownNear(std::make_unique<Table>(kNearMegabytes)),
        table(*ownTable),
        near(*ownNear) {}
  explicit Impl(Impl& main)
      : ownNear(std::make_unique<Table>(kNearMegabytes)), table(main.table), near(*ownNear) {}
  ~Impl();

  std::unique_ptr<Table> ownTable, ownNear;
  Table& table;
  // Positions a few empties from the end have a small table of their own: it stays in the
  // cache, and their many short-lived entries do not push out the costly ones. Unshared, it
  // needs no locks, and a neighbour's entries there would save little.
  Table& near;
  Table& TableFor(int n) { return n < kNearMax ? near : table; }
  std::vector<std::unique_ptr<Impl>> helpers;  // the main thread's, kept between searches
  std::unique_ptr<Pool> pool;                  // the main thread's, with the helpers' threads
  const std::atomic<bool>* halt = nullptr;
  // While the search splits: the pool, and the split point whose move this thread is
  // searching (none at the main thread's root).
  Pool* splits = nullptr;
  SplitPoint* split = nullptr;

  // ---- Helper threads and split points (pool.cpp) ---------------------------------------
  // Runs `job` on the main thread with limits.threads - 1 helpers, which take moves from the
  // split points of the middle game and the exact solver (Young Brothers Wait).
  Result Together(const Limits& limits, const std::function<Result(Impl&)>& job);
  Pool& Helpers(int count);
  // A helper thread's life.
  void Serve(Pool& p, int index);
  Result SolveJob(const Position& p);
  Result SearchJob(const Position& p, const Limits& limits);
  Result ValuesJob(const Position& p, const Limits& limits, RootValues& out);
  std::uint64_t nodes = 0;
  std::uint64_t budget = 0;
  std::uint64_t nextPoll = 0;
  const std::atomic<bool>* stop = nullptr;
  double seconds = 0;
  std::chrono::steady_clock::time_point start;
  bool aborted = false;
  bool probcut = false;  // of the middle game only
  Evaluator eval;
  SearchObserver* observer = nullptr;  // the main thread's only
  int helpersActive = 0;               // of the search under way

  // ---- Reports (lines.cpp) --------------------------------------------------------------
  // Whether to tell the observer now: there is one and the search goes on.
  bool Telling() const {
    return observer && !aborted && !(stop && stop->load(std::memory_order_relaxed));
  }
  // Every thread's nodes so far. Only between the root's moves, where no helper works.
  std::uint64_t AllNodes() const;
  void TellMove(int move, int value, Bound bound, int depth, bool exact);
  // The rest of the report filled in (nodes, seconds) and handed over, unless the search has
  // ended meanwhile.
  void TellIteration(SearchReport& report);
  // The end of a solve of (own, opp) with this result.
  void TellSolved(bb::u64 own, bb::u64 opp, const Result& r);
  // A line from `first` whose end, `depth` plies deep (passes not counted) or the end of the
  // game, has the value `score` (evaluation units) that it led to; each move proved by a
  // narrow search of its position, most answered by the table. A selective search's values
  // may not add up: the line then stops short. Empty on a stop.
  std::vector<int> MidgameLine(bb::u64 own, bb::u64 opp, int first, int depth, int score);
  // A line that keeps the exact `score` to the end of the game, each move proved by a
  // null-window solve of its position (most of them answered by the table), `first` tried
  // first at the root; empty on a stop.
  std::vector<int> ExactLine(bb::u64 own, bb::u64 opp, int score, int first = kNoSquare);

  void Begin(const Limits& limits);
  double Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  bool Poll();

  // Principal-variation search over list[0..count): the first move with the full window, each
  // later one with a null window and, when it lands inside (alpha, beta), again with the full
  // one. `search(child, alpha, beta)` searches a child position for its side to move. With
  // `pick`, each move is first picked by its order from the rest of the list. Before each
  // later move `handOver(i, alpha, best)` may take the rest of the list and give the result.
  // After each move searched to the end, `tell(i, value, bound)`. On a stop the value is
  // meaningless: the caller checks `aborted`.
  template <bool pick, typename ChildSearch, typename HandOver = KeepAll, typename Tell = TellNone>
  Best Pvs(bb::u64 own, bb::u64 opp, ListedMove* list, int count, int alpha, int beta,
           ChildSearch&& search, HandOver&& handOver = {}, Tell&& tell = {}) {
    Best best{-kInf, 0};
    int a = alpha;
    for (int i = 0; i < count; ++i) {
      if (i > 0)
        if (const std::optional<Best> rest = handOver(i, a, best)) return *rest;
      if constexpr (pick) PickNext(list, i, count);
      const ListedMove& m = list[i];
      const Position c = ChildOf(own, opp, m.flips, m.square);
      int v;
      int low = a;  // the window's floor for the last search of this move
      if (i == 0) {
        v = -search(c, -beta, -a);
      } else {
        v = -search(c, -a - 1, -a);
        if (!aborted && v > a && v < beta) {
          low = v;
          v = -search(c, -beta, -v);
        }
      }
      if (aborted) break;
      tell(i, v, v <= low ? Bound::kUpper : v >= beta ? Bound::kLower : Bound::kValue);
      if (v > best.value) {
        best = {v, i};
        if (v > a) a = v;
        if (a >= beta) break;
      }
    }
    return best;
  }

  // ---- Exact solver (endgame.cpp), in final disc differences --------------------------
  int Last1(bb::u64 own, bb::u64 opp, int sq);
  template <int N>
  int LastN(bb::u64 own, bb::u64 opp, int alpha, int beta, const int* squares);
  template <int N>
  int Next(bb::u64 own, bb::u64 opp, int alpha, int beta, const int* squares);
  int Last4(bb::u64 own, bb::u64 opp, bb::u64 empty, int alpha, int beta);
  int Shallow(bb::u64 own, bb::u64 opp, bb::u64 empty, int alpha, int beta, int n);
  int SolveAny(bb::u64 own, bb::u64 opp, int alpha, int beta);
  int Deep(bb::u64 own, bb::u64 opp, int alpha, int beta, int n);
  // Deep's moves while the solver splits: Pvs that opens a split point when a thread is free.
  Best DeepMoves(bb::u64 own, bb::u64 opp, ListedMove* list, int count, int alpha, int beta, int n);
  // `depth` > 0: a middle-game node with that many plies left. With `values`, the root moves
  // to solve, in the order given (SplitPoint::values).
  Best Split(bb::u64 own, bb::u64 opp, ListedMove* list, int from, int count, int alpha, int beta,
             Best best, int n, int depth = 0, int* values = nullptr);
  void Work(SplitPoint& sp);
  // True when the search ends or a split point at or above `sp` has cut.
  bool Abandoned(const SplitPoint* sp) const {
    if (splits->halt.load(std::memory_order_relaxed)) return true;
    for (; sp; sp = sp->parent)
      if (sp->stop.load(std::memory_order_relaxed)) return true;
    return false;
  }
  // The exact value of the move that leads to `c`, for the side that plays it, closed in on
  // from `guess` by null-window tests of `c`; `told(value, bound)` after each.
  template <typename Told>
  int Converge(const Position& c, int guess, Told&& told) {
    // Scores are even (a disc difference plus the empties, which add up to 64).
    int lower = -64, upper = 64, g = std::clamp(guess & ~1, -64, 64);
    while (lower < upper && !aborted) {
      const int beta = g == lower ? g + 1 : g;
      g = -SolveAny(c.own, c.opp, -beta, -beta + 1);
      (g >= beta ? lower : upper) = g;
      if (!aborted)
        told(g, lower == upper ? Bound::kValue : g >= beta ? Bound::kLower : Bound::kUpper);
    }
    return lower;
  }
  // The exact root: `first` is the move to try first and `guess` an estimate in discs, both
  // replaced by a middle-game search's from 14 empties on. With `tell`, each root move's
  // bounds and value are reported.
  Result SolveRoot(bb::u64 own, bb::u64 opp, int first, int guess, bool tell);

  // ---- Move ordering (ordering.cpp), in evaluation units --------------------------------
  int OrderingSearch(bb::u64 own, bb::u64 opp, int depth, int alpha, int beta);

  // ---- Middle game (midgame.cpp), in evaluation units -----------------------------------
  int Midgame(bb::u64 own, bb::u64 opp, int depth, int alpha, int beta);
  // With `tell`, each iteration and root move is reported.
  Result MidgameRoot(bb::u64 own, bb::u64 opp, int maxDepth, double softSeconds, bool tell);

  // ---- Every root move's value (values.cpp) ---------------------------------------------
  // One iteration of `depth` plies that values every move of moves[0..count): each searched
  // in a window around its value of the iteration before, in evaluation units, which the new
  // value replaces.
  void ValuesIteration(bb::u64 own, bb::u64 opp, ValuedMove* moves, int count, int depth);
  // Each move's exact value, closed in on from its estimate in discs.
  void ValuesSolve(bb::u64 own, bb::u64 opp, ValuedMove* moves, int count);
};

}  // namespace vtl::ai
