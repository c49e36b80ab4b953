/*
 * Drives RePlayRecord through a fixture that loads rows into a move list, sets the chosen row and
 * which sides the computer plays, and turns a thrown Error into text to compare. A replay cuts the
 * list after the chosen row, rebuilds the position from the rows kept, and then lets the computer
 * play on if it is to move. The tests check the three places where the outcome shows, which must
 * agree: the game's board and turn, the rows left in the list, and the calls and messages the
 * display recorded. Two parametrised suites cover rows that stop the replay and odd rows that it
 * plays as they stand.
 */
#include "record/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "record/convert.h"
#include "rules/notation.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using Row = MoveList::Row;

struct Replay : GameFixture {
  // Rows count from 1 and 0 means that none is chosen. The number is not checked against the rows,
  // so a test can choose one beyond the end.
  Replay(const std::vector<Row>& rows, int chosen, bool blackComputer = false,
         bool whiteComputer = false) {
    game.BlackIsComputer = blackComputer;
    game.WhiteIsComputer = whiteComputer;
    moves.ReplaceRows(rows);
    moves.SelectedRow = chosen;
  }
  // Runs the replay; the text of the error it threw, or "" when none.
  std::string Run() {
    try {
      RePlayRecord(game, moves);
    } catch (const Error& e) {
      // Only Error becomes text. An exception of another type leaves Run, and gtest reports it as
      // a failure of the test.
      return e.what();
    }
    return "";
  }
  bool CountersMatchBoard() const {
    return display.black == game.CountDiscs(CellState::Black) &&
           display.white == game.CountDiscs(CellState::White) &&
           display.empty == game.CountDiscs(CellState::Empty);
  }
  // Matches by prefix because a recorded call carries its values in the same text, as in
  // "Counters5/2/57".
  int CountCalls(std::string_view prefix) const {
    return static_cast<int>(
        std::count_if(display.calls.begin(), display.calls.end(),
                      [&](const std::string& c) { return c.starts_with(prefix); }));
  }
  // Every disc operation named a cell of the board.
  bool AllDiscCallsOnBoard() const {
    for (const std::string& c : display.calls) {
      const auto open = c.find('(');
      // Calls without a parenthesis, such as the counters, name no cell and are skipped. Text in
      // parentheses that does not begin with two numbers fails the check.
      if (open == std::string::npos) continue;
      int x = -1, y = -1;
      if (std::sscanf(c.c_str() + open, "(%d,%d)", &x, &y) != 2 || !OnBoard(x, y)) return false;
    }
    return true;
  }
};

// Tries seeds from 1 upwards with no limit, so it returns only once PlayPersonGame yields a game
// with a pass.
PersonGame GameWithPass() {
  for (unsigned seed = 1;; ++seed) {
    PersonGame g = PlayPersonGame(seed);
    if (g.hasPass) return g;
  }
}

TEST(RePlay, PositionAndSideToMoveMatchLivePlayAtEveryRowIncludingRecordedPasses) {
  const PersonGame played = GameWithPass();
  ASSERT_TRUE(played.hasPass);
  const int last = static_cast<int>(played.rows.size());
  // Index j is the number of rows replayed: entry 0 of boards and turns is the position before the
  // first row, so both need one entry more than there are rows. Each j gets a new fixture because
  // a replay cuts the list it works on.
  for (int j = 0; j <= last; ++j) {
    SCOPED_TRACE("chosen row " + std::to_string(j));
    Replay f(played.rows, j);
    ASSERT_EQ(f.Run(), "");
    EXPECT_EQ(f.game.Board, played.boards[static_cast<std::size_t>(j)]);
    EXPECT_EQ(f.game.Turn, played.turns[static_cast<std::size_t>(j)]);
    EXPECT_EQ(f.display.turnIndicator, static_cast<int>(f.game.Turn));
    EXPECT_TRUE(f.CountersMatchBoard());
    EXPECT_TRUE(f.display.messages.empty());  // replayed rows are not judged
    const std::vector<Row> kept(played.rows.begin(), played.rows.begin() + j);
    // An emptied list still reads as one blank row, not as no rows.
    EXPECT_EQ(DataRows(f.moves), j == 0 ? std::vector<Row>{Row{}} : kept);
    EXPECT_EQ(f.moves.GetSelectedRow(), j);
  }
}

