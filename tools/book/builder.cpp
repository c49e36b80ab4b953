/*
 * Builds the book one entry at a time on top of negamax values. Step first has Refresh walk the
 * book from the opening position, recomputing values and reporting an entry whose leaf move needs
 * choosing again; failing that, it walks the lines breadth first for the cheapest move to add.
 * Either way Store does the work: SearchLeaf picks a move leading out of the book, LeafWorth
 * prices it, and the entry is written, after which Refresh carries the new value upwards.
 * RevalueLeaves prices existing leaf moves in parallel and touches the book after its threads have
 * joined.
 */
#include "builder.h"

#include <bit>
#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vtl::bookbuild {

namespace {

using ai::Position;
using ai::book::After;
using ai::book::CanonicalOf;
using ai::book::Entry;
using ai::book::Next;
using Key = std::pair<std::uint64_t, std::uint64_t>;

// Positions sharing a canonical form get the same key, so the maps in Refresh and Step hold them
// once.
Key KeyOf(const Position& p) {
  const Position k = CanonicalOf(p).key;
  return {k.own, k.opp};
}

int Discs(const Position& p) {
  return std::popcount(p.own | p.opp);
}

// The final disc difference for the side to move in an ended game, the empties to the winner.
int FinalScore(const Position& p) {
  const int diff = std::popcount(p.own) - std::popcount(p.opp);
  const int empties = 64 - Discs(p);
  // With 40 discs against 20 the difference is 20 and the 4 empties make it 24; a draw stays 0
  // however many squares are empty.
  return diff > 0 ? diff + empties : diff < 0 ? diff - empties : 0;
}

// A null pointer means the run cannot be stopped. Relaxed order is enough because the flag is only
// polled and no other data is read on the strength of it.
bool Stopped(const std::atomic<bool>* stop) {
  return stop && stop->load(std::memory_order_relaxed);
}

}  // namespace

std::optional<int> PlayOut(ai::Searcher& searcher, const Position& q, int depth, int exactEmpties,
                           const std::atomic<bool>* stop, std::uint64_t* nodes) {
  searcher.Clear();
  ai::Limits limits;
  limits.depth = depth;
  limits.probcut = true;
  limits.eval = ai::EvalModel::kPatterns;
  limits.exactEmpties = exactEmpties;
  limits.stop = stop;
  Position p = q;
  int sign = 1;  // +1 while p's side to move is q's
  for (;;) {
    if (!ai::LegalMoves(p)) {
      const Position back = ai::Play(p, ai::kPass);
      // Neither side can move, so the game is over; p is still seen from the side that was to move
      // before the trial pass, which is the side sign refers to.
      if (!ai::LegalMoves(back)) return sign * FinalScore(p);
      p = back;
      sign = -sign;
      continue;
    }
    const ai::Result r = searcher.Search(p, limits);
    // Tested before r is used, because an interrupted search may hold an unfinished result.
    if (Stopped(stop)) return std::nullopt;
    if (nodes) *nodes += r.nodes;
    // Once solved, both sides play the solver's moves: the game ends at its value.
    if (r.exact) return sign * r.score;
    p = ai::Play(p, r.move);
    sign = -sign;
  }
}

Builder::Builder(ai::book::Book book, const Options& options, std::size_t tableMegabytes)
    : book_(std::move(book)), options_(options), searcher_(tableMegabytes) {}

// A lone legal move is followed instead of searched, at the cost of one ply, until a position with
// a choice or the end of the game is reached. Scores are negated on the way back unless the
// opponent had to pass, since then the same side is to move again.
int Builder::Value(const Position& q, int depth, const ai::Limits& limits) {
  const std::uint64_t moves = ai::LegalMoves(q);
  if (std::popcount(moves) == 1) {
    const int move = std::countr_zero(moves);
    const Next n = After(q, move);
    if (n.over) return -FinalScore(ai::Play(q, move));
    const int v = Value(n.position, depth - 1, limits);
    return n.passed ? v : -v;
  }
  ai::Limits l = limits;
  // Following forced moves can bring depth to zero or below, so the search gets at least one ply.
  l.depth = std::max(depth, 1);
  const ai::Result r = searcher_.Search(q, l);
  nodes_ += r.nodes;
  ++searches_;
  return r.score;
}

