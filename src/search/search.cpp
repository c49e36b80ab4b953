// Searcher: iterative-deepening principal variation search over the evaluation (midgame.cpp),
// and the exact endgame solver (endgame.cpp). Neither allocates per node: move lists live on
// the stack and the transposition tables are allocated once with the Searcher. This file
// holds the facade, the limits and the polling of them, and what each kind of search does at
// its root; the helper threads that share the work are in pool.cpp.
#include <algorithm>
#include <bit>
#include <chrono>

#include "search/book.h"
#include "search/eval.h"
#include "search/patterns.h"
#include "search/search.h"
#include "search/search_impl.h"

namespace vtl::ai {

using bb::u64;

void Searcher::Impl::Begin(const Limits& limits) {
  nodes = 0;
  budget = limits.nodes;
  stop = limits.stop;
  seconds = limits.seconds;
  start = std::chrono::steady_clock::now();
  aborted = false;
  probcut = limits.probcut;
  observer = limits.observer;
  // The pattern weights are read when a search first wants them, never at start-up.
  const patterns::Weights* weights = nullptr;
  if (limits.eval != EvalModel::kFitted)
    weights = limits.weights ? limits.weights : patterns::Builtin();
  eval = {limits.eval, weights};
  nextPoll = budget ? std::min<std::uint64_t>(kPollInterval, budget) : kPollInterval;
}

bool Searcher::Impl::Poll() {
  nextPoll = nodes + kPollInterval;
  bool over = false;
  if (budget) {
    if (nodes >= budget) over = true;
    nextPoll = std::min(nextPoll, budget);
  }
  if (stop && stop->load(std::memory_order_relaxed)) over = true;
  if (halt && halt->load(std::memory_order_relaxed)) over = true;
  if (seconds > 0 && Elapsed() >= seconds) over = true;
  if (over) {
    aborted = true;
    // The threads at split points see it at their next node.
    if (splits) splits->halt = true;
  }
  return aborted;
}

Result Searcher::Impl::SolveJob(const Position& p) {
  Result r;
  const u64 moves = bb::Moves(p.own, p.opp);
  if (!moves && bb::Moves(p.opp, p.own) == 0) {
    r.score = bb::FinalScore(p.own, p.opp);
    r.exact = true;
  } else if (!moves) {
    Result other = SolveRoot(p.opp, p.own, kNoSquare, 0, false);
    r.score = -other.score;
    r.exact = other.exact;
    r.depth = other.depth;
    if (r.exact && Telling()) TellMove(kPass, r.score, Bound::kValue, r.depth, true);
  } else {
    r = SolveRoot(p.own, p.opp, kNoSquare, 0, true);
  }
  if (r.exact) TellSolved(p.own, p.opp, r);
  return r;
}

Result Searcher::Impl::SearchJob(const Position& p, const Limits& limits) {
  Result r;
  const u64 moves = bb::Moves(p.own, p.opp);
  const int empties = 64 - bb::Count(p.own | p.opp);
  if (!moves) {
    if (bb::Moves(p.opp, p.own) == 0) {
      r.score = bb::FinalScore(p.own, p.opp);
      r.exact = true;
      TellSolved(p.own, p.opp, r);
    } else {
      r.score = DiscsOfEval(-eval(p.opp, p.own));
    }
  } else if (bb::Count(moves) == 1) {
    // Nothing to choose: answer at once and keep the time for later moves.
    r.move = std::countr_zero(moves);
    const Position next = Play(p, r.move);
    r.score = DiscsOfEval(-eval(next.own, next.opp));
    r.depth = 1;
  } else {
    const int maxDepth = std::min(std::max(limits.depth, 1), empties);
    if (empties <= limits.exactEmpties) {
      // A shallow search first gives the solver its first move and a fallback answer. Its
      // iterations are told when they stay below the solve's depth, the empties.
      const int shallow = std::min(maxDepth, 6);
      r = MidgameRoot(p.own, p.opp, shallow, limits.seconds > 0 ? limits.seconds / 8 : 0,
                      shallow < empties);
      r.score = DiscsOfEval(r.score);
      if (!aborted) {
        Result exact = SolveRoot(p.own, p.opp, r.move, r.score, true);
        if (exact.exact) {
          r = exact;
          TellSolved(p.own, p.opp, r);
        }
      }
    } else {
      r = MidgameRoot(p.own, p.opp, maxDepth, limits.seconds > 0 ? limits.seconds / 3 : 0, true);
      r.score = DiscsOfEval(r.score);
    }
    return r;
  }
  // A pass or a single move, answered without a search.
  if (!r.exact && Telling()) {
    TellMove(r.move, r.score, Bound::kValue, r.depth, false);
    SearchReport report;
    report.depth = r.depth;
    report.score = r.score;
    report.line = {r.move};
    TellIteration(report);
  }
  return r;
}

Searcher::Searcher(std::size_t tableMegabytes) : impl_(std::make_unique<Impl>(tableMegabytes)) {}
Searcher::~Searcher() = default;

void Searcher::Clear() {
  impl_->table.Clear();
  impl_->near.Clear();
  for (auto& h : impl_->helpers) h->near.Clear();
}

Result Searcher::Solve(const Position& p, const Limits& limits) {
  return impl_->Together(limits, [&p](Impl& s) { return s.SolveJob(p); });
}

Result Searcher::Search(const Position& p, const Limits& limits) {
  if (limits.book && !(limits.stop && limits.stop->load(std::memory_order_relaxed))) {
    const std::vector<book::BookMove> moves = limits.book->Moves(p);
    if (!moves.empty()) {
      const int placed = bb::Count(p.own | p.opp) - 4;
      const int margin = placed < limits.bookVaried ? limits.bookMargin : 0;
      const int move = book::Pick(moves, margin, [&limits](int n) {
        return static_cast<int>(limits.bookDraw % static_cast<std::uint32_t>(n));
      });
      Result r;
      r.move = move;
      r.book = true;
      for (const book::BookMove& m : moves)
        if (m.move == move) r.score = m.value;
      if (const auto entry = limits.book->Find(p)) r.depth = entry->depth;
      if (limits.observer) {
        SearchReport report;
        report.depth = r.depth;
        report.score = r.score;
        report.book = true;
        report.line = {move};
        limits.observer->Iteration(report);
      }
      return r;
    }
  }
  return impl_->Together(limits, [&p, &limits](Impl& s) { return s.SearchJob(p, limits); });
}

RootValues Searcher::AllMoves(const Position& p, const Limits& limits) {
  RootValues values;
  const Result r = impl_->Together(limits, [&](Impl& s) { return s.ValuesJob(p, limits, values); });
  values.nodes = r.nodes;
  values.seconds = r.seconds;
  return values;
}

}  // namespace vtl::ai
