// The review of a whole game: for every placement, what it was worth against the best move,
// exact near the end and searched to a fixed depth before it, so that the same game always
// gets the same review. Plain C++ with no Qt.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "search/search.h"

namespace vtl::ai {

// Values are final disc differences, empty squares going to the winner.
struct ReviewedMove {
  int number = 0;      // the placement's number, from 1; passes are not counted
  bool black = true;   // the side that placed
  int move = 0;        // the square played (a1 = 0 .. h8 = 63)
  int played = 0;      // the value of the move played, for the side that placed
  int best = 0;        // the best move found
  int bestValue = 0;   // its value, for the side that placed
  int loss = 0;        // bestValue - played, never below 0; 0 when the played move is the best
  bool exact = false;  // both values solved, not estimated
  bool book = false;   // both values the opening book's
  int blackAfter = 0;  // the value of the position after the move, for Black (for a graph)
  friend bool operator==(const ReviewedMove&, const ReviewedMove&) = default;
};

// The limits a review uses unless told otherwise: exact from 20 empty squares down (counted
// before the move), above that a fixed depth of the pattern evaluation (the fitted one from
// 20 empties down), one thread. With a book in the limits, a position it holds takes its
// best move and values from it.
Limits ReviewLimits();

// Told after each position, with the placements whose values are complete and their total;
// returning false cancels the review.
using ReviewProgress = std::function<bool(int reviewed, int total)>;

// Reviews the game whose placements are `moves` in order from the standard opening, Black
// first, a pass implied wherever the side to move has no placement. The searcher is cleared
// first, so that the same game and limits give the same review every time; `limits.threads`
// should stay 1 for that. A raised `stop` (it replaces limits.stop) or a false from `progress`
// ends the review soon and gives nothing. Throws std::invalid_argument naming the first move
// that is not legal where it stands.
//
// Over the exact part, bestValue - loss = played = -(the next bestValue), or +(it) when the
// opponent must pass. Above it, the best move's value is a search of `limits.depth` plies from
// the position and the played move's a search of one ply less from the position after it, so
// that the best move loses nothing there either; should the played move score above the move
// the search preferred, it is taken as the best.
std::optional<std::vector<ReviewedMove>> ReviewGame(Searcher& searcher,
                                                    const std::vector<int>& moves,
                                                    const ReviewProgress& progress = {},
                                                    const std::atomic<bool>* stop = nullptr,
                                                    Limits limits = ReviewLimits());
// The same from a set-up start: `start` for the side to move, Black when `black`.
std::optional<std::vector<ReviewedMove>> ReviewGameFrom(Searcher& searcher, const Position& start,
                                                        bool black, const std::vector<int>& moves,
                                                        const ReviewProgress& progress = {},
                                                        const std::atomic<bool>* stop = nullptr,
                                                        Limits limits = ReviewLimits());

}  // namespace vtl::ai
