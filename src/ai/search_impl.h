// The state the parts of the search share: the tables, the node count and the polling of the
// limits. The parts live in midgame.cpp, endgame.cpp and ordering.cpp, the facade in search.cpp.
//
// Units: the middle-game search and the ordering search score in evaluation units (eval.h);
// the exact solver in final disc differences, from -64 to 64.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/ai.h"
#include "ai/bitboard.h"
#include "ai/eval.h"
#include "ai/ordering.h"
#include "ai/table.h"

namespace vtl::ai {

inline constexpr int kInf = 1 << 14;
// No square: the move of a table entry or the first root move, when there is none.
inline constexpr std::uint8_t kNoSquare = 255;
inline constexpr int kPollInterval = 4096;
inline constexpr int kMaxThreads = 256;
// Below kNearMax empties positions go to a table of kNearMegabytes.
inline constexpr int kNearMax = 11;
inline constexpr std::size_t kNearMegabytes = 2;

struct Best {
  int value;
  int index;  // in the move list
};

// One thread's search. The Searcher's own owns the tables; its helpers, made for searches
// with several threads, share them.
struct Searcher::Impl {
  explicit Impl(std::size_t megabytes)
      : ownTable(std::make_unique<Table>(megabytes)),
        ownNear(std::make_unique<Table>(kNearMegabytes)),
        table(*ownTable),
        near(*ownNear) {}
  Impl(Impl& main, int index) : table(main.table), near(main.near), helper(index) {}

  std::unique_ptr<Table> ownTable, ownNear;
  Table& table;
  // Positions a few empties from the end have a small table of their own: it stays in the
  // cache, and their many short-lived entries do not push out the costly ones.
  Table& near;
  Table& TableFor(int n) { return n < kNearMax ? near : table; }
  // 0 for the main thread; a helper starts the exact root with another move than the main
  // thread, so that their first work differs and the table passes results between them.
  const int helper = 0;
  std::vector<std::unique_ptr<Impl>> helpers;  // the main thread's, kept between searches
  // Raised when one thread has the answer: it ends the others.
  std::atomic<bool> finished{false};
  const std::atomic<bool>* halt = nullptr;

  // Runs `job` on limits.threads threads and gives the main thread's answer, or a helper's
  // when it has solved the position exactly first. A helper's middle-game answer may come
  // from a thread the machine starved, so it is never taken.
  template <typename Job>
  Result Together(const Limits& limits, Job&& job);
  Result SolveJob(const Position& p);
  Result SearchJob(const Position& p, const Limits& limits);
  std::uint64_t nodes = 0;
  std::uint64_t budget = 0;
  std::uint64_t nextPoll = 0;
  const std::atomic<bool>* stop = nullptr;
  double seconds = 0;
  std::chrono::steady_clock::time_point start;
  bool aborted = false;
  bool probcut = false;  // of the middle game only
  Evaluator eval;

  void Begin(const Limits& limits);
  double Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  bool Poll();

  // Principal-variation search over list[0..count): the first move with the full window, each
  // later one with a null window and, when it lands inside (alpha, beta), again with the full
  // one. `search(child, alpha, beta)` searches a child position for its side to move. With
  // `pick`, each move is first picked by its order from the rest of the list. On a stop the
  // value is meaningless: the caller checks `aborted`.
  template <bool pick, typename ChildSearch>
  Best Pvs(bb::u64 own, bb::u64 opp, Move* list, int count, int alpha, int beta,
           ChildSearch&& search) {
    Best best{-kInf, 0};
    int a = alpha;
    for (int i = 0; i < count; ++i) {
      if constexpr (pick) PickNext(list, i, count);
      const Move& m = list[i];
      const Position c = ChildOf(own, opp, m.flips, m.square);
      int v;
      if (i == 0) {
        v = -search(c, -beta, -a);
      } else {
        v = -search(c, -a - 1, -a);
        if (!aborted && v > a && v < beta) v = -search(c, -beta, -v);
      }
      if (aborted) break;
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
  // The exact root: `first` is the move to try first and `guess` an estimate in discs, both
  // replaced by a middle-game search's from 14 empties on.
  Result SolveRoot(bb::u64 own, bb::u64 opp, int first, int guess);

  // ---- Move ordering (ordering.cpp), in evaluation units --------------------------------
  int OrderingSearch(bb::u64 own, bb::u64 opp, int depth, int alpha, int beta);

  // ---- Middle game (midgame.cpp), in evaluation units -----------------------------------
  int Midgame(bb::u64 own, bb::u64 opp, int depth, int alpha, int beta);
  Result MidgameRoot(bb::u64 own, bb::u64 opp, int maxDepth, double softSeconds);
};

}  // namespace vtl::ai
