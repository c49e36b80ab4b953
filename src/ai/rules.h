// The rules of the game on bitboard positions, below the search: what the record's readers
// need to check a game, without the search's interface. Plain C++ with no Qt. Squares use the
// standard numbering (a1 = 0, b1 = 1, ..., h8 = 63).
#pragma once

#include <cstdint>

namespace vtl::ai {

inline constexpr int kPass = -1;  // a search result, or a move, that passes

// A position from the side to move's point of view.
struct Position {
  std::uint64_t own = 0;  // discs of the side to move
  std::uint64_t opp = 0;  // discs of the other side
  friend bool operator==(const Position&, const Position&) = default;
};

// Black to move in the standard opening (White on d4 and e5).
Position OpeningPosition();
std::uint64_t LegalMoves(const Position& p);
// The discs that a disc of the side to move on `square` turns; 0 when it is not legal.
std::uint64_t Flips(const Position& p, int square);
// Plays a legal move (or kPass) and gives the position for the other side to move.
Position Play(const Position& p, int square);
// Leaf count of the move tree to `depth`, a pass counting as a move and a finished game
// as one leaf.
std::uint64_t Perft(const Position& p, int depth);

}  // namespace vtl::ai
