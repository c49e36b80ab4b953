#include "analysis/review.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "analysis/analysis.h"
#include "rules/bitboard.h"
#include "rules/notation.h"
#include "search/book.h"

namespace vtl::ai {

namespace {

// Two self-played 60-move games on one core of the shared 2-core machine: depth 10 reviews
// them in 6 and 9 s of processor time, depth 11 in 14 s, depth 12 in 32 s; the exact part
// takes under a second of it. A review should take at most about 15 s.
constexpr int kReviewDepth = 10;
constexpr int kReviewExactEmpties = 20;

struct Step {
  Position position;  // for the side to move, which has a placement unless the game is over
  bool black = true;  // that side
};

// The positions before each placement, passes made, and the one after the last placement as
// it stands; refuses the first placement that is not legal.
std::vector<Step> Steps(const Position& start, bool black, const std::vector<int>& moves) {
  const Replayed r = Replay(start, black, moves);
  if (r.fault != ReplayFault::kNone) {
    const int m = moves[r.moves.size()];
    throw std::invalid_argument("move " + std::to_string(r.moves.size() + 1) + ", " +
                                (m >= 0 && m <= 63 ? SquareName(m) : std::to_string(m)) +
                                ", is not legal for " + (r.black ? "Black" : "White"));
  }
  std::vector<Step> steps;
  steps.reserve(moves.size() + 1);
  for (const ReplayedMove& move : r.moves) steps.push_back({move.before, move.black});
  steps.push_back({r.end, r.black});
  return steps;
}

int Empties(const Position& p) {
  return 64 - bb::Count(p.own | p.opp);
}

}  // namespace

Limits ReviewLimits() {
  Limits limits;
  limits.depth = kReviewDepth;
  limits.exactEmpties = kReviewExactEmpties;
  limits.eval = EvalModel::kPatternsMidgame;
  limits.threads = 1;
  return limits;
}

std::optional<std::vector<ReviewedMove>> ReviewGame(Searcher& searcher,
                                                    const std::vector<int>& moves,
                                                    const ReviewProgress& progress,
                                                    const std::atomic<bool>* stop, Limits limits) {
  return ReviewGameFrom(searcher, OpeningPosition(), true, moves, progress, stop, limits);
}

std::optional<std::vector<ReviewedMove>> ReviewGameFrom(Searcher& searcher, const Position& start,
                                                        bool black, const std::vector<int>& moves,
                                                        const ReviewProgress& progress,
                                                        const std::atomic<bool>* stop,
                                                        Limits limits) {
  const std::vector<Step> steps = Steps(start, black, moves);
  limits.stop = stop;
  // The book answers where it holds a position; the searches never draw from it.
  const book::Book* const book = limits.book;
  limits.book = nullptr;
  searcher.Clear();
  const int total = static_cast<int>(moves.size());
  std::vector<ReviewedMove> review(moves.size());
  // Where both values are searched, the position after a move gets one ply less than the
  // position before it, so that both see as far; over the exact part one solve serves both.
  Limits shallowLimits = limits;
  shallowLimits.depth = std::max(limits.depth - 1, 1);
  std::vector<book::BookMove> known, knownBefore;
  for (int j = 0; j <= total; ++j) {
    const Step& s = steps[j];
    knownBefore = std::move(known);
    known = book && j < total ? book->Moves(s.position) : std::vector<book::BookMove>{};
    bool stopped = false;
    MoveValue shallow, deep;
    std::optional<int> bookPlayed;  // the book's value of the move that led here
    if (j > 0)
      for (const book::BookMove& k : knownBefore)
        if (k.move == moves[j - 1]) bookPlayed = k.value;
    const bool solved = j > 0 && !bookPlayed && Empties(s.position) <= limits.exactEmpties;
    if (j > 0 && !bookPlayed)
      shallow = PositionValue(searcher, s.position, shallowLimits, &stopped);
    if (stopped) return std::nullopt;
    if (j < total) {
      if (!known.empty())
        deep = {known.front().move, known.front().value, false, true};
      else
        deep = solved ? shallow : PositionValue(searcher, s.position, limits, &stopped);
      if (stopped) return std::nullopt;
    }

    if (j > 0) {
      ReviewedMove& r = review[j - 1];
      if (bookPlayed) {
        r.played = *bookPlayed;
        r.exact = false;
        // Of the book's equal best moves, the one played is shown as the best.
        if (r.played == r.bestValue) r.best = r.move;
      } else {
        r.played = s.black == r.black ? shallow.value : -shallow.value;
        r.exact = r.exact && shallow.exact;
        r.book = false;
      }
      // Estimates of different depths can disagree: the move played is then the best known,
      // or keeps the best move's value when the search chose it. Exact values always agree.
      if (!r.exact && r.played > r.bestValue) {
        r.best = r.move;
        r.bestValue = r.played;
      } else if (!r.exact && r.move == r.best) {
        r.played = r.bestValue;
      }
      r.loss = r.bestValue - r.played;
      r.blackAfter = r.black ? r.played : -r.played;
    }
    if (j < total) {
      ReviewedMove& r = review[j];
      r.number = j + 1;
      r.black = s.black;
      r.move = moves[j];
      r.best = deep.move;
      r.bestValue = deep.value;
      r.exact = deep.exact;
      r.book = deep.book;
    }
    if (progress && !progress(j, total)) return std::nullopt;
    if (stop && stop->load(std::memory_order_relaxed)) return std::nullopt;
  }
  return review;
}

}  // namespace vtl::ai
