/*
 * Resets a game and counts the squares where Black may move.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace vtl::test {
TEST(Smoke, OpeningPositionHasFourMovesForBlack) {
  GameFixture f;
  f.game.ResetBoard();
  int n = 0;
  // Any positive result adds just one, whatever its size.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) n += f.game.CheckMove(x, y, Side::Black, false) > 0;
  EXPECT_EQ(n, 4);
}
}  // namespace vtl::test