Builder::Leaf Builder::SearchLeaf(const Position& p, const std::atomic<bool>* stop,
                                  StepReport& report) {
  const std::uint64_t legal = ai::LegalMoves(p);
  std::uint64_t allowed = 0;
  for (std::uint64_t m = legal; m; m &= m - 1) {
    const Next n = After(p, std::countr_zero(m));
    // `m & (0 - m)` isolates the lowest set bit, the same square that countr_zero names. A move
    // that ends the game has no child to look up, so it remains a candidate.
    if (n.over || !book_.Find(n.position)) allowed |= m & (0 - m);
  }
  Leaf leaf;
  // Every move already leads into the book. The leaf keeps kPass with stopped false, which Store
  // takes as a valid answer, not as an interruption.
  if (!allowed) return leaf;
  ai::Limits limits;
  limits.depth = options_.depth;
  limits.probcut = true;
  limits.eval = ai::EvalModel::kPatterns;
  // A search that reaches the end anyway is better made exact.
  limits.exactEmpties = options_.depth;
  limits.threads = options_.threads;
  limits.stop = stop;
  // Value adds to these two members as it recurses, so they restart here and are moved into the
  // report at the end.
  nodes_ = 0;
  searches_ = 0;
  // With nothing excluded, one search of p itself finds the best move. A single legal move goes to
  // the last branch instead, where Value can follow it.
  if (allowed == legal && std::popcount(legal) >= 2) {
    const ai::Result r = searcher_.Search(p, limits);
    nodes_ += r.nodes;
    ++searches_;
    leaf.move = r.move;
    leaf.value = r.score;
  } else if (options_.leafSearch == LeafSearch::kAll && std::popcount(legal) >= 2) {
    const ai::RootValues values = searcher_.AllMoves(p, limits);
    nodes_ += values.nodes;
    ++searches_;
    // The first allowed move is taken, which relies on the list being ordered best first.
    for (const ai::MoveValue& v : values.moves)
      if (allowed >> v.move & 1) {
        leaf.move = v.move;
        leaf.value = v.value;
        break;
      }
    // At least one move is allowed here, so finding none in the list means the search did not
    // finish.
    leaf.stopped = leaf.move == ai::kPass;
  } else {
    int best = INT_MIN;
    for (std::uint64_t m = allowed; m && !Stopped(stop); m &= m - 1) {
      const int move = std::countr_zero(m);
      const Next n = After(p, move);
      int v = 0;
      if (n.over) {
        v = -FinalScore(ai::Play(p, move));
      } else {
        v = Value(n.position, options_.depth - 1, limits);
        if (!n.passed) v = -v;
      }
      // The strict comparison leaves ties with the lowest-numbered square. If the loop ends before
      // trying a move, best is still INT_MIN, so callers must check stopped before reading value.
      if (v > best) best = v, leaf.move = move;
    }
    leaf.value = best;
  }
  report.searches += searches_;
  report.nodes += nodes_;
  leaf.stopped = leaf.stopped || Stopped(stop);
  return leaf;
}

// The playout starts after the move, so its result is negated to p's side unless the opponent
// passed. A move that ends the game is scored directly, without a playout.
std::optional<int> Builder::LeafWorth(ai::Searcher& searcher, const Position& p, int move,
                                      int searched, const std::atomic<bool>* stop,
                                      StepReport* report) {
  if (options_.leafValue == LeafValue::kSearch) return searched;
  const Next n = After(p, move);
  if (n.over) return -FinalScore(ai::Play(p, move));
  std::uint64_t nodes = 0;
  const std::optional<int> v =
      PlayOut(searcher, n.position, options_.playoutDepth, options_.playoutExact, stop, &nodes);
  if (report) report->nodes += nodes;
  if (!v) return std::nullopt;
  return n.passed ? *v : -*v;
}

