// Searcher: iterative-deepening principal variation search over the evaluation (midgame.cpp),
// and the exact endgame solver (endgame.cpp). Neither allocates per node: move lists live on
// the stack and the transposition tables are allocated once with the Searcher. This file
// holds the facade, the limits and the polling of them.
#include <algorithm>
#include <bit>

#include "ai/ai.h"
#include "ai/eval.h"
#include "ai/patterns.h"
#include "ai/search_impl.h"

namespace vtl::ai {

using bb::u64;

void Searcher::Impl::Begin(const Limits& limits) {
  table.NewSearch();
  near.NewSearch();
  nodes = 0;
  budget = limits.nodes;
  stop = limits.stop;
  seconds = limits.seconds;
  start = std::chrono::steady_clock::now();
  aborted = false;
  // The pattern weights are read when a search first wants them, never at start-up.
  eval = {limits.eval, limits.eval == EvalModel::kFitted ? nullptr : patterns::Builtin()};
  nextPoll = budget ? std::min<std::uint64_t>(kPollInterval, budget) : kPollInterval;
}

bool Searcher::Impl::Poll() {
  nextPoll = nodes + kPollInterval;
  if (budget) {
    if (nodes >= budget) aborted = true;
    nextPoll = std::min(nextPoll, budget);
  }
  if (stop && stop->load(std::memory_order_relaxed)) aborted = true;
  if (seconds > 0 && Elapsed() >= seconds) aborted = true;
  return aborted;
}

Searcher::Searcher(std::size_t tableMegabytes) : impl_(std::make_unique<Impl>(tableMegabytes)) {}
Searcher::~Searcher() = default;

void Searcher::Clear() {
  impl_->table.Clear();
  impl_->near.Clear();
}

Result Searcher::Solve(const Position& p, const Limits& limits) {
  Impl& s = *impl_;
  s.Begin(limits);
  Result r;
  const u64 moves = bb::Moves(p.own, p.opp);
  if (!moves && bb::Moves(p.opp, p.own) == 0) {
    r.score = bb::FinalScore(p.own, p.opp);
    r.exact = true;
  } else if (!moves) {
    Result other = s.SolveRoot(p.opp, p.own, kNoSquare, 0);
    r.score = -other.score;
    r.exact = other.exact;
    r.depth = other.depth;
  } else {
    r = s.SolveRoot(p.own, p.opp, kNoSquare, 0);
  }
  r.nodes = s.nodes;
  r.seconds = s.Elapsed();
  return r;
}

Result Searcher::Search(const Position& p, const Limits& limits) {
  Impl& s = *impl_;
  s.Begin(limits);
  Result r;
  const u64 moves = bb::Moves(p.own, p.opp);
  const int empties = 64 - bb::Count(p.own | p.opp);
  if (!moves) {
    if (bb::Moves(p.opp, p.own) == 0) {
      r.score = bb::FinalScore(p.own, p.opp);
      r.exact = true;
    } else {
      r.score = DiscsOfEval(-s.eval(p.opp, p.own));
    }
  } else if (bb::Count(moves) == 1) {
    // Nothing to choose: answer at once and keep the time for later moves.
    r.move = std::countr_zero(moves);
    const Position next = Play(p, r.move);
    r.score = DiscsOfEval(-s.eval(next.own, next.opp));
    r.depth = 1;
  } else {
    const int maxDepth = std::min(std::max(limits.depth, 1), empties);
    if (empties <= limits.exactEmpties) {
      // A shallow search first gives the solver its first move and a fallback answer.
      r = s.MidgameRoot(p.own, p.opp, std::min(maxDepth, 6),
                        limits.seconds > 0 ? limits.seconds / 8 : 0);
      r.score = DiscsOfEval(r.score);
      if (!s.aborted) {
        Result exact = s.SolveRoot(p.own, p.opp, r.move, r.score);
        if (exact.exact) r = exact;
      }
    } else {
      r = s.MidgameRoot(p.own, p.opp, maxDepth, limits.seconds > 0 ? limits.seconds / 3 : 0);
      r.score = DiscsOfEval(r.score);
    }
  }
  r.nodes = s.nodes;
  r.seconds = s.Elapsed();
  return r;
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
    // Measured on FForum 60-79 (tools/train/accuracy): at equal time the pattern weights lose
    // fewer discs here; at level 4's budget they did not pay for their slower evaluation.
    limits.eval = EvalModel::kPatternsMidgame;
  }
  return limits;
}

}  // namespace vtl::ai
