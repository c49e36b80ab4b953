// The rules of the game on bitboard positions, below the search: what the record's readers
// need to check a game, without the search's interface. Plain C++ with no Qt. Squares use the
// standard numbering (a1 = 0, b1 = 1, ..., h8 = 63).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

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
// Neither side has a placement.
bool GameOver(const Position& p);

// Why a square given to Replay cannot be played.
enum class ReplayFault {
  kNone,
  kOffBoard,  // not a square of the board; kPass too, for Replay makes the passes itself
  kOccupied,  // a disc stands there
  kAfterEnd,  // the game is over: neither side has a placement
  kIllegal,   // it turns no disc
};

struct ReplayedMove {
  Position before;    // the position it was played in, from its player's point of view
  bool black = true;  // its player
};

struct Replayed {
  std::vector<ReplayedMove> moves;  // the squares played, in order
  // After the last square played, a pass that may follow not made; at a fault, the position
  // the failing square was judged in, the pass before it made.
  Position end;
  bool black = true;                       // the side to move in `end`
  ReplayFault fault = ReplayFault::kNone;  // of the square after the last one played
};

// One step of a game, as every reader and front-end plays it: a side to move that has no
// placement passes when the other side has one (true when it did), and then the square is
// judged in the position that gives.
bool PassIfForced(Position& p, bool& black);
ReplayFault MoveFault(const Position& p, int square);

// Plays `squares` in order from `start`, with Black to move there when `black`: before each
// square, a side to move that has no placement passes when the other side has one. Stops at
// the first square that cannot be played; its index is the count of moves played.
Replayed Replay(const Position& start, bool black, std::span<const int> squares);

}  // namespace vtl::ai
