// Searcher: iterative-deepening principal variation search over the evaluation (midgame.cpp),
// and the exact endgame solver (endgame.cpp). Neither allocates per node: move lists live on
// the stack and the transposition tables are allocated once with the Searcher. This file
// holds the facade, the limits and the polling of them.
#include <algorithm>
#include <bit>
#include <mutex>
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

SplitPoint* Pool::Joinable(const SplitPoint* under) const {
  SplitPoint* pick = nullptr;
  for (SplitPoint* s : open) {
    if (s->next >= s->count || s->stop.load(std::memory_order_relaxed)) continue;
    if (under) {
      const SplitPoint* a = s->parent;
      while (a && a != under) a = a->parent;
      if (!a) continue;
    }
    // Nearest the root: the most work for one wake-up.
    if (!pick || s->n > pick->n) pick = s;
  }
  return pick;
}

Pool& Searcher::Impl::Helpers(int count) {
  if (!pool) pool = std::make_unique<Pool>();
  Pool& p = *pool;
  while (static_cast<int>(helpers.size()) < count) {
    const int index = static_cast<int>(helpers.size());
    helpers.push_back(std::make_unique<Impl>(*this));
    Impl* h = helpers.back().get();
    // The ticket now, not when the thread starts: a job given meanwhile is its own to run.
    p.threads.emplace_back([h, &p, index, seen = p.ticket] { h->Serve(p, index, seen); });
  }
  return p;
}

void Searcher::Impl::Serve(Pool& p, int index, std::uint64_t seen) {
  std::unique_lock l(p.lock);
  for (;;) {
    if (p.quit) return;
    if (index < p.active && p.job && p.ticket != seen) {
      seen = p.ticket;
      l.unlock();
      p.job(index + 1);
      l.lock();
      if (--p.running == 0) p.wake.notify_all();
      continue;
    }
    if (index < p.active && splits) {
      if (SplitPoint* sp = p.Joinable(nullptr)) {
        ++sp->inside;
        p.available.fetch_sub(1, std::memory_order_relaxed);
        l.unlock();
        Work(*sp);
        aborted = false;
        l.lock();
        p.available.fetch_add(1, std::memory_order_relaxed);
        if (--sp->inside == 0) p.wake.notify_all();
        continue;
      }
    }
    p.wake.wait(l);
  }
}

Searcher::Impl::~Impl() {
  if (!pool) return;
  {
    std::lock_guard l(pool->lock);
    pool->quit = true;
  }
  pool->wake.notify_all();
  for (std::thread& t : pool->threads) t.join();
}

template <typename Job>
Result Searcher::Impl::Together(const Limits& limits, bool divide, Job&& job) {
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
  Pool& p = Helpers(threads - 1);
  // The main thread alone counts against a node budget.
  Limits helperLimits = limits;
  helperLimits.nodes = 0;
  // The helpers are idle: they touch their state only at a job or a split, which the lock
  // below publishes.
  for (int i = 0; i < threads - 1; ++i) {
    Impl& h = *helpers[i];
    h.near.NewSearch();
    h.Begin(helperLimits);
    h.start = start;
    h.halt = &p.halt;
    h.splits = divide ? &p : nullptr;
  }
  halt = &p.halt;
  p.halt = false;
  Result r;
  if (divide) {
    {
      std::lock_guard l(p.lock);
      p.active = threads - 1;
      p.available = threads - 1;
    }
    splits = &p;
    r = job(*this);
    splits = nullptr;
    // Every split has closed, so no helper works any more.
    std::lock_guard l(p.lock);
    p.active = 0;
    p.available = 0;
  } else {
    std::atomic<int> winner{-1};
    std::vector<Result> results(threads);
    {
      std::lock_guard l(p.lock);
      p.active = threads - 1;
      p.running = threads - 1;
      p.job = [&](int i) {
        Impl& h = *helpers[i - 1];
        results[i] = job(h);
        int none = -1;
        if (!h.aborted && results[i].exact && winner.compare_exchange_strong(none, i))
          p.halt = true;
      };
      ++p.ticket;
    }
    p.wake.notify_all();
    results[0] = job(*this);
    int none = -1;
    winner.compare_exchange_strong(none, 0);
    p.halt = true;
    std::unique_lock l(p.lock);
    p.wake.wait(l, [&p] { return p.running == 0; });
    p.job = nullptr;
    p.active = 0;
    r = results[winner.load()];
  }
  halt = nullptr;
  table.SetShared(false);
  r.nodes = nodes;
  for (int i = 0; i < threads - 1; ++i) r.nodes += helpers[i]->nodes;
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
  for (auto& h : impl_->helpers) h->near.Clear();
}

// Several threads split the exact solver's tree between them; in the middle game they run
// the same search side by side (Lazy SMP).
Result Searcher::Solve(const Position& p, const Limits& limits) {
  return impl_->Together(limits, true, [&p](Impl& s) { return s.SolveJob(p); });
}

Result Searcher::Search(const Position& p, const Limits& limits) {
  const bool exact = 64 - bb::Count(p.own | p.opp) <= limits.exactEmpties;
  Limits run = limits;
  if (!exact && limits.splitOnly) run.threads = 1;
  return impl_->Together(run, exact, [&p, &run](Impl& s) { return s.SearchJob(p, run); });
}

Limits LevelLimits(int level) {
  Limits limits;
  // Measured on FForum 40-49: two threads solved it 1.6 times as fast as one.
  limits.threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
  limits.splitOnly = true;
  if (level <= 4) {
    limits.seconds = 0.08;
    limits.exactEmpties = 14;
  } else {
    // FForum's problems of 19 and 20 empties took our solver 0.05-0.31 s on two threads and
    // 0.1-0.5 s on one; 21 and 22 up to 0.7 s on two and 1.3 s on one.
    limits.seconds = 0.9;
    limits.exactEmpties = 20;
    // Measured on FForum 40-79 (tools/train/accuracy): at equal time or nodes the pattern
    // weights at every count lose fewer discs than the fitted evaluation at 20 empties and
    // below; at level 4's budget they did not pay for their slower evaluation.
    limits.eval = EvalModel::kPatterns;
    limits.probcut = true;
  }
  return limits;
}

}  // namespace vtl::ai