TEST(RePlay, MiddleOfAPersonGameCutsTheListAndLetsWhiteMove) {
  Replay f(Rows("B24 W25 B35 W23 B46"), 3);
  ASSERT_EQ(f.Run(), "");
  EXPECT_EQ(DataRows(f.moves), Rows("B24 W25 B35"));
  EXPECT_EQ(f.game.Turn, Side::White);
  // Three placements on the four opening discs make seven, 5 black and 2 white, which leaves 57
  // cells empty.
  EXPECT_EQ(f.display.calls.back(), "Counters5/2/57");
  EXPECT_EQ(f.display.turnIndicator, static_cast<int>(Side::White));
  EXPECT_EQ(f.CountCalls("ShowRecordAtStart"), 0);

  // The game goes on: White's click becomes row 4.
  f.game.CellX = 4;
  f.game.CellY = 5;
  // White on (4,5) brackets (3,5) against (2,5) and (4,4) against (4,3), so the click that follows
  // is a legal one.
  ASSERT_GT(f.game.CheckMove(4, 5, Side::White, false), 0);
  f.game.HumanMove();
  EXPECT_EQ(DataRows(f.moves).back(), (Row{"4", "○", "4", "5"}));
}

// The list holds the computer's opening move as Black alone, and White is to move.
void ExpectComputerOpenedAsBlack(Replay& f) {
  const std::vector<Row> rows = DataRows(f.moves);
  // A failed ASSERT here leaves only this helper, and the calling test goes on. It still keeps
  // rows[0] from being read out of an empty list.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "1");
  EXPECT_EQ(rows[0][1], "●");
  EXPECT_EQ(f.game.Turn, Side::White);
  // 64 cells less the four opening discs and the one placement.
  EXPECT_EQ(f.game.CountDiscs(CellState::Empty), 59);
  EXPECT_TRUE(f.display.messages.empty());
}

TEST(RePlay, NoRowChosenEmptiesTheListAndTheComputerOpensAsBlack) {
  Replay f(Rows("B24 W25 B35"), 0, /*blackComputer=*/true, /*whiteComputer=*/false);
  ASSERT_EQ(f.Run(), "");
  ExpectComputerOpenedAsBlack(f);
  EXPECT_EQ(f.CountCalls("ShowRecordAtStart"), 0);
}

// A new game empties the list but keeps the row chosen before: the replay has nothing to
// replay, raises nothing, and the computer opens as Black.
TEST(RePlay, EmptiedListWithARowStillChosenReplaysNothing) {
  for (const int chosen : {1, 3}) {
    SCOPED_TRACE("row " + std::to_string(chosen));
    // Both sides start as persons, so StartGame places nothing. Black is handed to the computer
    // only afterwards, which leaves the opening move to the replay.
    Replay f(Rows("B24 W25 B35"), chosen);
    f.game.StartGame();
    ASSERT_EQ(DataRows(f.moves), std::vector<Row>{Row{}});
    ASSERT_EQ(f.moves.GetSelectedRow(), chosen);
    f.game.BlackIsComputer = true;
    // Drops what StartGame recorded, so that the checks see the replay alone.
    f.display.Clear();
    EXPECT_EQ(f.Run(), "");
    ExpectComputerOpenedAsBlack(f);
  }
}

TEST(RePlay, ComputerAgainstItselfFromTheOpeningMakesAtMost64Attempts) {
  Replay f({}, 0, true, true);
  ASSERT_EQ(f.Run(), "");
  // One SetCounters each from the reset and the replayed position, then one per judging.
  const int attempts = f.CountCalls("Counters") - 2;
  // Without this, a replay that never played would pass the upper bound below.
  EXPECT_GT(attempts, 0);
  EXPECT_LE(attempts, 64);
  // RowCount includes the header row, hence the 1 taken off. An attempt may end without adding a
  // row, so the rows can be fewer.
  EXPECT_LE(f.moves.RowCount() - 1, attempts);
  EXPECT_FALSE(f.display.messages.empty());  // played to the end: the result is shown
}

TEST(RePlay, ComputerContinuationStopsAtTheLimitWithoutChangingTurn) {
  // 62 loaded rows (all on one cell: a file may hold anything) leave room for two more.
  std::vector<Row> rows(62, Row{"1", "●", "0", "0"});
  // With every loaded row on one corner the board still has 59 empty cells, so it is the count of
  // 64 that stops play, not the end of the game. White adds row 63 and Black row 64.
  Replay f(rows, 62, true, true);
  ASSERT_EQ(f.Run(), "");
  const std::vector<Row> after = DataRows(f.moves);
  ASSERT_EQ(after.size(), 64u);
  EXPECT_EQ(after[62][1], "○");
  EXPECT_EQ(after[63][1], "●");
  EXPECT_EQ(f.game.Turn, Side::Black);  // Black placed last and keeps the turn
  EXPECT_TRUE(f.display.messages.empty());
}

