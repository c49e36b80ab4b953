// Searcher: iterative-deepening principal variation search over the evaluation (midgame.cpp),
// and the exact endgame solver (endgame.cpp). Neither allocates per node: move lists live on
// the stack and the transposition tables are allocated once with the Searcher. This file
// holds the facade, the limits and the polling of them.
#include <algorithm>
#include <bit>
#include <chrono>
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
    p.threads.emplace_back([h, &p, index] { h->Serve(p, index); });
  }
  return p;
}

void Searcher::Impl::Serve(Pool& p, int index) {
  std::unique_lock l(p.lock);
  for (;;) {
    if (p.quit) return;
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

// Opens list[from..count) to the other threads and works on it beside them; returns when all
// have left, with the best of the whole list.
[[gnu::noinline]] Best Searcher::Impl::Split(u64 own, u64 opp, Move* list, int from, int count,
                                             int alpha, int beta, Best best, int n, int depth) {
  // Handed out in order from here on, so sorted once rather than picked.
  std::stable_sort(list + from, list + count,
                   [](const Move& x, const Move& y) { return x.order > y.order; });
  SplitPoint sp;
  sp.own = own;
  sp.opp = opp;
  sp.n = n;
  sp.depth = depth;
  sp.beta = beta;
  std::copy(list + from, list + count, sp.list + from);
  sp.count = count;
  sp.parent = split;
  sp.next = from;
  sp.alpha = alpha;
  sp.best = best;
  Pool& p = *splits;
  {
    std::lock_guard l(p.lock);
    p.open.push_back(&sp);
  }
  p.wake.notify_all();
  Work(sp);
  std::unique_lock l(p.lock);
  std::erase(p.open, &sp);
  while (sp.inside > 0) {
    // The threads still here may have split below: helping them brings this split's end nearer.
    if (SplitPoint* below = p.Joinable(&sp)) {
      ++below->inside;
      l.unlock();
      aborted = false;
      Work(*below);
      l.lock();
      if (--below->inside == 0) p.wake.notify_all();
      continue;
    }
    p.available.fetch_add(1, std::memory_order_relaxed);
    p.wake.wait_for(l, std::chrono::milliseconds(1));
    p.available.fetch_sub(1, std::memory_order_relaxed);
    // Waiting counts no nodes: the time limit and the stop flag are still watched.
    l.unlock();
    Poll();
    l.lock();
  }
  best = sp.best;
  l.unlock();
  // A cutoff here ends only this node; one above, or the end of the search, goes on upwards.
  aborted = Abandoned(sp.parent);
  return best;
}

// Takes moves of `sp` until none is left or it has cut; each is searched with a null window
// on the best so far and, when it beats it, inside the window.
void Searcher::Impl::Work(SplitPoint& sp) {
  SplitPoint* const outer = split;
  split = &sp;
  Pool& p = *splits;
  std::unique_lock l(p.lock);
  while (sp.next < sp.count && !sp.stop.load(std::memory_order_relaxed)) {
    const int i = sp.next++;
    const int a = sp.alpha;
    l.unlock();
    const Move& m = sp.list[i];
    const Position c = ChildOf(sp.own, sp.opp, m.flips, m.square);
    auto search = [&](int lo, int hi) {
      return sp.depth > 0 ? Midgame(c.own, c.opp, sp.depth - 1, lo, hi)
                          : SolveAny(c.own, c.opp, lo, hi);
    };
    int v = -search(-a - 1, -a);
    if (!aborted && v > a && v < sp.beta) v = -search(-sp.beta, -v);
    l.lock();
    if (aborted) break;
    if (v > sp.best.value) {
      sp.best = {v, i};
      if (v > sp.alpha) sp.alpha = v;
      if (v >= sp.beta) sp.stop = true;
    }
  }
  split = outer;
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
Result Searcher::Impl::Together(const Limits& limits, Job&& job) {
  table.NewSearch();
  near.NewSearch();
  const int threads = std::clamp(limits.threads, 1, kMaxThreads);
  Begin(limits);
  helpersActive = threads - 1;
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
  helperLimits.observer = nullptr;
  // The helpers are idle: they touch their state only at a split, which the lock below
  // publishes.
  for (int i = 0; i < threads - 1; ++i) {
    Impl& h = *helpers[i];
    h.near.NewSearch();
    h.Begin(helperLimits);
    h.start = start;
    h.halt = &p.halt;
    h.splits = &p;
  }
  halt = &p.halt;
  p.halt = false;
  {
    std::lock_guard l(p.lock);
    p.active = threads - 1;
    p.available = threads - 1;
  }
  splits = &p;
  Result r = job(*this);
  splits = nullptr;
  {
    // Every split has closed, so no helper works any more.
    std::lock_guard l(p.lock);
    p.active = 0;
    p.available = 0;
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
  return impl_->Together(limits, [&p, &limits](Impl& s) { return s.SearchJob(p, limits); });
}

RootValues Searcher::AllMoves(const Position& p, const Limits& limits) {
  RootValues values;
  const Result r = impl_->Together(limits, [&](Impl& s) { return s.ValuesJob(p, limits, values); });
  values.nodes = r.nodes;
  values.seconds = r.seconds;
  return values;
}

Limits LevelLimits(int level) {
  Limits limits;
  // Two threads solved FForum 40-49 1.6 times as fast as one, and searched FForum 60-79's
  // middle games to 15 plies 1.7 times as fast.
  limits.threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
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
