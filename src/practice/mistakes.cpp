/*
 * Takes a game through a review, a selection and a second search, with ExercisesOfGame driving the
 * steps. Candidates pairs each review row with the replayed position before it, Confirm values
 * that position anew through ConfirmValues, and the survivors get the game's source. One searcher
 * serves the review and then every confirmation in turn. A stop gives up the whole game, with no
 * partial list. LineAfter works separately, on an exercise already made.
 */
#include "practice/mistakes.h"

#include <bit>
#include <string>

#include "analysis/analysis.h"
#include "search/book.h"

namespace vtl::practice {

namespace {

// The review's depth for an import. Of 20 self-played games (bench/practice.sh), one
// player's mistakes took 86 s of processor time reviewed 8 plies deep, 77 of them confirmed,
// and 52 s at 6 plies, 65 confirmed: most of the time goes to the confirmations, and 6 plies
// keep 100 games within minutes.
constexpr int kImportReviewDepth = 6;

int Empties(const ai::Position& p) {
  return 64 - std::popcount(p.own | p.opp);
}

// Keeps the last line a search tells.
struct LastLine final : ai::SearchObserver {
  std::vector<int> line;
  // Each report replaces the one before, so the last one told is what remains.
  void Iteration(const ai::SearchReport& report) override { line = report.line; }
};

}  // namespace

ai::Limits ImportReviewLimits() {
  ai::Limits limits = ai::ReviewLimits();
  limits.depth = kImportReviewDepth;
  return limits;
}

// The replay supplies the position and the side to move before each placement, which the bare move
// list lacks because passes are implied.
std::vector<Candidate> Candidates(const ai::Position& start, bool black,
                                  const std::vector<int>& moves,
                                  const std::vector<ai::ReviewedMove>& review, bool blackSide,
                                  bool whiteSide) {
  const ai::Replayed r = ai::Replay(start, black, moves);
  if (r.fault != ai::ReplayFault::kNone || review.size() != moves.size())
    throw std::invalid_argument("the review does not match the game's moves");
  std::vector<Candidate> found;
  for (std::size_t i = 0; i < review.size(); ++i) {
    const ai::ReviewedMove& row = review[i];
    const ai::ReplayedMove& m = r.moves[i];
    // Equal lengths alone don't show that the rows belong to this game, so move and side are
    // compared too.
    if (row.move != moves[i] || row.black != m.black)
      throw std::invalid_argument("the review does not match the game's moves");
    if (row.loss < kMistakeDiscs || !(row.black ? blackSide : whiteSide)) continue;
    found.push_back({m.before, m.black, row.move, row.number, row.loss});
  }
  return found;
}

std::optional<std::vector<Value>> ConfirmValues(ai::Searcher& searcher, const ai::Position& p,
                                                const ai::book::Book* book, int threads,
                                                const std::atomic<bool>* stop) {
  ai::Limits limits;
  limits.threads = threads;
  limits.stop = stop;
  limits.eval = ai::EvalModel::kPatternsMidgame;
  // With 42 discs on the board 22 squares are empty and the position is solved; with 41 it is
  // searched selectively. The 64 below covers every possible count of empties.
  const bool solve = Empties(p) <= kSolveEmpties;
  limits.probcut = !solve;
  limits.depth = kConfirmDepth;
  limits.exactEmpties = solve ? 64 : 0;
  searcher.Clear();
  const std::vector<ai::MoveValue> searched = ai::MoveValues(searcher, p, limits);
  if (searched.empty()) return std::nullopt;
  const std::vector<ai::book::BookMove> known =
      book ? book->Moves(p) : std::vector<ai::book::BookMove>{};
  std::vector<Value> values;
  for (const ai::MoveValue& m : searched) {
    Value v{m.move, m.value, m.exact ? Origin::kExact : Origin::kEstimated};
    // A book value replaces an estimate but not an exact value: an estimated 2 with 4 in the book
    // becomes 4, a solved 2 stays. Book moves absent from the search are ignored.
    for (const ai::book::BookMove& k : known)
      if (k.move == m.move && v.origin != Origin::kExact) v = {k.move, k.value, Origin::kBook};
    values.push_back(v);
  }
  SortValues(values);
  return values;
}

std::optional<Exercise> Confirm(ai::Searcher& searcher, const Candidate& candidate,
                                const ai::book::Book* book, std::int64_t today, int threads,
                                const std::atomic<bool>* stop) {
  std::optional<std::vector<Value>> values =
      ConfirmValues(searcher, candidate.position, book, threads, stop);
  if (!values) return std::nullopt;
  Exercise e;
  e.position = candidate.position;
  e.black = candidate.black;
  e.played = candidate.move;
  e.values = std::move(*values);
  e.source.number = candidate.number;
  e.schedule.due = today;
  const std::optional<Value> played = e.ValueOf(candidate.move);
  // The loss is measured on the new values alone: best 6 and played 1 lose 5, whatever the review
  // said.
  if (!played || e.Best() - played->value < kMistakeDiscs) return std::nullopt;
  return e;
}

std::optional<std::vector<Exercise>> ExercisesOfGame(ai::Searcher& searcher, const Game& game,
                                                     const ai::Limits& limits, std::int64_t today,
                                                     const std::atomic<bool>* stop) {
  // An empty list, not nothing, which would mean stopped; the review is spared.
  if (!game.blackSide && !game.whiteSide) return std::vector<Exercise>{};
  const auto review =
      ai::ReviewGameFrom(searcher, game.start, game.black, game.moves, {}, stop, limits);
  if (!review) return std::nullopt;
  std::vector<Exercise> found;
  for (const Candidate& c :
       Candidates(game.start, game.black, game.moves, *review, game.blackSide, game.whiteSide)) {
    std::optional<Exercise> e = Confirm(searcher, c, limits.book, today, limits.threads, stop);
    // Confirm gives nothing both for a refuted mistake and for a stop, so the flag tells them
    // apart.
    if (stop && stop->load(std::memory_order_relaxed)) return std::nullopt;
    if (!e) continue;
    // This overwrites the number Confirm set, hence the next line.
    e->source = game.source;
    e->source.number = c.number;
    found.push_back(std::move(*e));
  }
  return found;
}

std::vector<int> LineAfter(ai::Searcher& searcher, const Exercise& exercise, int move, int depth) {
  const ai::Position after = ai::Play(exercise.position, move);
  if (ai::GameOver(after)) return {};
  LastLine last;
  ai::Limits limits;
  // The search reports into this local, so it must outlive the calls below.
  limits.observer = &last;
  limits.eval = ai::EvalModel::kPatternsMidgame;
  if (exercise.Exact()) {
    searcher.Solve(after, limits);
  } else {
    limits.depth = depth;
    searcher.Search(after, limits);
  }
  return last.line;
}

}  // namespace vtl::practice