// Both early returns come before Put, which is what leaves the book unchanged on a stop.
bool Builder::Store(const Position& p, const std::atomic<bool>* stop, StepReport& report) {
  Leaf leaf = SearchLeaf(p, stop, report);
  if (leaf.stopped) return false;
  if (leaf.move != ai::kPass) {
    const std::optional<int> worth = LeafWorth(searcher_, p, leaf.move, leaf.value, stop, &report);
    if (!worth) return false;
    leaf.value = *worth;
  }
  Entry e;
  e.depth = options_.leafValue == LeafValue::kPlayout ? options_.playoutDepth : options_.depth;
  e.leafMove = leaf.move;
  e.leafValue = leaf.move == ai::kPass ? 0 : leaf.value;
  // Without a leaf move the value has to come from the children alone, so INT_MIN keeps the
  // placeholder 0 out of the maximum. With a leaf worth 2 and a child valued -4 for the opponent,
  // the entry becomes 4.
  int best = leaf.move == ai::kPass ? INT_MIN : leaf.value;
  for (std::uint64_t m = ai::LegalMoves(p); m; m &= m - 1) {
    const Next n = After(p, std::countr_zero(m));
    if (n.over) continue;
    if (const auto child = book_.Find(n.position))
      best = std::max(best, n.passed ? child->value : -child->value);
  }
  e.value = best;
  book_.Put(p, e);
  report.position = p;
  report.ply = Discs(p) - 4;
  report.leafMove = e.leafMove;
  report.leafValue = e.leafValue;
  return true;
}

void Builder::Refresh(Position* stale, bool* found) {
  std::map<Key, int> memo;
  // Depth-first over book positions, with memo so that a position reached by several move orders
  // is computed once. It must only be called on positions the book holds, since the lookup is
  // dereferenced unchecked.
  std::function<int(const Position&)> visit = [&](const Position& p) -> int {
    const Key key = KeyOf(p);
    if (const auto it = memo.find(key); it != memo.end()) return it->second;
    Entry e = *book_.Find(p);
    int best = INT_MIN;
    bool outside = false;
    for (std::uint64_t m = ai::LegalMoves(p); m; m &= m - 1) {
      const Next n = After(p, std::countr_zero(m));
      if (!n.over && book_.Find(n.position)) {
        const int v = visit(n.position);
        best = std::max(best, n.passed ? v : -v);
      } else {
        outside = true;
      }
    }
    bool leafJoined = false;
    if (e.leafMove != ai::kPass) {
      const Next n = After(p, e.leafMove);
      leafJoined = !n.over && book_.Find(n.position).has_value();
      if (!leafJoined) best = std::max(best, e.leafValue);
    }
    // An entry is stale if its leaf move's child is now in the book, or if it has no leaf move
    // while some move still leads outside. The test follows the visits to the children, so a stale
    // descendant is reported before its ancestor. The caller must pass `*found` as false.
    if ((leafJoined || (outside && e.leafMove == ai::kPass)) && found && !*found)
      *stale = p, *found = true;
    if (best == INT_MIN) best = e.value;  // nothing valued yet: the leaf's search comes next
    if (best != e.value) {
      e.value = best;
      book_.Put(p, e);
    }
    memo.emplace(key, best);
    return best;
  };
  if (book_.Find(ai::OpeningPosition())) visit(ai::OpeningPosition());
}

