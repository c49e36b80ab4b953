// The position ticket: one value that tells two positions apart, and gives the board back.
#include "game/ticket.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

TEST(PositionTicket, TellsPositionsApartAndKeepsTheBoard) {
  GameFixture f;
  f.game.ResetBoard();
  const auto opening = f.game.Board;
  auto corner = opening;
  corner[CellIndex(0, 0)] = CellState::Black;
  auto turned = opening;
  // The same cells stay occupied and only one colour changes, so a ticket that noted just where
  // discs lie would wrongly come out equal.
  turned[CellIndex(3, 3)] =
      opening[CellIndex(3, 3)] == CellState::Black ? CellState::White : CellState::Black;
  auto emptied = opening;
  emptied[CellIndex(3, 3)] = CellState::Empty;
  auto last = opening;
  last[CellIndex(7, 7)] = CellState::White;  // the top bit of the packing
  const struct Case {
    const char* name;
    std::array<CellState, kCells> board;
    Side side;
    bool same;
  } cases[] = {
      {"the same position", opening, Side::Black, true},
      {"the other side to move", opening, Side::White, false},
      {"a disc more", corner, Side::Black, false},
      {"a disc turned", turned, Side::Black, false},
      {"a disc gone", emptied, Side::Black, false},
      {"a disc on the last cell", last, Side::Black, false},
  };
  // This ticket must equal the one built from the opening board with Black to move, so ResetBoard
  // has to leave the turn with Black.
  const PositionTicket start = TicketOf(f.game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PositionTicket t = TicketOf(c.board, c.side);
    EXPECT_EQ(t == start, c.same);
    // Telling positions apart is not enough: each ticket must also unpack to the exact board and
    // side it was made from, the changed boards included.
    EXPECT_EQ(BoardOf(t), c.board);
    EXPECT_EQ(t.side, c.side);
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
