// Levels 4 and 5 in the windows: their menu items, and a computer that thinks while the windows
// stay live and that Start, a change of players and the end of the program stop at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "record/recordfile.h"
#include "record/replay.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

TEST(StrongLevels, MenuItemsLabelsAndStoredValues) {
  Windows w;
  TMainForm& f = *w.main;
  const QList<QAction*> items = f.Menus().B_Computer->actions();
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[3], f.Menus().B_Level4);
  EXPECT_EQ(f.Menus().B_Level4->text(), "Level 4(&4)");
  EXPECT_EQ(f.Menus().W_Level5->text(), "Level 5(&5)");

  f.Menus().B_Level4->trigger();
  EXPECT_EQ(f.Status().B_P_Label->text(), "Comp(4)");
  EXPECT_TRUE(f.Menus().B_Level4->isChecked());
  EXPECT_FALSE(f.Menus().B_Level1->isChecked());
  EXPECT_EQ(w.game().BlackLevel, 4);
  f.Menus().W_Level5->trigger();
  EXPECT_EQ(f.Status().W_P_Label->text(), "Comp(5)");
  EXPECT_FALSE(f.Menus().W_Level1->isChecked()) << "the layout's tick moves to the chosen level";
  w.Destroy();
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=4\r\nWhitePlayer=5\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
            "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n");
}

TEST(StrongLevels, StoredValuesOneToFiveAreLevels) {
  struct Case {
    int stored;
    bool computer;
  } cases[] = {{5, true}, {4, true}, {6, false}, {0, false}, {-4, false}};
  for (const Case& c : cases) {
    Windows w("[Players]\r\nBlackPlayer=" + std::to_string(c.stored) + "\r\n");
    EXPECT_EQ(w.game().BlackIsComputer, c.computer) << c.stored;
    if (c.computer) {
      EXPECT_EQ(w.game().BlackLevel, c.stored);
    }
  }
}

void Click(Windows& w, int x, int y) {
  w.game().CellX = x;
  w.game().CellY = y;
  w.main->O_Board_PaintClick();
}

TEST(StrongLevels, APersonAgainstLevel4PlaysWithTheWindowsLive) {
  Windows w;
  w.main->Menus().B_Player1->trigger();
  w.main->Menus().W_Level4->trigger();
  w.main->Menus().Game_Start->trigger();
  Click(w, 2, 4);
  ASSERT_TRUE(w.game().Thinking());
  EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the pointer shows that it thinks";
  Click(w, 4, 2);  // refused while it thinks
  EXPECT_EQ(w.moves.RowCount(), 2);
  ASSERT_TRUE(WaitUntil([&] { return !w.game().Thinking(); }, 10000));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(w.moves.RowCount(), 3);
  EXPECT_EQ(w.moves.Cell(1, 2), "○");
  EXPECT_EQ(w.game().Turn, Side::Black);

  // A few more moves, each answered through the event loop.
  for (int i = 0; i < 3; ++i) {
    const Move m = [&] {
      for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
          if (w.game().CheckMove(x, y, Side::Black, false) > 0) return Move{x, y};
      return kNoMove;
    }();
    ASSERT_LE(m.x, 7);
    Click(w, m.x, m.y);
    ASSERT_TRUE(WaitUntil([&] { return !w.game().Thinking(); }, 10000));
  }
  EXPECT_EQ(w.moves.RowCount(), 9);
  EXPECT_EQ(w.main->Status().Count_NO->text(), "52");
}

TEST(StrongLevels, StartAndAChangeOfPlayersStopTheThinking) {
  Windows w;
  w.main->Menus().B_Player1->trigger();
  w.main->Menus().W_Level5->trigger();
  w.main->Menus().Game_Start->trigger();
  Click(w, 2, 4);
  ASSERT_TRUE(w.game().Thinking());
  w.main->Menus().Game_Start->trigger();
  EXPECT_FALSE(w.game().Thinking());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QTest::qWait(300);  // a stale answer would arrive by now
  EXPECT_EQ(w.moves.RowCount(), 2);
  EXPECT_EQ(w.moves.Cell(0, 1), "");

  Click(w, 2, 4);
  ASSERT_TRUE(w.game().Thinking());
  w.main->Menus().W_Player2->trigger();
  EXPECT_FALSE(w.game().Thinking());
  QTest::qWait(300);
  EXPECT_EQ(w.moves.RowCount(), 2) << "Black's move alone";
  EXPECT_EQ(w.game().Turn, Side::White) << "the person now plays White";
}

