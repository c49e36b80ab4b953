// Which position a result belongs to: the board and the side to move, packed. A hint, move
// values, a best line or an opening's name carries the ticket of the position it was found for
// and shows only while the game's ticket is the same; equal tickets are the same position.
#pragma once

#include <array>
#include <cstdint>

#include "game/game.h"
#include "game/types.h"

namespace vtl {

struct PositionTicket {
  std::uint64_t black = 0;  // one bit for each cell, by CellIndex
  std::uint64_t white = 0;
  Side side = Side::Black;
  friend bool operator==(const PositionTicket&, const PositionTicket&) = default;
};

constexpr PositionTicket TicketOf(const std::array<CellState, kCells>& board, Side side) {
  PositionTicket t;
  t.side = side;
  for (int i = 0; i < kCells; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (board[static_cast<std::size_t>(i)] == CellState::Black) t.black |= bit;
    if (board[static_cast<std::size_t>(i)] == CellState::White) t.white |= bit;
  }
  return t;
}

inline PositionTicket TicketOf(const Game& game) {
  return TicketOf(game.Board, game.Turn);
}

// The board a ticket was taken of.
constexpr std::array<CellState, kCells> BoardOf(const PositionTicket& t) {
  std::array<CellState, kCells> board{};
  for (int i = 0; i < kCells; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    board[static_cast<std::size_t>(i)] = (t.black & bit)   ? CellState::Black
                                         : (t.white & bit) ? CellState::White
                                                           : CellState::Empty;
  }
  return board;
}

}  // namespace vtl
