// The threads that help a search: split points, where several threads share a node's younger
// moves, and the pool of helper threads that join them. The work itself is the search's
// (Searcher::Impl, pool.cpp).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "rules/bitboard.h"
#include "search/ordering.h"

namespace vtl::ai {

// A node whose younger moves several threads search together (Young Brothers Wait: only once
// the eldest has not cut). The fields from `next` on are the pool's lock's; those above it do
// not change once the node is open, but for `stop`.
struct SplitPoint {
  bb::u64 own = 0, opp = 0;
  int n = 0;
  int depth = 0;  // plies left at a middle-game node; 0 at the exact solver's
  int beta = 0;
  // Set at the root of a search that values every move: each move is solved exactly from its
  // guess here, where its value goes, instead of being searched against the others.
  int* values = nullptr;
  ListedMove list[kMaxMoves];
  int count = 0;
  // The split the owner was working under when it opened this one, or none.
  SplitPoint* parent = nullptr;
  // Raised by a cutoff: every thread leaves, and so do those below it.
  std::atomic<bool> stop{false};
  int next = 0;  // the next move to hand out
  int alpha = 0;
  Best best{};
  int inside = 0;  // threads working here besides the owner
};

// The threads that help a Searcher's main thread, made when a search first asks for them and
// kept until the Searcher goes. They join split points and in between wait on `wake`.
struct Pool {
  std::mutex lock;
  std::condition_variable wake;
  std::vector<std::thread> threads;
  bool quit = false;
  int active = 0;   // helpers taking part in the current search
  int working = 0;  // helpers inside a split point now
  // Split points that may still have moves to hand out.
  std::vector<SplitPoint*> open;
  // Threads that would join a split now: idle helpers and owners waiting at their own. Written
  // under the lock, read without it by a node deciding whether to split.
  std::atomic<int> available{0};
  // Raised when the search ends on a limit or a stop.
  std::atomic<bool> halt{false};

  // The open split nearest the root with a move left; with `under`, only one below it.
  SplitPoint* Joinable(const SplitPoint* under) const;
};

}  // namespace vtl::ai
