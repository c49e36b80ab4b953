// Bit tricks behind the public position functions, inline so that the searches get them
// without a call. Bit i is square i (a1 = 0, h1 = 7, h8 = 63).
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace vtl::ai::bb {

using u64 = std::uint64_t;

inline constexpr u64 kCorners = 0x8100000000000081ULL;
inline constexpr u64 kInner = 0x7E7E7E7E7E7E7E7EULL;  // columns b to g

inline int Count(u64 b) {
  return std::popcount(b);
}
inline constexpr u64 Bit(int square) {
  return u64{1} << square;
}

// Opponent runs reachable from `own` in one direction and its opposite, parallel prefix
// over at most six discs; `mask` keeps the run off the edge columns where that matters.
// Generic over the board type, so that a vector of boards (the pattern evaluation's pair of
// sides) takes the same steps.
template <int D, typename B>
inline B MovesAlong(B own, B mask) {
  B up = mask & (own << D);
  up |= mask & (up << D);
  const B maskUp = mask & (mask << D);
  up |= maskUp & (up << (2 * D));
  up |= maskUp & (up << (2 * D));
  B down = mask & (own >> D);
  down |= mask & (down >> D);
  const B maskDown = mask & (mask >> D);
  down |= maskDown & (down >> (2 * D));
  down |= maskDown & (down >> (2 * D));
  return (up << D) | (down >> D);
}

inline u64 Moves(u64 own, u64 opp) {
  const u64 inner = opp & kInner;
  const u64 moves = MovesAlong<1>(own, inner) | MovesAlong<8>(own, opp) |
                    MovesAlong<7>(own, inner) | MovesAlong<9>(own, inner);
  return moves & ~(own | opp);
}

// The squares beyond `square` in each direction, nearest first in bit order for the four
// rising directions (east, north, north-west, north-east) and last for the falling ones.
struct Rays {
  std::array<std::array<u64, 8>, 64> ray{};
};

inline constexpr Rays kRays = [] {
  Rays r;
  constexpr int dx[8] = {1, 0, -1, 1, -1, 0, 1, -1};
  constexpr int dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  for (int sq = 0; sq < 64; ++sq)
    for (int d = 0; d < 8; ++d) {
      u64 m = 0;
      int x = sq % 8 + dx[d], y = sq / 8 + dy[d];
      while (x >= 0 && x < 8 && y >= 0 && y < 8) {
        m |= u64{1} << (y * 8 + x);
        x += dx[d];
        y += dy[d];
      }
      r.ray[sq][d] = m;
    }
  return r;
}();

// Discs turned by a disc of `own` on the empty `square`; 0 when the move is not legal.
inline u64 Flips(u64 own, u64 opp, int square) {
  const auto& rays = kRays.ray[square];
  u64 flips = 0;
  for (int d = 0; d < 4; ++d) {  // rising: the nearest non-opponent square is the lowest bit
    const u64 ray = rays[d];
    const u64 stop = ~opp & ray;
    const u64 outflank = stop & (0 - stop) & own;
    flips |= outflank ? (outflank - 1) & ray : 0;
  }
  for (int d = 4; d < 8; ++d) {  // falling: the nearest is the highest bit
    const u64 ray = rays[d];
    const u64 stop = ~opp & ray;
    const u64 outflank = (u64{1} << (63 - std::countl_zero(stop | 1))) & own & ray;
    flips |= ray & ~((outflank << 1) - 1);  // nothing when outflank is 0
  }
  return flips;
}

// Final disc difference for `own`, empty squares going to the winner.
inline int FinalScore(u64 own, u64 opp) {
  const int o = Count(own), p = Count(opp);
  const int empties = 64 - o - p;
  const int diff = o - p;
  return diff > 0 ? diff + empties : diff < 0 ? diff - empties : 0;
}

inline constexpr u64 kNotA = 0xFEFEFEFEFEFEFEFEULL;
inline constexpr u64 kNotH = 0x7F7F7F7F7F7F7F7FULL;
inline constexpr u64 kColumnsAH = 0x8181818181818181ULL;
inline constexpr u64 kRows18 = 0xFF000000000000FFULL;
inline constexpr u64 kBorder = kColumnsAH | kRows18;

// Squares from which a line in direction `S` (shift left) is full to the edge and back: each
// step doubles the run checked, `end1/2/4` being the squares 1, 2 or 4 steps from the edge
// ahead and `start1/2/4` those behind.
template <int S>
inline u64 FullAlong(u64 filled, u64 end1, u64 end2, u64 end4, u64 start1, u64 start2, u64 start4) {
  u64 ahead = filled & ((filled >> S) | end1);
  ahead &= (ahead >> (2 * S)) | end2;
  ahead &= (ahead >> (4 * S)) | end4;
  u64 behind = filled & ((filled << S) | start1);
  behind &= (behind << (2 * S)) | start2;
  behind &= (behind << (4 * S)) | start4;
  return ahead & behind;
}

// For each of the four directions, the squares whose line that way is full or that sit on the
// edge the line runs into: a disc there cannot be turned along that line.
struct FullLines {
  u64 h, v, r, f;
};

inline FullLines Lines(u64 filled) {
  constexpr u64 kA = 0x0101010101010101ULL, kAB = 0x0303030303030303ULL,
                kAD = 0x0F0F0F0F0F0F0F0FULL, kH = 0x8080808080808080ULL,
                kGH = 0xC0C0C0C0C0C0C0C0ULL, kEH = 0xF0F0F0F0F0F0F0F0ULL, k1 = 0xFFULL,
                k12 = 0xFFFFULL, k14 = 0xFFFFFFFFULL, k8 = 0xFF00000000000000ULL,
                k78 = 0xFFFF000000000000ULL, k58 = 0xFFFFFFFF00000000ULL;
  u64 rows = filled & (filled >> 1);
  rows &= rows >> 2;
  rows &= rows >> 4;
  u64 cols = filled & (filled >> 8);
  cols &= cols >> 16;
  cols &= cols >> 32;
  const u64 rising =
      FullAlong<9>(filled, kH | k8, kGH | k78, kEH | k58, kA | k1, kAB | k12, kAD | k14);
  const u64 falling =
      FullAlong<7>(filled, kA | k8, kAB | k78, kAD | k58, kH | k1, kGH | k12, kEH | k14);
  return {((rows & kA) * 0xFF) | kColumnsAH, ((cols & 0xFF) * kA) | kRows18, rising | kBorder,
          falling | kBorder};
}

// Discs of `own` that no sequence of moves can turn: on each of its four lines a disc either
// sits on a full line, next to the wall, or next to another such disc of its colour.
inline int StableCount(u64 own, const FullLines& l) {
  u64 stable = own & l.h & l.v & l.r & l.f;
  if (!stable) return 0;
  for (;;) {
    const u64 next = own & (l.h | ((stable << 1) & kNotA) | ((stable >> 1) & kNotH)) &
                     (l.v | (stable << 8) | (stable >> 8)) &
                     (l.r | ((stable << 9) & kNotA) | ((stable >> 9) & kNotH)) &
                     (l.f | ((stable << 7) & kNotH) | ((stable >> 7) & kNotA));
    if ((next | stable) == stable) break;
    stable |= next;
  }
  return Count(stable);
}

inline int StableCount(u64 own, u64 opp) {
  return StableCount(own, Lines(own | opp));
}

}  // namespace vtl::ai::bb