bool Builder::RevalueLeaves(
    int threads, const std::atomic<bool>* stop,
    const std::function<void(const Position&, int before, int after)>& done) {
  std::vector<std::pair<Position, Entry>> entries;
  book_.ForEach([&](const Position& p, const Entry& e) {
    if (e.leafMove != ai::kPass) entries.emplace_back(p, e);
  });
  std::vector<std::optional<int>> worth(entries.size());
  std::atomic<std::size_t> next{0};
  std::mutex told;
  auto work = [&] {
    ai::Searcher searcher(64);
    // fetch_add hands each index to one worker, so the slots of worth are written without a lock.
    for (std::size_t i; (i = next.fetch_add(1)) < entries.size() && !Stopped(stop);) {
      const auto& [p, e] = entries[i];
      worth[i] = LeafWorth(searcher, p, e.leafMove, e.leafValue, stop, nullptr);
      if (!worth[i]) return;
      // Keeps calls to `done` from overlapping.
      const std::lock_guard lock(told);
      if (done) done(p, e.leafValue, *worth[i]);
    }
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too: 4 threads means 3 started here.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // Nothing has been written to the book yet, and past this point every slot of worth is filled,
  // so the loop below can dereference them.
  if (Stopped(stop)) return false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry e = entries[i].second;
    e.leafValue = *worth[i];
    if (options_.leafValue == LeafValue::kPlayout) e.depth = options_.playoutDepth;
    book_.Put(entries[i].first, e);
  }
  // The loop replaced leaf values but not entry values; this folds them in.
  Refresh(nullptr, nullptr);
  return true;
}

StepReport Builder::Step(const std::atomic<bool>* stop) {
  const auto start = std::chrono::steady_clock::now();
  StepReport report;
  auto finish = [&](StepReport::Kind kind) {
    report.kind = kind;
    // Runs before the clock is read, so seconds includes the refresh.
    if (kind == StepReport::kAdded || kind == StepReport::kRevalued) Refresh(nullptr, nullptr);
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
  };
  const Position root = ai::OpeningPosition();
  if (!book_.Find(root))
    return finish(Store(root, stop, report) ? StepReport::kAdded : StepReport::kStopped);

  Position stale;
  bool found = false;
  // Stale entries go first because the losses computed below depend on the values in the book.
  // Adding a leaf move's child makes the parent stale, so a later step picks that parent a new
  // leaf move.
  Refresh(&stale, &found);
  if (found)
    return finish(Store(stale, stop, report) ? StepReport::kRevalued : StepReport::kStopped);

  // The lines from the start, one ply at a time, each position with the least any line to it
  // loses; the leaf move to grow is the one whose line loses least, nearest the start.
  struct Reached {
    Position p;
    int loss;
  };
  struct Candidate {
    Position p;
    int move = ai::kPass, loss = INT_MAX, ply = INT_MAX;
  } grow;
  std::map<Key, Reached> layer{{KeyOf(root), {root, 0}}};
  while (!layer.empty()) {
    std::map<Key, Reached> next;
    for (const auto& [key, r] : layer) {
      const int ply = Discs(r.p) - 4;
      const std::optional<Entry> e = book_.Find(r.p);
      // Positions at the ply limit are not expanded, so the deepest position that can be added
      // lies exactly at options_.plies.
      if (!e || ply >= options_.plies) continue;
      for (const ai::book::BookMove& m : book_.Moves(r.p)) {
        // If the entry is worth 4 and the move 3, the line loses 1 more; on top of an earlier loss
        // of 1 that makes 2, still within a width of 2.
        const int loss = r.loss + e->value - m.value;
        if (loss > options_.width) continue;
        const Next n = After(r.p, m.move);
        if (m.inBook) {
          // Lines that transpose into the same position merge, keeping the smaller loss.
          auto [it, added] = next.try_emplace(KeyOf(n.position), Reached{n.position, loss});
          if (!added && loss < it->second.loss) it->second = {n.position, loss};
        } else if (!n.over && (loss < grow.loss || (loss == grow.loss && ply < grow.ply))) {
          grow = {r.p, m.move, loss, ply};
        }
      }
    }
    layer = std::move(next);
  }
  if (grow.move == ai::kPass) return finish(StepReport::kDone);
  report.loss = grow.loss;
  return finish(Store(After(grow.p, grow.move).position, stop, report) ? StepReport::kAdded
                                                                       : StepReport::kStopped);
}

}  // namespace vtl::bookbuild
