// Board and move rules: bracketing, turning, counting.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using Cells = std::set<std::pair<int, int>>;

// Steps as (dx, dy), with y growing downwards. The order matches the one in which kStarTurned
// expects lines to be turned, but SingleLinesInEveryDirectionFromEveryCell puts discs on one line
// at a time, so no result there depends on it.
constexpr std::pair<int, int> kDirections[] = {{-1, 0},  {1, 0}, {0, -1}, {0, 1},
                                               {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

// GameFixture supplies the game and the display whose recorded calls the tests compare; gtest
// builds a new fixture object per test, so no board carries over.
class BoardTest : public ::testing::Test, public GameFixture {};

// CheckMove returns the number of discs a move brackets, so 0 means illegal. From the opening each
// legal move brackets exactly one disc, which is why the expected value is 1 and not merely
// non-zero.
TEST_F(BoardTest, OpeningPositionLegalCellsForEachSide) {
  const std::pair<Side, Cells> cases[] = {
      {Side::Black, {{2, 4}, {3, 5}, {4, 2}, {5, 3}}},
      {Side::White, {{2, 3}, {3, 2}, {4, 5}, {5, 4}}},
  };
  game.ResetBoard();
  const auto opening = game.Board;
  // Drops whatever was recorded during the setup, so the final check speaks for the trial calls
  // alone.
  display.Clear();
  for (const auto& [side, legal] : cases) {
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y)
        EXPECT_EQ(game.CheckMove(x, y, side, false), legal.count({x, y}) ? 1 : 0)
            << "side " << static_cast<int>(side) << " at (" << x << "," << y << ")";
  }
  // With apply false, 128 calls (64 cells for two sides) must leave no trace on the board or the
  // display.
  EXPECT_EQ(game.Board, opening);
  EXPECT_TRUE(display.calls.empty());
}

// Applying a move turns the bracketed discs and leaves the played cell to the caller. Code that
// skips placing the disc itself ends up with a hole at (2, 4).
TEST_F(BoardTest, ApplyTurnsTheBracketedDiscButNotThePlacedCell) {
  game.ResetBoard();
  display.Clear();
  EXPECT_EQ(game.CheckMove(2, 4, Side::Black, true), 1);
  EXPECT_EQ(display.calls, std::vector<std::string>{"ColorDisc(3,4)B"});
  EXPECT_EQ(game.Board[CellIndex(3, 4)], CellState::Black);
  EXPECT_EQ(game.Board[CellIndex(2, 4)], CellState::Empty);

  // The caller's half of the move. Black then has 2 + 1 turned + 1 placed = 4 discs, White 2 - 1 =
  // 1, and 64 - 5 = 59 cells stay empty.
  game.Board[CellIndex(2, 4)] = CellState::Black;
  EXPECT_EQ(game.CountDiscs(CellState::Black), 4);
  EXPECT_EQ(game.CountDiscs(CellState::White), 1);
  EXPECT_EQ(game.CountDiscs(CellState::Empty), 59);
}

// Every cell, every direction, every run length: a run of the opponent's discs counts
// only when the mover's own disc closes it, never when it meets the edge or a gap.
TEST_F(BoardTest, SingleLinesInEveryDirectionFromEveryCell) {
  const Side side = Side::Black;
  const CellState own = CellState::Black, opp = CellState::White;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      for (const auto& [dx, dy] : kDirections) {
        int room = 0;  // cells between (x, y) and the edge
        while (OnBoard(x + dx * (room + 1), y + dy * (room + 1))) ++room;
        // Cell at distance d along the step; valid for d up to room, which the skips below
        // guarantee.
        const auto at = [&](int d) { return CellIndex(x + dx * d, y + dy * d); };
        // behind: what follows the run of k opponent discs at distance k+1 (and k+2).
        enum Behind { Edge, Own, GapThenOwn };
        // With room 3, run 0 allows Own and GapThenOwn, run 2 allows Own alone, and run 3 allows
        // Edge alone.
        for (int k = 0; k <= room; ++k)
          for (Behind behind : {Edge, Own, GapThenOwn}) {
            // The run meets the edge only if it fills all the room; a shorter one would have an
            // empty cell behind it.
            if (behind == Edge && k != room) continue;
            if (behind == Own && k + 1 > room) continue;
            if (behind == GapThenOwn && k + 2 > room) continue;
            SCOPED_TRACE("cell (" + std::to_string(x) + "," + std::to_string(y) + ") step (" +
                         std::to_string(dx) + "," + std::to_string(dy) + ") run " +
                         std::to_string(k) + " behind " + std::to_string(behind));
            // Clears the discs of the previous case; it also leaves (x, y) empty, as a legal move
            // needs, and supplies the gap at k + 1 for GapThenOwn.
            game.Board.fill(CellState::Empty);
            for (int d = 1; d <= k; ++d) game.Board[at(d)] = opp;
            if (behind == Own) game.Board[at(k + 1)] = own;
            if (behind == GapThenOwn) game.Board[at(k + 2)] = own;
            // A run of 0 closed by an own disc is still 0: a neighbouring own disc brackets
            // nothing.
            const int expected = behind == Own ? k : 0;
            const auto before = game.Board;

            // ASSERT ends the test at the first mismatch, so one broken rule does not flood the
            // output from these nested loops.
            ASSERT_EQ(game.CheckMove(x, y, side, false), expected);
            ASSERT_EQ(game.Board, before);

            display.Clear();
            ASSERT_EQ(game.CheckMove(x, y, side, true), expected);
            // The expected board starts from the untouched one, so a change to any other cell, the
            // played one included, fails the comparison.
            auto after = before;
            std::vector<std::string> turned;
            for (int d = 1; d <= expected; ++d) {
              after[at(d)] = own;
              turned.push_back("ColorDisc(" + std::to_string(x + dx * d) + "," +
                               std::to_string(y + dy * d) + ")B");
            }
            ASSERT_EQ(game.Board, after);
            ASSERT_EQ(display.calls, turned);
          }
      }
}

// Rows of the picture run from y = 0 down and characters from x = 0 right, so a cell is
// picture[y][x], while the calls and CheckMove take x first.
struct PictureCase {
  const char* name;
  std::vector<std::string> picture;
  int x, y;
  Side side;
  int expected;
  // The ColorDisc calls of the apply, in order: scan order, nearest disc first.
  std::vector<std::string> turned;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of PictureCase;
// failures then show the case's name.
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

class BoardPictureTest : public ::testing::TestWithParam<PictureCase>, public GameFixture {};

TEST_P(BoardPictureTest, SumsAndTurnsAllDirections) {
  const PictureCase& c = GetParam();
  SetBoard(c.picture);
  const auto before = game.Board;
  EXPECT_EQ(game.CheckMove(c.x, c.y, c.side, false), c.expected);
  EXPECT_EQ(game.Board, before);
  // Nothing is cleared after SetBoard, so this also requires that setting up a picture draws
  // nothing.
  EXPECT_TRUE(display.calls.empty());

  EXPECT_EQ(game.CheckMove(c.x, c.y, c.side, true), c.expected);
  EXPECT_EQ(display.calls, c.turned);
  auto after = before;
  // The digits sit at indexes 10 and 12 because "ColorDisc(" has ten characters; this works as
  // long as coordinates have one digit.
  for (const std::string& call : c.turned) {
    // "ColorDisc(x,y)S"
    after[CellIndex(call[10] - '0', call[12] - '0')] = OwnState(c.side);
  }
  EXPECT_EQ(game.Board, after);
  // The played cell keeps its content even when it was occupied, as in the two cases with a disc
  // in the centre.
  EXPECT_EQ(game.Board[CellIndex(c.x, c.y)], before[CellIndex(c.x, c.y)]);
}

// Black on (3, 3) brackets in all eight directions, 12 discs in all.
const std::vector<std::string> kStar = {
    "........",  //
    ".B.B.B..",  //
    "..WWW...",  //
    ".BW?WWB.",  //
    "..WWW...",  //
    ".W.W.B..",  //
    "B..W....",  //
    "...B....",  //
};
// Left, right, up, down, then the diagonals up-left, down-right, down-left and up-right: 1 + 2 + 1
// + 3 + 1 + 1 + 2 + 1 = 12 discs.
const std::vector<std::string> kStarTurned = {
    "ColorDisc(2,3)B", "ColorDisc(4,3)B", "ColorDisc(5,3)B", "ColorDisc(3,2)B",
    "ColorDisc(3,4)B", "ColorDisc(3,5)B", "ColorDisc(3,6)B", "ColorDisc(2,2)B",
    "ColorDisc(4,4)B", "ColorDisc(2,4)B", "ColorDisc(1,5)B", "ColorDisc(4,2)B",
};

// Works on a copy, replacing the '?' at (3, 3).
std::vector<std::string> StarWith(char centre) {
  auto picture = kStar;
  picture[3][3] = centre;
  return picture;
}

// The closing lambda turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BoardPictureTest,
    ::testing::Values(
        PictureCase{"StarEmptyCentre", StarWith('.'), 3, 3, Side::Black, 12, kStarTurned},
        // An occupied cell gives 0, yet with apply its lines are turned all the same.
        PictureCase{"StarBlackCentre", StarWith('B'), 3, 3, Side::Black, 0, kStarTurned},
        PictureCase{"StarWhiteCentre", StarWith('W'), 3, 3, Side::Black, 0, kStarTurned},
        PictureCase{"TopLeftCornerThreeLines",
                    {".WWB....",  //
                     "WW......",  //
                     "B.W.....",  //
                     "...B....",  //
                     "........",  //
                     "........",  //
                     "........",  //
                     "........"},
                    0,
                    0,
                    Side::Black,
                    5,
                    {"ColorDisc(1,0)B", "ColorDisc(2,0)B", "ColorDisc(0,1)B", "ColorDisc(1,1)B",
                     "ColorDisc(2,2)B"}},
        PictureCase{"BottomRightCornerThreeLinesForWhite",
                    {"........",  //
                     "........",  //
                     "........",  //
                     "........",  //
                     ".......W",  //
                     ".....W.B",  //
                     "......BB",  //
                     "...WBBB."},
                    7,
                    7,
                    Side::White,
                    6,
                    {"ColorDisc(6,7)W", "ColorDisc(5,7)W", "ColorDisc(4,7)W", "ColorDisc(7,6)W",
                     "ColorDisc(7,5)W", "ColorDisc(6,6)W"}},
        // Column 1: the lone disc to the left cannot be bracketed; the right one can.
        PictureCase{"ColumnOneLooksRightOnly",
                    {"........",  //
                     "........",  //
                     "........",  //
                     "W.WB....",  //
                     "........",  //
                     "........",  //
                     "........",  //
                     "........"},
                    1,
                    3,
                    Side::Black,
                    1,
                    {"ColorDisc(2,3)B"}},
        // Column 6: column 7 is the edge, so nothing to its right can be bracketed.
        PictureCase{"ColumnSixBracketsNothingToItsRight",
                    {"........",  //
                     "........",  //
                     ".......W",  //
                     "....BW.W",  //
                     ".......W",  //
                     "........",  //
                     "........",  //
                     "........"},
                    6,
                    3,
                    Side::Black,
                    1,
                    {"ColorDisc(5,3)B"}}),
    [](const auto& info) { return std::string(info.param.name); });

// White finds no opposing disc to bracket, and Black has no disc of its own to close a line, so
// even apply turns nothing.
TEST_F(BoardTest, AllWhiteBoardBeforeTheFirstGameAllowsNothing) {
  game.FillBoard(CellState::White);
  for (Side side : {Side::Black, Side::White})
    for (bool apply : {false, true})
      for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) EXPECT_EQ(game.CheckMove(x, y, side, apply), 0);
  EXPECT_EQ(game.CountDiscs(CellState::White), 64);
  EXPECT_EQ(game.CountDiscs(CellState::Black), 0);
  EXPECT_EQ(game.CountDiscs(CellState::Empty), 0);
  EXPECT_TRUE(display.calls.empty());
}

TEST_F(BoardTest, SetDiscColoursTheDiscAndIgnoresEmpty) {
  const struct {
    CellState before, state, after;
    std::vector<std::string> calls;
  } cases[] = {
      {CellState::White, CellState::Black, CellState::Black, {"ColorDisc(5,6)B"}},
      {CellState::Black, CellState::White, CellState::White, {"ColorDisc(5,6)W"}},
      {CellState::Black, CellState::Empty, CellState::Black, {}},
      {CellState::White, CellState::Empty, CellState::White, {}},
  };
  for (const auto& c : cases) {
    display.Clear();
    game.FillBoard(c.before);
    game.SetDisc(5, 6, c.state);
    EXPECT_EQ(game.Board[CellIndex(5, 6)], c.after);
    // One cell of 64 changes when a disc is turned, which leaves 63 of the old colour; an ignored
    // Empty leaves all 64.
    EXPECT_EQ(game.CountDiscs(c.before), c.before == c.after ? 64 : 63);
    EXPECT_EQ(display.calls, c.calls);
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