// The other side's player changed from the menus while the computer thinks counts from that
// side's next turn: a person's turn waits for the click, a computer's is played.
TEST(StrongLevels, AChangeOfTheOtherSideWhileTheComputerThinksTakesItsNextTurn) {
  {
    SCOPED_TRACE("level 5 against itself, Black given to a person while White thinks");
    Windows w;
    w.main->ApplyPlayers(5, 5);
    w.main->Menus().Game_Start->trigger();
    ASSERT_TRUE(WaitUntil(
        [&] {
          return w.moves.RowCount() > 12 && w.game().Turn == Side::White && w.game().Thinking();
        },
        20000));
    w.main->Menus().B_Player1->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !w.game().Thinking(); }, 10000));
    const int rows = w.moves.RowCount();
    QTest::qWait(300);
    EXPECT_EQ(w.moves.RowCount(), rows) << "White played on for the person";
    EXPECT_EQ(w.game().Turn, Side::Black);
    EXPECT_EQ(w.moves.Cell(1, rows - 1), "○") << "White's reply is the last row";
    w.record->CopyTranscript->trigger();
    EXPECT_TRUE(w.prompts.errors.empty() && w.prompts.messages.empty())
        << "the list is a legal game";
  }
  {
    SCOPED_TRACE("a person against level 5 who gives Black to level 5 while White thinks");
    Windows w;
    w.main->ApplyPlayers(0, 5);
    w.main->Menus().Game_Start->trigger();
    Click(w, 2, 4);
    ASSERT_TRUE(w.game().Thinking());
    w.main->Menus().B_Level5->trigger();
    ASSERT_TRUE(WaitUntil([&] { return w.moves.RowCount() > 4; }, 10000))
        << "Black's computer did not play after White's reply";
    EXPECT_EQ(w.moves.Cell(1, 3), "●");
  }
}

TEST(StrongLevels, EndingAComputerGameMidwayWritesTheSettings) {
  Windows w;
  w.main->Menus().B_Level4->trigger();
  w.main->Menus().W_Level4->trigger();
  w.main->Menus().Game_Start->trigger();
  ASSERT_TRUE(WaitUntil([&] { return w.moves.RowCount() >= 4; }, 10000));
  EXPECT_TRUE(w.game().Thinking()) << "it plays move by move";
  w.main->Menus().Game_end->trigger();
  EXPECT_FALSE(w.game().Thinking());
  w.Destroy();
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=4\r\nWhitePlayer=4\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
            "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n");
  EXPECT_TRUE(w.prompts.errors.empty());
}

// The board that the list's rows rebuild, for a check that the two agree.
std::array<CellState, kCells> BoardOfList(MoveList list) {
  NullDisplay display;
  Random random;
  Game game(display, list, random);
  list.StringGrid1Click(list.RowCount() - 1);
  RebuildRecord(game, list, list.RowCount() - 1);
  return game.Board;
}

// A command that replaces the list while two computers play stops the old game: none of its
// moves reaches the new list, however late its answer comes.
TEST(StrongLevels, ReplacingTheListWhileTheComputerThinksEndsTheOldGame) {
  const struct {
    const char* name;
    void (*replace)(Windows&);
    int rows;     // the list's rows right after, header included
    bool goesOn;  // the replaced list's own game goes on by replay
  } cases[] = {
      {"load",
       [](Windows& w) {
         MoveList loaded;
         loaded.AddMove(true, 2, 4);
         loaded.AddMove(false, 2, 5);
         SaveRecordFile(loaded, "loaded.rec");
         w.prompts.fileAnswers.push_back(QStringLiteral("loaded.rec"));
         w.record->Button1Click();
       },
       3, false},
      {"paste",
       [](Windows& w) {
         QGuiApplication::clipboard()->setText(QStringLiteral("c4c3"));
         w.record->PasteTranscriptClick();
       },
       3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Windows w;
    w.main->Menus().B_Level4->trigger();
    w.main->Menus().W_Level5->trigger();
    w.main->Menus().Game_Start->trigger();
    ASSERT_TRUE(WaitUntil([&] { return w.moves.RowCount() >= 6; }, 20000));
    ASSERT_TRUE(w.game().Thinking());
    c.replace(w);
    if (!c.goesOn) {
      EXPECT_FALSE(w.game().Thinking());
      EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(w.moves.RowCount(), c.rows);
    EXPECT_EQ(w.moves.Cell(2, 1), "2");
    EXPECT_EQ(w.moves.Cell(3, 2), "5");
    QTest::qWait(1500);  // the old search's answer would have come by now
    if (!c.goesOn) {
      EXPECT_EQ(w.moves.RowCount(), c.rows);
    }
    w.main->Menus().Game_Start->trigger();  // ends whatever still thinks
    EXPECT_EQ(w.moves.Cell(2, 1), "") << "Start empties the list";
  }
}

// After a replaced list the board and the list agree, and Undo works on the new rows alone.
TEST(StrongLevels, ALoadWhileThinkingLeavesBoardAndListInStep) {
  Windows w;
  w.main->Menus().B_Level4->trigger();
  w.main->Menus().W_Level4->trigger();
  w.main->Menus().Game_Start->trigger();
  ASSERT_TRUE(WaitUntil([&] { return w.moves.RowCount() >= 5; }, 20000));
  MoveList loaded;
  for (auto [black, x, y] : {std::tuple{true, 2, 4}, {false, 2, 5}, {true, 3, 5}})
    loaded.AddMove(black, x, y);
  SaveRecordFile(loaded, "three.rec");
  w.prompts.fileAnswers.push_back(QStringLiteral("three.rec"));
  w.record->Button1Click();
  QTest::qWait(1200);
  ASSERT_EQ(w.moves.RowCount(), 4);
  w.main->ApplyPlayers(0, 0);
  w.record->StringGrid1->setCurrentIndex(w.record->StringGrid1->model()->index(2, 0));
  w.record->StringGrid1Click();
  w.main->RePlayRecordExecute();
  EXPECT_EQ(w.game().Board, BoardOfList(w.moves));
  w.main->Game_UndoExecute();
  EXPECT_EQ(w.moves.RowCount(), 3);
  EXPECT_EQ(w.game().Board, BoardOfList(w.moves));
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
