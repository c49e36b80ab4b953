// The helper threads of a Searcher and the split points where they share a node's moves with
// the thread that searches it (Young Brothers Wait: only once the eldest move has not cut).
#include "search/pool.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "search/search_impl.h"

namespace vtl::ai {

using bb::u64;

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
        ++p.working;
        p.available.fetch_sub(1, std::memory_order_relaxed);
        l.unlock();
        Work(*sp);
        aborted = false;
        l.lock();
        --p.working;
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
[[gnu::noinline]] Best Searcher::Impl::Split(u64 own, u64 opp, ListedMove* list, int from,
                                             int count, int alpha, int beta, Best best, int n,
                                             int depth, int* values) {
  // Handed out in order from here on, so sorted once rather than picked.
  if (!values)
    std::stable_sort(list + from, list + count,
                     [](const ListedMove& x, const ListedMove& y) { return x.order > y.order; });
  SplitPoint sp;
  sp.values = values;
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
    const ListedMove& m = sp.list[i];
    const Position c = ChildOf(sp.own, sp.opp, m.flips, m.square);
    if (sp.values) {
      // Only the main thread tells, and its moves' values are told with the others' at the end.
      const int v = Converge(c, sp.values[i], [&](int value, Bound bound) {
        if (bound != Bound::kValue && Telling()) TellMove(m.square, value, bound, sp.n, true);
      });
      l.lock();
      if (aborted) break;
      sp.values[i] = v;
      continue;
    }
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

int Searcher::HelpersAtWork() const {
  if (!impl_->pool) return 0;
  std::lock_guard l(impl_->pool->lock);
  return impl_->pool->working;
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

Result Searcher::Impl::Together(const Limits& limits, const std::function<Result(Impl&)>& job) {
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

}  // namespace vtl::ai
