// A game from a set-up start keeps that start through play, replay, undo, the kept game, the
// review and saving, and Start goes back to the opening position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/keptgame.h"
#include "record/start.h"
#include "record/transcript.h"
#include "rules/notation.h"
#include "session/session_fixture.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

StartPosition FromString(const std::string& text) {
  const auto board = ggf::ParseBoardString(text);
  EXPECT_TRUE(board.has_value()) << text;
  const auto start = StartOfBoard(board.value_or(ggf::BoardString{}));
  EXPECT_TRUE(start.has_value()) << text;
  return start.value_or(StartPosition{});
}

// The opening's discs with White to move.
StartPosition WhiteFirst() {
  return FromString(std::string(27, '-') + "OX------XO" + std::string(27, '-') + " O");
}

std::array<CellState, kCells> StandardBoard() {
  std::array<CellState, kCells> board{};
  board[CellIndex(3, 3)] = board[CellIndex(4, 4)] = CellState::Black;
  board[CellIndex(3, 4)] = board[CellIndex(4, 3)] = CellState::White;
  return board;
}

// White to move can place nowhere, Black can: the first move is Black's.
TEST(SetUpStart, TheSideToMoveAtTheStartPassesWhenOnlyTheOtherCanPlace) {
  Fixture f(0, 0);
  f.session.StartFromPosition(FromString("XO" + std::string(62, '-') + " O"));
  EXPECT_EQ(f.game().Turn, Side::Black);
  EXPECT_EQ(f.display.turnIndicator, 0);
  EXPECT_EQ(f.display.black, 1);
  EXPECT_EQ(f.display.white, 1);
  EXPECT_EQ(f.display.empty, 62);
}

TEST(SetUpStart, PlayReplayUndoAndStartKeepOrDropTheStart) {
  Fixture f(0, 0);
  const StartPosition start = WhiteFirst();
  f.session.StartFromPosition(start);
  ASSERT_NE(f.moves.Start(), nullptr);
  EXPECT_EQ(f.game().Board, start.cells);
  EXPECT_EQ(f.game().Turn, Side::White);
  EXPECT_EQ(f.Rows(), 0);

  f.Click(3, 2);  // d6 for White
  ASSERT_EQ(f.Rows(), 1);
  EXPECT_EQ(f.moves.Cell(1, 1), kWhiteMark);
  const auto afterFirst = f.game().Board;
  f.Click(4, 2);  // e6 for Black
  ASSERT_EQ(f.Rows(), 2);

  f.moves.StringGrid1Click(1);
  f.session.RePlay();
  EXPECT_EQ(f.Rows(), 1);
  EXPECT_EQ(f.game().Board, afterFirst);
  EXPECT_EQ(f.game().Turn, Side::Black);

  // Both persons: an undo takes back the last move, down to the set-up start itself.
  ASSERT_TRUE(f.session.Undo());
  EXPECT_EQ(f.game().Board, start.cells);
  EXPECT_EQ(f.game().Turn, Side::White);
  ASSERT_TRUE(f.session.Redo());
  EXPECT_EQ(f.game().Board, afterFirst);

  f.session.Start();
  EXPECT_EQ(f.moves.Start(), nullptr);
  EXPECT_EQ(f.game().Board, StandardBoard());
  EXPECT_EQ(f.game().Turn, Side::Black);
}

TEST(SetUpStart, TheComputerPlaysFirstWhenItIsToMoveThere) {
  Fixture f(0, 1);  // White at level 1, which moves at once
  f.session.StartFromPosition(WhiteFirst());
  ASSERT_EQ(f.Rows(), 1);
  EXPECT_EQ(f.moves.Cell(1, 1), kWhiteMark);
  EXPECT_EQ(f.game().Turn, Side::Black);
}

// The strong levels search the engine session's game, which must be the board the person
// sees: after a pass at the start, a set-up start and a take-back.
TEST(SetUpStart, TheComputerSearchesTheBoardAsShown) {
  const struct Case {
    const char* name;
    int black, white;
    void (*play)(Fixture&);
  } cases[] = {
      {"the opening", 0, 4, [](Fixture& f) { f.Click(2, 4); }},
      {"White to move at a set-up start", 0, 4,
       [](Fixture& f) { f.session.StartFromPosition(WhiteFirst()); }},
      {"White passes at the start", 4, 0,
       [](Fixture& f) {
         f.session.StartFromPosition(FromString("XO" + std::string(62, '-') + " O"));
       }},
      {"a move taken back and another made", 0, 4,
       [](Fixture& f) {
         f.Click(2, 4);
         f.worker->Answer(f.Latest(), LegalCells(f.game()).front());
         f.host.Run();
         ASSERT_TRUE(f.session.Undo());
         const Move other = LegalCells(f.game()).back();
         f.Click(other.x, other.y);
       }},
  };
  for (const Case& c : cases) {
    Fixture f(c.black, c.white);
    f.session.Start();
    c.play(f);
    ASSERT_TRUE(f.game().Thinking()) << c.name;
    const Side side = f.game().Turn;
    EXPECT_EQ(f.worker->requests.at(f.Latest()).position, ai::PositionOfBoard(f.game().Board, side))
        << c.name;
  }
}

TEST(SetUpStart, TheKeptGameComesBackWithItsStart) {
  Fixture f(0, 0);
  f.session.StartFromPosition(WhiteFirst());
  f.Click(3, 2);
  f.Click(4, 2);
  const std::string text = f.session.KeptGameText();
  EXPECT_EQ(text.rfind("Vantoli unfinished game 2\n", 0), 0u) << text;
  const KeptGame back = ParseKeptGame(text);
  ASSERT_TRUE(back.start.has_value());
  EXPECT_EQ(*back.start, WhiteFirst());
  ASSERT_EQ(back.rows.size(), 2u);
  EXPECT_EQ(back.rows[0].kind, MoveRow::Kind::White);
  EXPECT_EQ(back.rows[1].x, 4);

  // A game from the opening position keeps the first version of the text.
  f.session.Start();
  f.Click(5, 3);  // f5
  EXPECT_EQ(f.session.KeptGameText().rfind("Vantoli unfinished game 1\n", 0), 0u);
}

TEST(SetUpStart, TheReviewBeginsAtTheStart) {
  Fixture f(0, 0);
  const StartPosition start = WhiteFirst();
  f.session.RequestReview({ai::SquareOfCell(3, 2)}, {}, start);
  ASSERT_NE(f.worker, nullptr);
  f.worker->RunTask(f.Latest());
  EXPECT_EQ(f.reviewsRun, 1);
  EXPECT_EQ(f.reviewedFrom.first, ai::PositionOfBoard(start.cells, Side::White));
  EXPECT_FALSE(f.reviewedFrom.second);
}

TEST(SetUpStart, TranscriptsAndRecordFilesRefuseItAndNameGgf) {
  MoveList list;
  list.WriteHeader();
  list.ReplaceGame(WhiteFirst(), {{1, 3, 2, MoveRow::Kind::White}});
  try {
    FormatTranscript(list);
    ADD_FAILURE() << "written as a transcript";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("GGF"), std::string::npos);
  }
  // Its own moves and rows still read from its start.
  EXPECT_EQ(FormatMoves(list), "d6");
  EXPECT_EQ(ListGame(list).size(), 1u);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
