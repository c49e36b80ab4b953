#include "record/keptgame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/convert.h"
#include "record/transcript.h"
#include "support/test_support.h"

namespace vtl::test {
namespace {

MoveList ListOf(const std::vector<MoveList::Row>& rows) {
  MoveList list;
  list.WriteHeader();
  list.ReplaceRows(rows);
  return list;
}

std::vector<MoveList::Row> FirstRows(const PersonGame& g, std::size_t count) {
  return {g.rows.begin(), g.rows.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(KeptGame, AnUnfinishedGameComesBackWithItsPlayersAndEveryMove) {
  const struct {
    unsigned seed;
    int black, white;
  } cases[] = {{1, 0, 0}, {2, 0, 3}, {3, 5, 0}, {4, 1, 4}, {5, 2, 2}};
  for (const auto& c : cases) {
    const PersonGame g = PlayPersonGame(c.seed);
    // The first move, the middle and the last move before the end.
    for (const std::size_t count : {std::size_t{1}, g.rows.size() / 2, g.rows.size() - 1}) {
      SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << count << " moves");
      const MoveList list = ListOf(FirstRows(g, count));
      const std::string text = FormatKeptGame(list, c.black, c.white);
      ASSERT_FALSE(text.empty());
      const KeptGame back = ParseKeptGame(text);
      EXPECT_EQ(back.black, c.black);
      EXPECT_EQ(back.white, c.white);
      MoveList rebuilt;
      rebuilt.WriteHeader();
      rebuilt.ReplaceMoves(back.rows);
      EXPECT_EQ(rebuilt.CopyText(), list.CopyText());
    }
  }
}

TEST(KeptGame, NothingToKeepWithoutAMoveAfterTheEndOrForRowsThatAreNoGame) {
  const PersonGame g = PlayPersonGame(7);
  MoveList notAGame = ListOf(FirstRows(g, 3));
  notAGame.SetCell(2, 2, "9");  // a loaded record file may hold anything
  const struct {
    const char* what;
    MoveList list;
  } cases[] = {
      {"empty list", ListOf({})},
      {"finished game", ListOf(g.rows)},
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
  EXPECT_EQ(g.rows[1].x, 3);
  EXPECT_EQ(g.rows[1].y, 2);
}

TEST(KeptGame, DamagedOrIllegalTextsAreRefused) {
  const std::string head = "Vantoli unfinished game 1\n";
  const std::string finished = FormatTranscript(ListOf(PlayPersonGame(7).rows));
  const std::string cases[] = {
      "",
      "Vantoli unfinished game 2\nBlack=0\nWhite=1\nMoves=f5\n",
      head,
      head + "Black=0\nWhite=1\n",
      head + "Black=0\nMoves=f5\n",
      head + "Black=0\nWhite=1\nMoves=\n",
      head + "Black=6\nWhite=1\nMoves=f5\n",
      head + "Black=-1\nWhite=1\nMoves=f5\n",
      head + "Black=x\nWhite=1\nMoves=f5\n",
      head + "Black=0\nWhite=1\nMoves=f5a1\n",
      head + "Black=0\nWhite=1\nMoves=f5\nMoves=d6\n",
      head + "Black=0\nWhite=1\nColour=2\nMoves=f5\n",
      head + "Black=0\nWhite=1\nMoves=" + finished + "\n",
      std::string("\0\xff\xfe", 3),
  };
  for (const std::string& text : cases)
    EXPECT_THROW(ParseKeptGame(text), Error) << testing::PrintToString(text);
}

}  // namespace
}  // namespace vtl::test
