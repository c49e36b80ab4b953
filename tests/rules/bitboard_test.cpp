// The bitboard move generator against the published perft counts and against the engine's
// own move rules, and the square notation.
#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "game/display.h"
#include "game/game.h"
#include "game/random.h"
#include "rules/bitboard.h"
#include "rules/notation.h"
#include "search/search.h"
#include "support/search_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

struct EngineGame {
  NullDisplay display;
  NullRecorder record;
  Random random{[] { return 0u; }};
  Game game{display, record, random};
};

struct PerftCase {
  int depth;
  std::uint64_t leaves;
};

void PrintTo(const PerftCase& c, std::ostream* os) {
  *os << "depth " << c.depth;
}

class BitboardPerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(BitboardPerftTest, MatchesPublishedCount) {
  EXPECT_EQ(ai::Perft(ai::OpeningPosition(), GetParam().depth), GetParam().leaves);
}

// Passes first occur at depth 9; depth 10 adds games that end early.
INSTANTIATE_TEST_SUITE_P(
    FromOpening, BitboardPerftTest,
    ::testing::Values(PerftCase{1, 4}, PerftCase{2, 12}, PerftCase{3, 56}, PerftCase{4, 244},
                      PerftCase{5, 1396}, PerftCase{6, 8200}, PerftCase{7, 55092},
                      PerftCase{8, 390216}, PerftCase{9, 3005288}, PerftCase{10, 24571284}),
    [](const auto& info) { return "Depth" + std::to_string(info.param.depth); });

TEST(BitboardTest, OpeningMatchesTheEngine) {
  EngineGame e;
  e.game.ResetBoard();
  EXPECT_EQ(ToBoard({ai::OpeningPosition(), true}), e.game.Board);
}

// Every empty square of positions from random games: legality, the number of discs turned
// and the exact discs turned agree with the engine's CheckMove.
TEST(BitboardTest, MovesAndFlipsAgreeWithTheEngine) {
  std::mt19937 rng(20261215);
  EngineGame e;
  int positions = 0, moves = 0;
  for (int g = 0; g < 60; ++g)
    for (const Reached& r : RandomGame(rng)) {
      ++positions;
      const Side side = r.blackToMove ? Side::Black : Side::White;
      const auto board = ToBoard(r);
      const std::uint64_t legal = ai::LegalMoves(r.position);
      for (int sq = 0; sq < 64; ++sq) {
        const int x = ai::CellXOfSquare(sq), y = ai::CellYOfSquare(sq);
        e.game.Board = board;
        const int count = e.game.CheckMove(x, y, side, false);
        const std::uint64_t flips = ai::Flips(r.position, sq);
        ASSERT_EQ(count > 0, (legal >> sq & 1) != 0) << ai::SquareName(sq) << " in game " << g;
        ASSERT_EQ(count, __builtin_popcountll(flips)) << ai::SquareName(sq) << " in game " << g;
        if (count == 0) continue;
        ++moves;
        e.game.CheckMove(x, y, side, true);
        e.game.Board[CellIndex(x, y)] = OwnState(side);
        const ai::Position after = ai::Play(r.position, sq);
        ASSERT_EQ(ToBoard({after, !r.blackToMove}), e.game.Board)
            << ai::SquareName(sq) << " in game " << g;
      }
    }
  EXPECT_GT(positions, 3000);
  EXPECT_GT(moves, 20000);
}

TEST(BitboardTest, PassHandsTheMoveOver) {
  const ai::Position p{0x1, 0x2};
  EXPECT_EQ(ai::Play(p, ai::kPass), (ai::Position{0x2, 0x1}));
}

TEST(BitboardTest, OccupiedOrOffBoardSquaresTurnNothing) {
  const ai::Position p = ai::OpeningPosition();
  for (int sq : {27, 28, 35, 36, -1, 64}) EXPECT_EQ(ai::Flips(p, sq), 0u) << sq;
}

struct NameCase {
  int square;
  const char* name;
};

// Whether the line through `sq` in direction (dx, dy) is full, or `sq` is on the edge the line
// runs into, walked square by square.
bool LineClosed(std::uint64_t filled, int sq, int dx, int dy) {
  const int x = sq % 8, y = sq / 8;
  if (x + dx < 0 || x + dx > 7 || y + dy < 0 || y + dy > 7 || x - dx < 0 || x - dx > 7 ||
      y - dy < 0 || y - dy > 7)
    return true;
  for (int k = -7; k <= 7; ++k) {
    const int cx = x + k * dx, cy = y + k * dy;
    if (cx >= 0 && cx < 8 && cy >= 0 && cy < 8 && !(filled >> (cy * 8 + cx) & 1)) return false;
  }
  return true;
}

// The full lines behind the stability count are bit tricks; each square is checked against a
// walk along its lines, on boards from nearly empty to full.
TEST(BitboardTest, FullLinesMatchAWalkAlongEachLine) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 4000; ++i) {
    std::uint64_t filled = rng();
    for (int extra = i % 4; extra > 0; --extra) filled |= rng();
    if (i % 50 == 0) filled = ~std::uint64_t{0} ^ (std::uint64_t{1} << (i % 64));
    const ai::bb::FullLines lines = ai::bb::Lines(filled);
    for (int sq = 0; sq < 64; ++sq) {
      ASSERT_EQ(lines.h >> sq & 1, LineClosed(filled, sq, 1, 0)) << i << " square " << sq;
      ASSERT_EQ(lines.v >> sq & 1, LineClosed(filled, sq, 0, 1)) << i << " square " << sq;
      ASSERT_EQ(lines.r >> sq & 1, LineClosed(filled, sq, 1, 1)) << i << " square " << sq;
      ASSERT_EQ(lines.f >> sq & 1, LineClosed(filled, sq, -1, 1)) << i << " square " << sq;
    }
  }
}

TEST(NotationTest, NamesAndParsesSquares) {
  const NameCase cases[] = {{0, "a1"},  {7, "h1"},  {56, "a8"},
                            {63, "h8"}, {27, "d4"}, {ai::kPass, "pass"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ai::SquareName(c.square), c.name);
    EXPECT_EQ(ai::ParseSquare(c.name), c.square) << c.name;
  }
  for (int sq = 0; sq < 64; ++sq) EXPECT_EQ(ai::ParseSquare(ai::SquareName(sq)), sq);
  EXPECT_EQ(ai::ParseSquare("C4"), 26);
  EXPECT_EQ(ai::ParseSquare("PASS"), ai::kPass);
  for (const char* bad : {"", "a", "a0", "a9", "i1", "1a", "a10", "pas", "passe", "@1"})
    EXPECT_EQ(ai::ParseSquare(bad), std::nullopt) << bad;
}

TEST(NotationTest, CellsMapToSquares) {
  // The engine's top-left cell is a8, its bottom-right h1; Black starts on (3,3) = d5.
  EXPECT_EQ(ai::SquareOfCell(0, 0), 56);
  EXPECT_EQ(ai::SquareOfCell(7, 7), 7);
  EXPECT_EQ(ai::SquareOfCell(3, 3), 35);
  for (int sq = 0; sq < 64; ++sq)
    EXPECT_EQ(ai::SquareOfCell(ai::CellXOfSquare(sq), ai::CellYOfSquare(sq)), sq);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
