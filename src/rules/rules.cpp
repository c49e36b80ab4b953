// The rules of rules.h over the inline bit tricks.
#include "rules/rules.h"

#include "rules/bitboard.h"

namespace vtl::ai {

Position OpeningPosition() {
  // Black on d5 and e4, White on d4 and e5.
  return {bb::Bit(35) | bb::Bit(28), bb::Bit(27) | bb::Bit(36)};
}

std::uint64_t LegalMoves(const Position& p) {
  return bb::Moves(p.own, p.opp);
}

std::uint64_t Flips(const Position& p, int square) {
  if (square < 0 || square > 63 || ((p.own | p.opp) & bb::Bit(square))) return 0;
  // bb::Flips takes the square to be empty and in range, hence the guard above.
  return bb::Flips(p.own, p.opp, square);
}

Position Play(const Position& p, int square) {
  // A pass only swaps the two views; no disc moves.
  if (square == kPass) return {p.opp, p.own};
  const std::uint64_t flips = bb::Flips(p.own, p.opp, square);
  // Flips are all discs of opp, so the XOR removes them. Legality is not checked: a square that
  // turns nothing would still get a disc. Black's f5 (37) in the opening turns 36, leaving White
  // 27 against 28, 35, 36 and 37.
  return {p.opp ^ flips, p.own | flips | bb::Bit(square)};
}

namespace {

// Depth 1 is counted from the move set alone; a side without a move passes only while the
// other side can move.
std::uint64_t CountLeaves(std::uint64_t own, std::uint64_t opp, int depth) {
  std::uint64_t moves = bb::Moves(own, opp);
  if (moves == 0) {
    // At depth 1 a pass and a finished game both count as one leaf, so the other side's moves need
    // no look.
    if (depth == 1 || bb::Moves(opp, own) == 0) return 1;
    return CountLeaves(opp, own, depth - 1);
  }
  if (depth == 1) return static_cast<std::uint64_t>(bb::Count(moves));
  std::uint64_t leaves = 0;
  do {
    const int sq = std::countr_zero(moves);
    moves &= moves - 1;
    const std::uint64_t flips = bb::Flips(own, opp, sq);
    leaves += CountLeaves(opp ^ flips, own | flips | bb::Bit(sq), depth - 1);
  } while (moves);
  return leaves;
}

}  // namespace

std::uint64_t Perft(const Position& p, int depth) {
  // CountLeaves stops at exactly depth 1, so depths of 0 or less must be answered here.
  if (depth <= 0) return 1;
  return CountLeaves(p.own, p.opp, depth);
}

bool GameOver(const Position& p) {
  return bb::Moves(p.own, p.opp) == 0 && bb::Moves(p.opp, p.own) == 0;
}

bool PassIfForced(Position& p, bool& black) {
  if (LegalMoves(p) != 0 || GameOver(p)) return false;
  p = Play(p, kPass);
  // Play has swapped own and opp, so the colour must change with them.
  black = !black;
  return true;
}

ReplayFault MoveFault(const Position& p, int square) {
  // The range test comes first because Bit shifts by the square. Occupied is tested before the end
  // of the game, so a full board reports kOccupied.
  if (square < 0 || square > 63) return ReplayFault::kOffBoard;
  if (((p.own | p.opp) & bb::Bit(square)) != 0) return ReplayFault::kOccupied;
  if (GameOver(p)) return ReplayFault::kAfterEnd;
  if ((LegalMoves(p) & bb::Bit(square)) == 0) return ReplayFault::kIllegal;
  return ReplayFault::kNone;
}

Replayed Replay(const Position& start, bool black, std::span<const int> squares) {
  Replayed r{{}, start, black, ReplayFault::kNone};
  r.moves.reserve(squares.size());
  for (const int square : squares) {
    PassIfForced(r.end, r.black);
    r.fault = MoveFault(r.end, square);
    if (r.fault != ReplayFault::kNone) return r;
    // Recorded after the forced pass and before the move, so the entry holds the view and colour
    // of the side that really plays.
    r.moves.push_back({r.end, r.black});
    r.end = Play(r.end, square);
    r.black = !r.black;
  }
  return r;
}

}  // namespace vtl::ai
