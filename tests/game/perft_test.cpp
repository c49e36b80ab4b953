// Move generation against the published node counts from the opening position.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "game/display.h"
#include "game/game.h"
#include "game/random.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// A pass is one ply and only happens while the other side can move; a position where
// neither side can move is a finished game and counts as a leaf.
class Perft {
 public:
  Perft() { game_.ResetBoard(); }

  std::uint64_t Count(Side side, int depth) {
    if (depth == 0) return 1;
    std::uint64_t nodes = 0;
    bool moved = false;
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y) {
        if (game_.CheckMove(x, y, side, false) == 0) continue;
        moved = true;
        if (depth == 1) {
          ++nodes;
          continue;
        }
        const auto saved = game_.Board;
        game_.CheckMove(x, y, side, true);
        game_.Board[CellIndex(x, y)] = OwnState(side);
        nodes += Count(Opponent(side), depth - 1);
        game_.Board = saved;
      }
    if (moved) return nodes;
    if (!game_.CanPlace(Opponent(side))) return 1;
    return Count(Opponent(side), depth - 1);
  }

 private:
  NullDisplay display_;
  NullRecorder record_;
  Random random_{[] { return 0u; }};
  Game game_{display_, record_, random_};
};

struct PerftCase {
  int depth;
  std::uint64_t nodes;
};

void PrintTo(const PerftCase& c, std::ostream* os) {
  *os << "depth " << c.depth;
}

class PerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, MatchesPublishedCount) {
  const PerftCase c = GetParam();
  Perft perft;
  EXPECT_EQ(perft.Count(Side::Black, c.depth), c.nodes);
}

// Passes first occur at depth 9, so that depth guards the pass rule; depth 10, where games
// first end early, is the one the bitboard generator must also reach (tests/rules).
INSTANTIATE_TEST_SUITE_P(
    FromOpening, PerftTest,
    ::testing::Values(PerftCase{1, 4}, PerftCase{2, 12}, PerftCase{3, 56}, PerftCase{4, 244},
                      PerftCase{5, 1396}, PerftCase{6, 8200}, PerftCase{7, 55092},
                      PerftCase{8, 390216}, PerftCase{9, 3005288}, PerftCase{10, 24571284}),
    [](const auto& info) { return "Depth" + std::to_string(info.param.depth); });

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
