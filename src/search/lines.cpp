// What a search tells its observer: the nodes and time so far, the root moves' values and the
// best lines, read from the table or, for a solved score, proved move by move.
#include <bit>

#include "search/search_impl.h"

namespace vtl::ai {

using bb::u64;

std::uint64_t Searcher::Impl::AllNodes() const {
  std::uint64_t all = nodes;
  for (int i = 0; i < helpersActive; ++i) all += helpers[i]->nodes;
  return all;
}

void Searcher::Impl::TellMove(int move, int value, Bound bound, int depth, bool exact) {
  observer->RootMove({move, value, bound, depth, exact});
}

void Searcher::Impl::TellIteration(SearchReport& report) {
  // Making the line may have met the stop.
  if (!Telling()) return;
  report.nodes = AllNodes();
  report.seconds = Elapsed();
  observer->Iteration(report);
}

void Searcher::Impl::TellSolved(u64 own, u64 opp, const Result& r) {
  if (!Telling()) return;
  SearchReport report;
  report.depth = 64 - bb::Count(own | opp);
  report.score = r.score;
  report.exact = true;
  report.line = ExactLine(own, opp, r.score, r.move == kPass ? kNoSquare : r.move);
  TellIteration(report);
}

std::vector<int> Searcher::Impl::MidgameLine(u64 own, u64 opp, int first, int depth, int score) {
  std::vector<int> line{first};
  Position q = Play({own, opp}, first);
  int value = -score;  // of q, for its side to move
  for (int left = depth - 1; left > 0;) {
    const u64 moves = bb::Moves(q.own, q.opp);
    if (!moves) {
      if (!bb::Moves(q.opp, q.own)) break;
      // The search passes without spending a ply.
      line.push_back(kPass);
      q = {q.opp, q.own};
      value = -value;
      continue;
    }
    int tableMove = kNoSquare;
    if (Entry e; table.Read(q.own, q.opp, e) && e.kind == kMidgame) tableMove = e.move;
    ListedMove list[kMaxMoves];
    const int count = RootMoves(q.own, q.opp, list, tableMove);
    // The move whose position has the value that the line needs; the table's move mostly, its
    // value read straight from the table.
    int i = 0;
    for (; i < count; ++i) {
      const Position c = ChildOf(q.own, q.opp, list[i].flips, list[i].square);
      const int v = -Midgame(c.own, c.opp, left - 1, -value - 1, -value + 1);
      if (aborted) return {};
      if (v == value) break;
    }
    // The selective search's values may not add up: the line stops there.
    if (i == count) break;
    line.push_back(list[i].square);
    q = ChildOf(q.own, q.opp, list[i].flips, list[i].square);
    value = -value;
    --left;
  }
  return line;
}

std::vector<int> Searcher::Impl::ExactLine(u64 own, u64 opp, int score, int first) {
  std::vector<int> line;
  for (;;) {
    const u64 moves = bb::Moves(own, opp);
    if (!moves) {
      if (!bb::Moves(opp, own)) return line;
      line.push_back(kPass);
      std::swap(own, opp);
      score = -score;
      continue;
    }
    const int n = 64 - bb::Count(own | opp);
    int tryFirst = line.empty() ? first : kNoSquare;
    if (Entry e; tryFirst == kNoSquare && TableFor(n).Read(own, opp, e) && e.kind == kExact)
      tryFirst = e.move;
    ListedMove list[kMaxMoves];
    const int count = RootMoves(own, opp, list, tryFirst);
    int i = 0;
    // A move keeps the score when its position is worth at most -score to the other side.
    for (; i < count; ++i) {
      const Position c = ChildOf(own, opp, list[i].flips, list[i].square);
      const int v = SolveAny(c.own, c.opp, -score, -score + 1);
      if (aborted) return {};
      if (v <= -score) break;
    }
    // Only a score that is not the position's leaves no move to keep it.
    if (i == count) return line;
    line.push_back(list[i].square);
    const Position c = ChildOf(own, opp, list[i].flips, list[i].square);
    own = c.own;
    opp = c.opp;
    score = -score;
  }
}

}  // namespace vtl::ai
