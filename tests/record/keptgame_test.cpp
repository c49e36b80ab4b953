/*
 * Checks the text that stores a game broken off partway, from writing to reading back. Lists cut
 * from played-out games go through FormatKeptGame, and ParseKeptGame turns the text into player
 * numbers and rows that must rebuild the same list. Damaged texts fall into two groups: where no
 * game in progress is left, the parser throws an Error naming the fault, but where one comes
 * before the fault, it returns those moves and describes the fault in the result. The writer
 * refuses differently, by returning an empty string.
 */
#include "record/keptgame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/convert.h"
#include "record/transcript.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

MoveList KeptListOf(const std::vector<MoveList::Row>& rows) {
  MoveList list;
  list.WriteHeader();
  list.ReplaceRows(rows);
  return list;
}

// The count must not exceed the number of rows, or the end iterator would run past the vector.
std::vector<MoveList::Row> FirstRows(const PersonGame& g, std::size_t count) {
  return {g.rows.begin(), g.rows.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(KeptGame, AnUnfinishedGameComesBackWithItsPlayersAndEveryMove) {
  // Player numbers run from 0 to 5; the cases touch both ends and also give both sides the same
  // player.
  const struct {
    unsigned seed;
    int black, white;
  } cases[] = {{1, 0, 0}, {2, 0, 3}, {3, 5, 0}, {4, 1, 4}, {5, 2, 2}};
  for (const auto& c : cases) {
    // One move less than the whole game is the longest prefix that can still be kept, since a
    // finished game formats to an empty string.
    const PersonGame g = PlayPersonGame(c.seed);
    // The first move, the middle and the last move before the end.
    for (const std::size_t count : {std::size_t{1}, g.rows.size() / 2, g.rows.size() - 1}) {
      SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << count << " moves");
      const MoveList list = KeptListOf(FirstRows(g, count));
      const std::string text = FormatKeptGame(list, c.black, c.white);
      ASSERT_FALSE(text.empty());
      const KeptGame back = ParseKeptGame(text);
      EXPECT_EQ(back.black, c.black);
      EXPECT_EQ(back.white, c.white);
      // The parser hands back move rows rather than cell texts, so they go through ReplaceMoves;
      // comparing the copied text then checks number, colour and both coordinates of each row.
      MoveList rebuilt;
      rebuilt.WriteHeader();
      rebuilt.ReplaceMoves(back.rows);
      EXPECT_EQ(rebuilt.CopyText(), list.CopyText());
    }
  }
}

TEST(KeptGame, NothingToKeepWithoutAMoveAfterTheEndOrForRowsThatAreNoGame) {
  const PersonGame g = PlayPersonGame(7);
  MoveList notAGame = KeptListOf(FirstRows(g, 3));
  // Column 2 is the x position, which runs from 0 to 7 on the board, so 9 spoils the second move.
  notAGame.SetCell(2, 2, "9");  // a loaded record file may hold anything
  const struct {
    const char* what;
    MoveList list;
  } cases[] = {
      {"empty list", KeptListOf({})},
      {"finished game", KeptListOf(g.rows)},
      {"rows off the board", notAGame},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatKeptGame(c.list, 0, 1), "") << c.what;
}

TEST(KeptGame, LineEndsOfEitherKindAndKeysInAnyOrder) {
  const KeptGame g =
      ParseKeptGame("Vantoli unfinished game 1\r\nMoves=f5d6\r\nWhite=4\r\nBlack=0\r\n");
  EXPECT_EQ(g.black, 0);
  EXPECT_EQ(g.white, 4);
  ASSERT_EQ(g.rows.size(), 2u);
  // The second move is d6: x counts files from a as 0, giving 3, and y counts from rank 8 as 0,
  // giving 8 - 6 = 2.
  EXPECT_EQ(g.rows[1].x, 3);
  EXPECT_EQ(g.rows[1].y, 2);
}

// What is wrong is named: the line, the player, the move.
TEST(KeptGame, DamagedTextsAreRefusedWithWhatIsWrong) {
  const std::string head = "Vantoli unfinished game 1\n";
  const std::string finished = FormatTranscript(KeptListOf(PlayPersonGame(7).rows));
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"", "中断したゲームのファイルではありません"},
      {"Vantoli unfinished game 3\nBlack=0\nWhite=1\nMoves=f5\n",
       "中断したゲームのファイルではありません"},
      // The second version carries its start, and only it does.
      {"Vantoli unfinished game 2\nBlack=0\nWhite=1\nMoves=f5\n", "'Start=' の行がありません"},
      {"Vantoli unfinished game 2\nBlack=0\nWhite=1\nStart=XO\nMoves=f5\n",
       "4 行目の開始局面が読めません"},
      {head + "Black=0\nWhite=1\nStart=" + std::string(64, '-') + " X\nMoves=f5\n",
       "4 行目が読めません"},
      {std::string("\0\xff\xfe", 3), "中断したゲームのファイルではありません"},
      {head, "'Black=' の行がありません"},
      {head + "Black=0\nMoves=f5\n", "'White=' の行がありません"},
      {head + "Black=0\nWhite=1\n", "'Moves=' の行がありません"},
      {head + "Black=0\nWhite=1\nMoves=\n", "'Moves=' の行に手がありません"},
      {head + "Black=0\nWhite=1\nMoves= \t\n", "'Moves=' の行に手がありません"},
      {head + "Black=6\nWhite=1\nMoves=f5\n", "2 行目の対局者は 0 から 5 の数ではありません"},
      {head + "Black=0\nWhite=-1\nMoves=f5\n", "3 行目の対局者は 0 から 5 の数ではありません"},
      {head + "Black=x\nWhite=1\nMoves=f5\n", "2 行目の対局者は 0 から 5 の数ではありません"},
      {head + "Black=0\nWhite=1\nMoves=f5\nMoves=d6\n", "5 行目が読めません"},
      {head + "Black=0\nWhite=1\nColour=2\nMoves=f5\n", "4 行目が読めません"},
      // Nothing legal before the damage, or a game that is over, is nothing to go on with.
      {head + "Black=0\nWhite=1\nMoves=a1f5\n", "1 手目の 'a1' は黒の打てる手ではありません"},
      {head + "Black=0\nWhite=1\nMoves=--f5\n",
       "1 手目の '--' は黒に打てる手があるのでパスできません"},
      {head + "Black=0\nWhite=1\nMoves=" + finished + "\n", "対局は終わっています"},
      {head + "Black=0\nWhite=1\nMoves=e6f6c4c5c6d6g6e3e2a1\n",
       "10 手目の 'a1' は対局が終わった後の手です"},
  };
  for (const auto& c : cases) {
    // PrintToString escapes control bytes, which keeps the case made of raw bytes readable in a
    // failure report.
    SCOPED_TRACE(testing::PrintToString(c.text));
    try {
      ParseKeptGame(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The moves before the first one that breaks the rules come back, with that move named.
TEST(KeptGame, TheMovesBeforeTheDamageComeBack) {
  const std::string head = "Vantoli unfinished game 1\nBlack=2\nWhite=0\nMoves=";
  const struct {
    std::string moves;
    const char* kept;
    // Counted from 1, with 0 reserved for a text without damage.
    int damagedMove;
    const char* damage;
  } cases[] = {
      {"f5d6c3a1", "f5d6c3", 4, "4 手目の 'a1' は白の打てる手ではありません"},
      {"f5 d6 c3 d3 zz", "f5d6c3d3", 5, "5 手目の 'zz' は手として読めません"},
      {"f5d6f5", "f5d6", 3, "3 手目の 'f5' には既に石があります"},
      {"f5 -- d6", "f5", 2, "2 手目の '--' は白に打てる手があるのでパスできません"},
      // Passes count as moves in the numbering.
      {"d3c3f5d2d1e1b3c1 -- b4 a1", "d3c3f5d2d1e1b3c1b4", 11,
       "11 手目の 'a1' は黒の打てる手ではありません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves);
    const KeptGame g = ParseKeptGame(head + c.moves + "\n");
    EXPECT_EQ(g.black, 2);
    MoveList list;
    list.WriteHeader();
    list.ReplaceMoves(g.rows);
    // The transcript leaves passes and spaces out. In the last case 8 moves, a pass and b4 make 10
    // good moves but only 9 squares in the text, and a1 is still reported as move 11.
    EXPECT_EQ(FormatTranscript(list), c.kept);
    EXPECT_EQ(g.damagedMove, c.damagedMove);
    EXPECT_EQ(g.damage.Text(), c.damage);
  }
  const KeptGame whole = ParseKeptGame(head + "f5d6\n");
  EXPECT_TRUE(whole.damage.empty());
  EXPECT_EQ(whole.damagedMove, 0);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
