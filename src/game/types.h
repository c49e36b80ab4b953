// Shared types of the game: cells, sides, judging results, colours.
#pragma once

#include <array>
#include <cstdint>

namespace vtl {

enum class CellState : std::uint8_t { Empty = 0, Black = 1, White = 2 };
enum class Side : std::uint8_t { Black = 0, White = 1 };
enum class JudgeResult : std::uint8_t { PlayOn = 0, GameOver = 1, Pass = 2 };

// RGB values as the windows use them.
using Color = std::uint32_t;
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clGreen = 0x008000;

inline constexpr int kBoardSize = 8;
inline constexpr int kCells = kBoardSize * kBoardSize;

// Cells are stored column by column.
constexpr int CellIndex(int x, int y) {
  return x * kBoardSize + y;
}
constexpr bool OnBoard(int x, int y) {
  return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

constexpr CellState OwnState(Side side) {
  return side == Side::Black ? CellState::Black : CellState::White;
}
constexpr Side Opponent(Side side) {
  return side == Side::Black ? Side::White : Side::Black;
}

// A cell chosen by the computer; x > 7 means "no placement".
struct Move {
  int x = 8;
  int y = 8;
  friend bool operator==(const Move&, const Move&) = default;
};
inline constexpr Move kNoMove{8, 8};

// A game's own start when it is not the standard opening: the cells (column by column, as the
// board keeps them) and the side to move.
struct StartPosition {
  std::array<CellState, kCells> cells{};
  Side side = Side::Black;
  friend bool operator==(const StartPosition&, const StartPosition&) = default;
};

}  // namespace vtl
