// Exercises from a reviewed game: the placements that lost kMistakeDiscs or more, each
// valued again more deeply (solved when a solve is in reach) and kept only if it still loses
// that much. Plain C++ with no Qt.
#pragma once

#include <atomic>
#include <optional>
#include <stdexcept>
#include <vector>

#include "analysis/review.h"
#include "practice/exercise.h"
#include "search/search.h"

namespace vtl::ai::book {
class Book;
}

namespace vtl::practice {

// Every move is solved from this many empty squares down. `vantoli-solve --all-moves` on both
// cores of this machine, at load 8-9: FForum #41 and #42 (22 empties) in 10.4 and 5.2 s, #45
// and #46 (24) in 54 and 32 s, five times as long; an import solves on one core a game.
inline constexpr int kSolveEmpties = 22;
// Above them, every move is searched this many plies, one more than the review, with the
// selective search: at 12 plies without it, an import of 4 games took 41 s of processor time
// against 10 s.
inline constexpr int kConfirmDepth = 11;

// The review an import makes first: lighter than vantoli-review's, for the confirmation
// looks again at every mistake it finds.
ai::Limits ImportReviewLimits();

// A placement the review found to lose kMistakeDiscs or more.
struct Candidate {
  ai::Position position;  // before it, for its side
  bool black = true;
  int move = ai::kPass;
  int number = 0;  // the review's number of the placement
  int loss = 0;    // the review's
};

// The placements of the chosen sides whose review row loses kMistakeDiscs or more. `moves`
// are the game's placements from `start` (`black` to move there), passes implied, and `review`
// their rows. Throws std::invalid_argument when they do not match.
std::vector<Candidate> Candidates(const ai::Position& start, bool black,
                                  const std::vector<int>& moves,
                                  const std::vector<ai::ReviewedMove>& review, bool blackSide,
                                  bool whiteSide);

// Every legal move's value in p: solved at most kSolveEmpties empties, else searched
// kConfirmDepth plies selectively; the book's values for the moves it holds. The searcher is
// cleared first. Nothing when `stop` ended the search.
std::optional<std::vector<Value>> ConfirmValues(ai::Searcher& searcher, const ai::Position& p,
                                                const ai::book::Book* book, int threads = 1,
                                                const std::atomic<bool>* stop = nullptr);

// The candidate as an exercise due on `today`, if the move played still loses kMistakeDiscs
// or more by ConfirmValues; nothing when it does not, or when stopped.
std::optional<Exercise> Confirm(ai::Searcher& searcher, const Candidate& candidate,
                                const ai::book::Book* book, std::int64_t today, int threads = 1,
                                const std::atomic<bool>* stop = nullptr);

// A game to take mistakes from.
struct Game {
  ai::Position start = ai::OpeningPosition();
  bool black = true;       // to move at the start
  std::vector<int> moves;  // the placements, passes implied
  Source source;           // its number is left 0: each exercise gets its own
  bool blackSide = true;   // whose mistakes to take
  bool whiteSide = true;
};

// The game reviewed with `limits` (their book too) and its candidates confirmed: the confirmed
// exercises in the game's order. Nothing when stopped; std::invalid_argument for a move that
// is not legal.
std::optional<std::vector<Exercise>> ExercisesOfGame(ai::Searcher& searcher, const Game& game,
                                                     const ai::Limits& limits, std::int64_t today,
                                                     const std::atomic<bool>* stop = nullptr);

// The best line from the position after `move` in the exercise, solved when the exercise is
// exact, else searched `depth` plies; empty after a move that ends the game.
std::vector<int> LineAfter(ai::Searcher& searcher, const Exercise& exercise, int move,
                           int depth = 10);

}  // namespace vtl::practice
