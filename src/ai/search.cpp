// Searcher: iterative-deepening principal variation search over the evaluation (midgame.cpp),
// and the exact endgame solver (endgame.cpp). Neither allocates per node: move lists live on
// the stack and the transposition tables are allocated once with the Searcher. This file
// holds the facade, the limits and the polling of them.
#include <algorithm>
#include <bit>
#include <thread>

#include "ai/ai.h"
#include "ai/eval.h"
#include "ai/patterns.h"
#include "ai/search_impl.h"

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
  // The pattern weights are read when a search first wants them, never at start-up.
  const patterns::Weights* weights = nullptr;
  if (limits.eval != EvalModel::kFitted)
    weights = limits.weights ? limits.weights : patterns::Builtin();
  eval = {limits.eval, weights};
  nextPoll = budget ? std::min<std::uint64_t>(kPollInterval, budget) : kPollInterval;
}

bool Searcher::Impl::Poll() {
  nextPoll = nodes + kPollInterval;
  if (budget) {
    if (nodes >= budget) aborted = true;
    nextPoll = std::min(nextPoll, budget);
  }
  if (stop && stop->load(std::memory_order_relaxed)) aborted = true;
  if (halt && halt->load(std::memory_order_relaxed)) aborted = true;
  if (seconds > 0 && Elapsed() >= seconds) aborted = true;
  return aborted;
}

template <typename Job>
Result Searcher::Impl::Together(const Limits& limits, Job&& job) {
  table.NewSearch();
  near.NewSearch();
  const int threads = std::clamp(limits.threads, 1, kMaxThreads);
  Begin(limits);
  if (threads == 1) {
    halt = nullptr;
    Result r = job(*this);
    r.nodes = nodes;
    r.seconds = Elapsed();
    return r;
  }
  table.SetShared(true);
  near.SetShared(true);
  finished = false;
  halt = &finished;
  while (static_cast<int>(helpers.size()) < threads - 1)
    helpers.push_back(std::make_unique<Impl>(*this, static_cast<int>(helpers.size()) + 1));
  // The main thread alone counts against a node budget.
  Limits helperLimits = limits;
  helperLimits.nodes = 0;
  std::atomic<int> winner{-1};
  std::vector<Result> results(threads);
  std::vector<std::thread> running;
  for (int i = 1; i < threads; ++i)
    running.emplace_back([&, i] {
      Impl& h = *helpers[i - 1];
      h.Begin(helperLimits);
      h.halt = &finished;
      results[i] = job(h);
      int none = -1;
      if (!h.aborted && results[i].exact && winner.compare_exchange_strong(none, i))
        finished = true;
    });
  results[0] = job(*this);
  int none = -1;
  winner.compare_exchange_strong(none, 0);
  finished = true;
  for (auto& t : running) t.join();
  table.SetShared(false);
  near.SetShared(false);
  Result r = results[winner.load()];
  r.nodes = nodes;
  for (int i = 1; i < threads; ++i) r.nodes += helpers[i - 1]->nodes;
  r.seconds = Elapsed();
  return r;
}

Result Searcher::Impl::SolveJob(const Position& p) {
  Result r;
  const u64 moves = bb::Moves(p.own, p.opp);
  if (!moves && bb::Moves(p.opp, p.own) == 0) {
    r.score = bb::FinalScore(p.own, p.opp);
    r.exact = true;
  } else if (!moves) {
    Result other = SolveRoot(p.opp, p.own, kNoSquare, 0);
    r.score = -other.score;
    r.exact = other.exact;
    r.depth = other.depth;
  } else {
    r = SolveRoot(p.own, p.opp, kNoSquare, 0);
  }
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
      // A shallow search first gives the solver its first move and a fallback answer.
      r = MidgameRoot(p.own, p.opp, std::min(maxDepth, 6),
                      limits.seconds > 0 ? limits.seconds / 8 : 0);
      r.score = DiscsOfEval(r.score);
      if (!aborted) {
        Result exact = SolveRoot(p.own, p.opp, r.move, r.score);
        if (exact.exact) r = exact;
      }
    } else {
      r = MidgameRoot(p.own, p.opp, maxDepth, limits.seconds > 0 ? limits.seconds / 3 : 0);
      r.score = DiscsOfEval(r.score);
    }
  }
  return r;
}

Searcher::Searcher(std::size_t tableMegabytes) : impl_(std::make_unique<Impl>(tableMegabytes)) {}
Searcher::~Searcher() = default;

void Searcher::Clear() {
  impl_->table.Clear();
  impl_->near.Clear();
}

Result Searcher::Solve(const Position& p, const Limits& limits) {
  return impl_->Together(limits, [&p](Impl& s) { return s.SolveJob(p); });
}

Result Searcher::Search(const Position& p, const Limits& limits) {
  return impl_->Together(limits, [&p, &limits](Impl& s) { return s.SearchJob(p, limits); });
}

Limits LevelLimits(int level) {
  Limits limits;
  if (level <= 4) {
    limits.seconds = 0.08;
    limits.exactEmpties = 14;
  } else {
    // 18 empties take our solver a few tenths of a second; 20 can take several.
    limits.seconds = 0.9;
    limits.exactEmpties = 18;
    // Measured on FForum 40-79 (tools/train/accuracy): at equal time or nodes the pattern
    // weights at every count lose fewer discs than the fitted evaluation at 20 empties and
    // below; at level 4's budget they did not pay for their slower evaluation.
    limits.eval = EvalModel::kPatterns;
    limits.probcut = true;
  }
  return limits;
}

}  // namespace vtl::ai