TEST(RePlay, ComputerPlaysOnWhileThePersonMustPass) {
  // A game in which White's only reply after row 57 leaves Black without a placement,
  // and White's only next placement gives Black one again.
  const std::vector<Row> rows = Rows(
      "B24 W45 B56 W25 B55 W23 B12 W54 B42 W52 B64 W13 B22 W74 B53 W57 B66 W35 B63 W11 B16 "
      "W76 B61 W46 B67 W26 B03 W31 B27 W02 B00 W41 B01 W17 B73 W07 B04 W72 B51 W70 B62 W37 "
      "B65 W40 B71 W47 B60 W77 B32 W36 B15 W75 B21 W30 B50 W06 B20");
  ASSERT_EQ(rows.size(), 57u);
  Replay f(rows, 57, /*blackComputer=*/false, /*whiteComputer=*/true);
  ASSERT_EQ(f.Run(), "");
  // The pass appears as a message but takes no row: rows 58 and 59 are both White's. Play then
  // stops because Black, a person, can place again.
  EXPECT_EQ(f.display.messages, std::vector<std::string>{"Blackがスキップします"});
  const std::vector<Row> after = DataRows(f.moves);
  ASSERT_EQ(after.size(), 59u);
  EXPECT_EQ(after[57], (Row{"58", "○", "1", "0"}));
  EXPECT_EQ(after[58], (Row{"59", "○", "1", "4"}));
  EXPECT_EQ(f.game.Turn, Side::Black);
  EXPECT_EQ(f.display.turnIndicator, static_cast<int>(Side::Black));
  EXPECT_TRUE(f.game.CanPlace(Side::Black));
}

TEST(RePlay, FinishedGameWithTheComputerToMoveShowsTheResultAgain) {
  const PersonGame played = GameWithPass();
  Replay f(played.rows, static_cast<int>(played.rows.size()), true, true);
  ASSERT_EQ(f.Run(), "");
  ASSERT_EQ(f.display.messages.size(), 1u);
  // Who wins depends on the game the seed gave, so any of the three results will do. Exactly one
  // message must appear and no row may be added.
  EXPECT_TRUE(f.display.messages[0] == "黒の勝ちです" || f.display.messages[0] == "白の勝ちです" ||
              f.display.messages[0] == "同点です");
  EXPECT_EQ(DataRows(f.moves), played.rows);
}

TEST(RePlay, ChosenRowBeyondTheEndReplaysAllAndFailsOnTheEmptyRow) {
  Replay f(Rows("B24 W25 B35"), 5, true, true);  // White, the computer, would move next
  // Rows 1 to 3 are played, then row 4 is read as empty text and fails as a number. The position
  // reached stays, and White's computer does not move.
  EXPECT_EQ(f.Run(), "'' は整数ではありません");
  EXPECT_EQ(DataRows(f.moves), Rows("B24 W25 B35"));
  EXPECT_EQ(f.game.CountDiscs(CellState::Black), 5);
  EXPECT_EQ(f.display.calls.back(), "Counters5/2/57");
  EXPECT_EQ(f.game.Turn, Side::White);
  EXPECT_EQ(f.display.turnIndicator, static_cast<int>(Side::White));
}

struct BadRowCase {
  // Also becomes the gtest name of the case, so it must be unique and hold only letters and
  // digits.
  const char* name;
  Row row2;
  std::string message;
};
// gtest finds this by argument-dependent lookup and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const BadRowCase& c, std::ostream* os) {
  *os << c.name;
}

class RePlayBadRow : public ::testing::TestWithParam<BadRowCase> {};

TEST_P(RePlayBadRow, StopsThereWithTheRowsBeforeReplayedAndNoComputerMove) {
  const BadRowCase& c = GetParam();
  std::vector<Row> rows = Rows("B24 W25 B35 W23");
  // Index 1 is row 2. Row 3 after it is valid, so a replay that skipped the bad row would show on
  // the board.
  rows[1] = c.row2;
  Replay f(rows, 3, true, true);
  EXPECT_EQ(f.Run(), c.message);
  // The list is cut after row 3 even though the replay fails at row 2, and the bad row stays in
  // it.
  EXPECT_EQ(DataRows(f.moves), std::vector<Row>(rows.begin(), rows.begin() + 3));

  // The reference is a replay of row 1 alone, with persons on both sides so that nothing follows
  // it.
  Replay expected(Rows("B24"), 1);
  expected.Run();
  EXPECT_EQ(f.game.Board, expected.game.Board);
  EXPECT_EQ(f.game.Turn, Side::White);
  EXPECT_EQ(f.display.turnIndicator, static_cast<int>(Side::White));
  EXPECT_EQ(f.display.calls.back(), "Counters4/1/59");
  EXPECT_TRUE(f.AllDiscCallsOnBoard());
}

