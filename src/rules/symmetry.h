// The eight symmetries of the board, on bitboards and on squares. Symmetry t applies, in this
// order, the a1-h8 transpose when t & 4, the vertical flip (row 1 to row 8) when t & 2 and the
// horizontal mirror (column a to column h) when t & 1.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

namespace vtl::ai::sym {

inline constexpr int kCount = 8;

constexpr std::uint64_t FlipVertical(std::uint64_t b) {
  return __builtin_bswap64(b);
}

constexpr std::uint64_t MirrorHorizontal(std::uint64_t b) {
  b = ((b >> 1) & 0x5555555555555555ULL) | ((b & 0x5555555555555555ULL) << 1);
  b = ((b >> 2) & 0x3333333333333333ULL) | ((b & 0x3333333333333333ULL) << 2);
  return ((b >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((b & 0x0F0F0F0F0F0F0F0FULL) << 4);
}

constexpr std::uint64_t Transpose(std::uint64_t b) {  // a1-h8 stays, b1 goes to a2
  std::uint64_t t = 0x0F0F0F0F00000000ULL & (b ^ (b << 28));
  b ^= t ^ (t >> 28);
  t = 0x3333000033330000ULL & (b ^ (b << 14));
  b ^= t ^ (t >> 14);
  t = 0x5500550055005500ULL & (b ^ (b << 7));
  return b ^ t ^ (t >> 7);
}

constexpr std::uint64_t Apply(int t, std::uint64_t b) {
  if (t & 4) b = Transpose(b);
  if (t & 2) b = FlipVertical(b);
  if (t & 1) b = MirrorHorizontal(b);
  return b;
}

// The square that symmetry t takes `square` to; negative squares (a pass) stay as they are.
constexpr int Square(int t, int square) {
  if (square < 0) return square;
  int x = square % 8, y = square / 8;
  if (t & 4) std::swap(x, y);
  if (t & 2) y = 7 - y;
  if (t & 1) x = 7 - x;
  return y * 8 + x;
}

// The square that symmetry t takes to `square`.
constexpr int InverseSquare(int t, int square) {
  if (square < 0) return square;
  int x = square % 8, y = square / 8;
  if (t & 1) x = 7 - x;
  if (t & 2) y = 7 - y;
  if (t & 4) std::swap(x, y);
  return y * 8 + x;
}

}  // namespace vtl::ai::sym
