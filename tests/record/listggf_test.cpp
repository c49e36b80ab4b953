/*
 * Checks the conversion between the move list and GGF games in both directions. GgfOfList builds a
 * game from a list, WriteGame and ReadGame carry it through text, and ListOfGgf gives back an
 * optional start and rows for ReplaceGame. The result is written from Black's side, so a White win
 * is negative, and an unfinished game has none.
 */
#include "record/listggf.h"

#include <gtest/gtest.h>

#include <string>

#include "record/start.h"
#include "record/transcript.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

MoveList ListOfTranscript(const std::string& moves) {
  MoveList list;
  list.WriteHeader();
  list.ReplaceMoves(ParseTranscript(moves));
  return list;
}

// The shortest games end with one colour alone: all 64 squares go to it.
TEST(ListGgf, AFinishedGameWritesItsResultAndReadsBackToTheSameList) {
  const struct {
    const char* moves;
    const char* result;
  } cases[] = {
      {"f5d6c3d3c4f4c5b3c2", ""},  // not over: no result
      {"e6f6c4c5c6d6g6e3e2", "+64.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves);
    const MoveList list = ListOfTranscript(c.moves);
    const ggf::Game game = GgfOfList(list, "Player", "Vantoli level 5", "2026.12.16_18:00:00.UTC");
    EXPECT_EQ(game.result, c.result);
    const auto back = ggf::ReadGame(ggf::WriteGame(game));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->black, "Player");
    EXPECT_EQ(back->white, "Vantoli level 5");
    const ListedGame listed = ListOfGgf(*back);
    // A game from the standard opening carries no start, and ReplaceGame given none must rebuild
    // the very same list.
    EXPECT_FALSE(listed.start.has_value());
    MoveList again;
    again.WriteHeader();
    again.ReplaceGame(listed.start, listed.rows);
    EXPECT_EQ(again.CopyText(), list.CopyText());
  }
}

// A set-up start where White must pass first: the list keeps the start, and Black's rows follow.
TEST(ListGgf, ASetUpStartWithAPassComesThroughBothWays) {
  // With a1 Black, b1 White and White to move, White can bracket nothing, so PA comes first; Black
  // then takes c1 and turns b1.
  const auto game = ggf::ReadGame(
      "(;GM[Othello]PB[a]PW[b]TY[8]BO[8 XO------ -------- -------- -------- -------- -------- "
      "-------- -------- O]W[PA]B[c1];)");
  ASSERT_TRUE(game.has_value());
  const ListedGame listed = ListOfGgf(*game);
  ASSERT_TRUE(listed.start.has_value());
  EXPECT_EQ(listed.start->side, Side::White);
  // The pass gets no row. It follows from White being the side to move while the first row is
  // Black's, and this is how the writer can put it back.
  ASSERT_EQ(listed.rows.size(), 1u);
  EXPECT_EQ(listed.rows[0].kind, MoveRow::Kind::Black);

  MoveList list;
  list.WriteHeader();
  list.ReplaceGame(listed.start, listed.rows);
  const ggf::Game written = GgfOfList(list, "a", "b", "");
  EXPECT_EQ(written.start, game->start);
  EXPECT_EQ(written.result, "+64.00");  // Black alone is left on the board
  const auto back = ggf::ReadGame(ggf::WriteGame(written));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->moves.size(), 2u);  // the pass is written
}

TEST(ListGgf, AWhiteWinIsNegative) {
  MoveList list;
  list.WriteHeader();
  const auto start = ggf::ParseBoardString("OX" + std::string(62, '-') + " O");
  ASSERT_TRUE(start.has_value());
  // The row holds number, x, y and colour; y 7 is rank 1. White on c1 turns the black disc on b1,
  // leaving White alone on the board.
  list.ReplaceGame(StartOfBoard(*start), {{1, 2, 7, MoveRow::Kind::White}});  // c1
  EXPECT_EQ(GgfOfList(list, "", "", "").result, "-64.00");
}

TEST(ListGgf, RowsThatAreNoGameAreRefused) {
  MoveList list = ListOfTranscript("f5d6");
  list.SetCell(2, 2, "9");
  EXPECT_THROW(GgfOfList(list, "", "", ""), TranscriptError);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