// Both coordinates are read before either is checked against the board, so "9" with "y" reports
// the 'y'. Valid coordinates run from 0 to 7, which makes 8 the first one outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, RePlayBadRow,
    ::testing::Values(
        BadRowCase{"XNotANumber", {"2", "○", "a", "5"}, "'a' は整数ではありません"},
        BadRowCase{"YEmpty", {"2", "○", "2", ""}, "'' は整数ではありません"},
        BadRowCase{"YNotANumberAfterOffBoardX", {"2", "○", "9", "y"}, "'y' は整数ではありません"},
        BadRowCase{"OffBoard", {"2", "○", "9", "-1"}, "2 行目の位置 (9, -1) は盤の外です"},
        BadRowCase{"JustPastTheEdge", {"2", "○", "8", "7"}, "2 行目の位置 (8, 7) は盤の外です"},
        BadRowCase{"NegativeX", {"2", "○", "-1", "0"}, "2 行目の位置 (-1, 0) は盤の外です"},
        BadRowCase{"Extreme",
                   {"2", "○", "2147483647", "-2147483648"},
                   "2 行目の位置 (2147483647, -2147483648) は盤の外です"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RowAsItStandsCase {
  const char* name;
  Row row;
  // Only the telling cells are listed; the disc totals catch a wrong change elsewhere.
  std::vector<std::pair<Move, CellState>> cells;
  int black, white;
};
void PrintTo(const RowAsItStandsCase& c, std::ostream* os) {
  *os << c.name;
}

class RePlayRowAsItStands : public ::testing::TestWithParam<RowAsItStandsCase> {};

TEST_P(RePlayRowAsItStands, PlaysTheRowWithoutJudgingIt) {
  const RowAsItStandsCase& c = GetParam();
  Replay f({c.row}, 1);
  ASSERT_EQ(f.Run(), "");
  for (const auto& [m, state] : c.cells)
    EXPECT_EQ(f.game.Board[CellIndex(m.x, m.y)], state) << m.x << "," << m.y;
  EXPECT_EQ(f.game.CountDiscs(CellState::Black), c.black);
  EXPECT_EQ(f.game.CountDiscs(CellState::White), c.white);
  EXPECT_TRUE(f.display.messages.empty());
  // The game as placed holds the row as it stands too, so that undo rebuilds this board.
  const GameRecord& played = f.game.Played();
  // A Position is stored from the mover's point of view, so the board must be converted for the
  // side that the record itself says is to move.
  EXPECT_EQ(played.Position(),
            ai::PositionOfBoard(f.game.Board, played.BlackToMove() ? Side::Black : Side::White));
}

constexpr auto B = CellState::Black;
constexpr auto W = CellState::White;

// Any mark other than ● plays as White. White on (2,3) turns (3,3) against (4,3), giving 1 black
// and 4 white. Black there turns nothing but is still placed, giving 3 and 2. On the occupied
// (4,3) Black replaces the white disc, giving 3 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RePlayRowAsItStands,
    ::testing::Values(
        RowAsItStandsCase{"WhiteMark", {"1", "○", "2", "3"}, {{{2, 3}, W}, {{3, 3}, W}}, 1, 4},
        RowAsItStandsCase{
            "OtherMarkIsWhite", {"1", "x", "2", "3"}, {{{2, 3}, W}, {{3, 3}, W}}, 1, 4},
        RowAsItStandsCase{
            "EmptyMarkIsWhite", {"1", "", "2", "3"}, {{{2, 3}, W}, {{3, 3}, W}}, 1, 4},
        RowAsItStandsCase{
            "BlackMarkBracketingNothing", {"1", "●", "2", "3"}, {{{2, 3}, B}, {{3, 3}, B}}, 3, 2},
        RowAsItStandsCase{"OccupiedCell", {"1", "●", "4", "3"}, {{{4, 3}, B}, {{3, 4}, W}}, 3, 1},
        RowAsItStandsCase{"Corner", {"1", "○", "0", "0"}, {{{0, 0}, W}}, 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
