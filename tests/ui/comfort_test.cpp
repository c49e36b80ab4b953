// The playing comforts in the main window: the options and their marks, undo and redo, the
// hint, keyboard play and the pause before the computer's move. With every option off the board
// must look and play as it always has.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "ui/Preferences.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// The session's pauses and the hint's time run on the test's clock; the hint's search is real.
struct Comfort : OptionsOff, Windows {
  // OptionsOff stands before Windows in the base list, so it is constructed before the windows and
  // destroyed after them.
  Comfort() : Windows({}, true, SessionTime::Test) {}
  TMainForm& f() { return *main; }
  // Calls the click handler directly, without mouse events. The handler is given no position, so
  // the cell has to be in CellX and CellY before the call.
  void Click(int x, int y) {
    game().CellX = x;
    game().CellY = y;
    main->O_Board_PaintClick();
  }
  // The number of moves in the list. RowCount includes the header, and a list without moves is
  // recognised by an empty cell in row 1, which must not count as a move. A move and its reply
  // give RowCount 3, so 2 here.
  int Rows() { return moves.Cell(0, 1).empty() ? 0 : moves.RowCount() - 1; }
  // grab() renders the child widgets too, so the picture holds the board, its discs and whatever
  // marks are visible.
  QImage Board() { return main->Board().O_Board->grab().toImage(); }
  // The colour at the centre of a cell of the board.
  QColor CellColour(const QImage& board, int x, int y) {
    // The paint area starts 9 pixels inside the picture and a cell is 32 pixels wide, so cell (2,
    // 4) is read at (89, 153). The numbers hold at a board size of 100 %.
    return board.pixelColor(9 + 32 * x + 16, 9 + 32 * y + 16);
  }
  // The tests that send keys or look at the focus call this first, since shortcuts and focus need
  // an active window. A failing ASSERT leaves only this helper, not the test that called it.
  void Activate() {
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  }
};

// Compared for exact equality, so a mark over a cell's centre shows up as a different colour.
const QColor kGreen(0, 128, 0);

TEST(OptionMenu, FollowsRecordAndIsRememberedBetweenRuns) {
  // Lives through both runs below: what the first windows store must still be there when the
  // second ones load it.
  OptionsOff clean;
  {
    Windows w;
    const QList<QAction*> bar = w.main->menuBar()->actions();
    // The indexing of bar[3] and bar[4] relies on this, hence ASSERT and not EXPECT.
    ASSERT_GE(bar.size(), 5);
    EXPECT_EQ(bar[3], w.main->Menus().MenuRecord->menuAction());
    EXPECT_EQ(bar[4], w.main->Menus().MenuOption->menuAction());
    EXPECT_EQ(w.main->Menus().MenuOption->title(), "Option(&O)");
    // The table's rows, in its order, then the board's size apart from them.
    const QList<QAction*> items = w.main->Menus().MenuOption->actions();
    // The two extra entries are the separator and the board size submenu.
    ASSERT_EQ(static_cast<std::size_t>(items.size()), OptionTable().size() + 2);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items.back(), w.main->Menus().MenuBoardSize->menuAction());
    for (std::size_t i = 0; i < OptionTable().size(); ++i) {
      const OptionRow& o = OptionTable()[i];
      const QAction* item = items[static_cast<qsizetype>(i)];
      EXPECT_EQ(item->objectName(), o.item);
      EXPECT_EQ(item->text(), o.caption);
      EXPECT_TRUE(item->isCheckable());
      EXPECT_FALSE(item->isChecked()) << o.caption;
    }
    EXPECT_FALSE(QFile::exists(OptionsFile())) << "nothing is written until the user chooses";
    w.main->Menus().OptionLastMove->trigger();
    // Triggered twice, the pause ends up off again. The stored options must show the final state,
    // not merely that an item was touched.
    w.main->Menus().OptionPause->trigger();
    w.main->Menus().OptionPause->trigger();
    const Preferences p = LoadPreferences();
    // The field is reached through the row's member pointer, so an option added to the table is
    // checked here too. The expected value is true for lastMove alone.
    for (const OptionRow& o : OptionTable())
      EXPECT_EQ(p.*o.field, o.field == &Preferences::lastMove) << o.key;
    EXPECT_TRUE(w.main->Options().Chosen().lastMove);
    w.Destroy();
    EXPECT_EQ(ReadFile("Vtl.ini"),
              "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
              "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n")
        << "the options stay out of the settings file";
  }
  // The second run: new windows that know of the choice only through what was stored.
  Windows again;
  EXPECT_TRUE(again.main->Menus().OptionLastMove->isChecked());
  EXPECT_FALSE(again.main->Menus().OptionLegalMoves->isChecked());
  EXPECT_TRUE(again.main->Options().Chosen().lastMove);
  // The marks layer is shown as soon as an option needs it, even with no game started.
  EXPECT_TRUE(again.main->Board().O_Board_Marks->isVisible());
}

TEST(BoardMarks, AllOffTheBoardLooksAsAlways) {
  Comfort w;
  w.f().Menus().Game_Start->trigger();
  // White is the computer by default and there is no pause, so its reply is placed before Click
  // returns. That makes two rows.
  w.Click(2, 4);
  ASSERT_EQ(w.Rows(), 2);
  EXPECT_FALSE(w.f().Board().O_Board_Marks->isVisible());
  const QImage plain = w.Board();
  // Every cell centre shows the board's green or its disc, nothing else.
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      // The expected colour comes from the game's own board, so the check also proves that the
      // discs drawn agree with the position.
      const CellState s = w.game().Board[CellIndex(x, y)];
      const QColor expected = s == CellState::Empty   ? kGreen
                              : s == CellState::Black ? QColor(Qt::black)
                                                      : Qt::white;
      EXPECT_EQ(w.CellColour(plain, x, y), expected) << x << "," << y;
    }

  w.f().Menus().OptionLegalMoves->trigger();
  w.f().Menus().OptionLastMove->trigger();
  // Shows that the options do change the picture; otherwise the equality after switching them off
  // would prove nothing.
  EXPECT_NE(w.Board(), plain);
  w.f().Menus().OptionLegalMoves->trigger();
  w.f().Menus().OptionLastMove->trigger();
  EXPECT_FALSE(w.f().Board().O_Board_Marks->isVisible());
  EXPECT_EQ(w.Board(), plain);
}

TEST(BoardMarks, LegalMovesOnlyForAPersonToMove) {
  Comfort w;
  w.f().Menus().OptionLegalMoves->trigger();
  EXPECT_TRUE(w.f().Marks().legal.empty()) << "no game yet";
  w.f().Menus().Game_Start->trigger();
  const std::vector<Move> legal = LegalCells(w.game());
  // Black's opening moves are (2, 4), (3, 5), (4, 2) and (5, 3).
  ASSERT_EQ(legal.size(), 4u);
  EXPECT_EQ(w.f().Marks().legal, legal);
  const QImage board = w.Board();
  for (const Move m : legal) EXPECT_NE(w.CellColour(board, m.x, m.y), kGreen);
  EXPECT_EQ(w.CellColour(board, 0, 0), kGreen);
  // (2, 2) is empty and touches a disc, but that disc at (3, 3) is Black's own, so nothing would
  // be turned and no mark belongs here.
  EXPECT_EQ(w.CellColour(board, 2, 2), kGreen);

  // While the computer's reply is awaited, nothing is marked.
  w.f().Menus().OptionPause->trigger();
  // With the pause on, Click returns while White's reply is still pending, which is the state to
  // be examined.
  w.Click(2, 4);
  ASSERT_TRUE(w.game().Thinking());
  EXPECT_TRUE(w.f().Marks().legal.empty());
  const QImage waiting = w.Board();
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (w.game().Board[CellIndex(x, y)] == CellState::Empty) {
        EXPECT_EQ(w.CellColour(waiting, x, y), kGreen);
      }
  w.Advance(TMainForm::kPauseMs);
  ASSERT_FALSE(w.game().Thinking());
  // The marks must be worked out anew for the position after the reply, not brought back from
  // before it.
  EXPECT_EQ(w.f().Marks().legal, LegalCells(w.game()));
  EXPECT_FALSE(w.f().Marks().legal.empty());

  // Two computers: never.
  w.f().Menus().OptionPause->trigger();
  w.f().Menus().B_Level1->trigger();
  // The pause is off again, so the two computers play the whole game inside this call.
  w.f().Menus().Game_Start->trigger();
  EXPECT_TRUE(w.f().Marks().legal.empty());
}

TEST(BoardMarks, LastMoveFollowsPersonComputerReplayAndStart) {
  Comfort w;
  w.f().Menus().OptionLastMove->trigger();
  w.f().Menus().Game_Start->trigger();
  EXPECT_EQ(w.f().Marks().last, kNoMove);
  w.Click(2, 4);
  // Row 1 is the person's move and row 2 the computer's reply, which is therefore the last move.
  const MoveRow* reply = w.moves.MoveAt(2);
  ASSERT_NE(reply, nullptr);
  const Move computer{reply->x, reply->y};
  EXPECT_EQ(w.f().Marks().last, computer);
  const QColor onDisc = w.CellColour(w.Board(), computer.x, computer.y);
  EXPECT_NE(onDisc, QColor(Qt::white)) << "the mark shows above the disc";
  EXPECT_GT(onDisc.red(), 150);

  w.moves.StringGrid1Click(1);
  // Row 1 is selected, so the replay ends with White to move. With a person as White no new reply
  // follows, and (2, 4) stays the last move.
  w.f().Menus().W_Player2->trigger();
  w.f().Menus().RePlayRecord->trigger();
  EXPECT_EQ(w.f().Marks().last, (Move{2, 4}));
  // The reply was a white disc and this one is black, yet the colour is the same: the dot covers
  // the centre whatever disc lies under it.
  EXPECT_EQ(w.CellColour(w.Board(), 2, 4), onDisc);
  EXPECT_EQ(w.CellColour(w.Board(), computer.x, computer.y), kGreen) << "taken off the board";

  w.f().Menus().Game_Start->trigger();
  EXPECT_EQ(w.f().Marks().last, kNoMove);
  EXPECT_EQ(w.CellColour(w.Board(), 3, 3), QColor(Qt::black));
}

TEST(UndoRedoCommands, MenuItemsKeysAndTheMoveList) {
  Comfort w;
  const QList<QAction*> items = w.f().Menus().GameG1->actions();
  const auto at = items.indexOf(w.f().Menus().UndoU1);
  // indexOf gives -1 for an item that is not in the menu. At least 1 also makes sure that there is
  // an entry before it to look at.
  ASSERT_GE(at, 1);
  ASSERT_GE(items.size(), at + 3);
  EXPECT_TRUE(items[at - 1]->isSeparator()) << "a group of its own";
  EXPECT_EQ(items[at + 1], w.f().Menus().RedoR1);
  EXPECT_EQ(items[at + 2], w.f().Menus().HintH1);
  EXPECT_EQ(w.f().Menus().UndoU1->text(), "Undo(&U)");
  EXPECT_EQ(w.f().Menus().RedoR1->text(), "Redo(&R)");
  EXPECT_EQ(w.f().Menus().HintH1->text(), "Hint(&H)");
  EXPECT_EQ(w.f().Menus().UndoU1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_EQ(w.f().Menus().RedoR1->shortcuts(),
            (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                 QKeySequence(QStringLiteral("Ctrl+Y"))}));
  EXPECT_EQ(w.f().Menus().HintH1->shortcut(), QKeySequence(QStringLiteral("H")));

  w.f().Menus().Game_Start->trigger();
  w.Click(2, 4);
  // The position and the list after the first move and reply, to be compared with what one undo
  // brings back.
  const auto board = w.game().Board;
  const std::string rows = w.moves.CopyText();
  w.Click(LegalCells(w.game())[0].x, LegalCells(w.game())[0].y);
  ASSERT_EQ(w.Rows(), 4);

  w.Activate();
  QTest::keyClick(w.main.get(), Qt::Key_Z, Qt::ControlModifier);
  // One undo takes back two rows, the computer's reply and the person's move before it, so that
  // the person is to move again.
  EXPECT_EQ(w.moves.CopyText(), rows);
  EXPECT_EQ(w.game().Board, board);
  // The grid's model counts moves only, while the list's RowCount includes the header.
  EXPECT_EQ(w.record->StringGrid1->model()->rowCount(), 2) << "the grid follows the list";
  // 64 cells less the 4 starting discs and the 2 placed since.
  EXPECT_EQ(w.main->Status().Count_NO->text(), "58");
  QTest::keyClick(w.main.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(w.Rows(), 4);
  QTest::keyClick(w.main.get(), Qt::Key_Z, Qt::ControlModifier);
  // The second shortcut for redo, after Ctrl+Y above; both must bring back the pair of moves.
  QTest::keyClick(w.main.get(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(w.Rows(), 4);
  EXPECT_EQ(w.record->StringGrid1->model()->rowCount(), 4);
  EXPECT_TRUE(w.prompts.messages.empty());
  EXPECT_TRUE(w.prompts.errors.empty());
}

TEST(UndoRedoCommands, StopAThinkingComputer) {
  Comfort w;
  w.f().Menus().OptionPause->trigger();
  w.f().Menus().Game_Start->trigger();
  w.Click(2, 4);
  ASSERT_TRUE(w.game().Thinking());
  // Only the person's move is in the list yet, so this undo takes back one row and has to cancel
  // the pending reply as well.
  w.f().Menus().Game_Undo->trigger();
  EXPECT_FALSE(w.game().Thinking());
  // Twice the pause, so a reply that was still scheduled would have arrived by now.
  w.Advance(2 * TMainForm::kPauseMs);
  EXPECT_EQ(w.Rows(), 0) << "no reply arrives after the undo";
  EXPECT_EQ(w.game().CountDiscs(CellState::Empty), 60);
  w.f().Menus().Game_Redo->trigger();
  // The redo brings back one row because the reply was never played. The computer then starts on
  // it afresh, with a full pause.
  EXPECT_EQ(w.Rows(), 1);
  EXPECT_TRUE(w.game().Thinking()) << "the computer is to move again";
  w.Advance(TMainForm::kPauseMs);
  ASSERT_EQ(w.Rows(), 2);
}

TEST(Hint, MarksALegalMoveForAMomentAndPlaysNothing) {
  Comfort w;
  w.f().Menus().Game_Start->trigger();
  w.Click(2, 4);
  const auto board = w.game().Board;
  w.f().Menus().Game_Hint->trigger();
  EXPECT_TRUE(w.f().HintSearching());
  // The search runs in real time, so this wait is on the real clock. Only the time the hint stays
  // visible is measured with Advance.
  ASSERT_TRUE(WaitUntil([&] { return w.f().Marks().hint != kNoMove; }, 10000));
  const Move hint = w.f().Marks().hint;
  EXPECT_GT(w.game().CheckMove(hint.x, hint.y, Side::Black, false), 0);
  // A ring inside the cell, around where the disc will go.
  const QColor ring = w.Board().pixelColor(9 + 32 * hint.x + 16 + 12, 9 + 32 * hint.y + 16);
  // Ranges instead of an exact colour, as the point may lie on the ring's blended edge. It is 12
  // pixels right of the centre, within the cell's half width of 16.
  EXPECT_TRUE(ring.red() > 200 && ring.green() > 150 && ring.blue() < 100)
      << ring.name().toStdString();
  EXPECT_EQ(w.game().Board, board);
  EXPECT_EQ(w.Rows(), 2);
  // The hint's search must not leave a wait cursor behind.
  EXPECT_TRUE(QApplication::overrideCursor() == nullptr);
  w.Advance(TMainForm::kHintMs - 1);
  EXPECT_EQ(w.f().Marks().hint, hint) << "shown for kHintMs";
  w.Advance(1);
  ASSERT_EQ(w.f().Marks().hint, kNoMove);
  EXPECT_FALSE(w.f().Board().O_Board_Marks->isVisible()) << "gone without a trace";
  EXPECT_EQ(w.Rows(), 2);
}

TEST(Hint, DroppedByWhatChangesTheGame) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas capture nothing and get the window as
    // their argument.
    void (*act)(Comfort&);
  } cases[] = {
      {"Start", [](Comfort& w) { w.f().Menus().Game_Start->trigger(); }},
      {"Undo", [](Comfort& w) { w.f().Menus().Game_Undo->trigger(); }},
      {"a move", [](Comfort& w) { w.Click(LegalCells(w.game())[0].x, LegalCells(w.game())[0].y); }},
      {"a change of players", [](Comfort& w) { w.f().Menus().W_Level2->trigger(); }},
  };
  for (const Case& c : cases) {
    Comfort w;
    w.f().Menus().Game_Start->trigger();
    w.Click(2, 4);
    w.f().Menus().Game_Hint->trigger();
    // Acts before control returns to the event loop, so the search has had no chance to deliver
    // its move.
    c.act(w);
    EXPECT_FALSE(w.f().HintSearching()) << c.name;
    // qWait keeps handling events, so a late result would be delivered and seen by the checks
    // below.
    QTest::qWait(1500);  // the search would be over by now
    EXPECT_EQ(w.f().Marks().hint, kNoMove) << c.name;
    EXPECT_FALSE(w.f().Board().O_Board_Marks->isVisible()) << c.name;
  }
}

TEST(Hint, NothingForTheComputerOrWithoutAGame) {
  struct Case {
    const char* name;
    void (*setUp)(Comfort&);
  } cases[] = {
      {"no game yet", [](Comfort&) {}},
      {"the computer to move",
       [](Comfort& w) {
         // The pause keeps the game at the computer's turn; without it the reply would be placed
         // before the hint is asked for.
         w.f().Menus().OptionPause->trigger();
         w.f().Menus().Game_Start->trigger();
         w.Click(2, 4);
       }},
      {"the game is over",
       [](Comfort& w) {
         // Two computers without a pause finish the game inside Start. Persons are put back
         // afterwards, so that the finished game is the only reason left to refuse a hint.
         w.f().ApplyPlayers(1, 1);
         w.f().Menus().Game_Start->trigger();
         w.f().ApplyPlayers(0, 0);
       }},
  };
  for (const Case& c : cases) {
    Comfort w;
    c.setUp(w);
    w.f().Menus().Game_Hint->trigger();
    EXPECT_FALSE(w.f().HintSearching()) << c.name;
    EXPECT_EQ(w.f().Marks().hint, kNoMove) << c.name;
  }
}

TEST(KeyboardPlay, ArrowsBringACursorAndEnterPlacesAsAClickWould) {
  // Two windows play the same game, one by keys and one by clicks, so that the results can be
  // compared.
  Comfort keys, mouse;
  keys.Activate();
  keys.f().Menus().Game_Start->trigger();
  mouse.f().Menus().Game_Start->trigger();
  EXPECT_TRUE(keys.f().Menus().GameStart->hasFocus());
  EXPECT_FALSE(keys.f().Board().O_Board_Marks->isVisible()) << "no cursor before the first arrow";

  // Sent to the button, which has the focus. This first arrow moves the focus to the board and
  // shows the cursor without moving it, so Down leaves it at (3, 3).
  QTest::keyClick(keys.f().Menus().GameStart, Qt::Key_Down);
  EXPECT_TRUE(keys.f().Board().O_Board_Paint->hasFocus());
  EXPECT_EQ(keys.f().Marks().cursor, (Move{3, 3})) << "the first arrow shows where it is";
  {
    // The outline runs along the cell's left edge, left of its disc.
    const QImage board = keys.Board();
    bool outline = false;
    // Column 3 starts at pixel 3 * 32 = 96. One reddish pixel among the four is enough, so the
    // outline's exact place and width do not matter.
    for (int px = 96; px <= 99; ++px) {
      const QColor c = board.pixelColor(9 + px, 9 + 3 * 32 + 16);
      outline |= c.red() > 200 && c.green() < 100;
    }
    EXPECT_TRUE(outline) << "the cursor shows";
  }
  // From (3, 3) the path is (2, 3), (2, 4), (2, 5), (2, 4), (2, 5), which uses Left, Down and Up.
  for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
    QTest::keyClick(keys.f().Board().O_Board_Paint, k);
  ASSERT_EQ(keys.f().Marks().cursor, (Move{2, 5}));
  QTest::keyClick(keys.f().Board().O_Board_Paint, Qt::Key_Up);
  QTest::keyClick(keys.f().Board().O_Board_Paint, Qt::Key_Return);
  mouse.Click(2, 4);
  // The lists hold the computer's reply too, so it must answer the same move alike in both
  // windows.
  EXPECT_EQ(keys.moves.CopyText(), mouse.moves.CopyText());
  EXPECT_EQ(keys.game().Board, mouse.game().Board);
  ASSERT_EQ(keys.Rows(), 2);

  // Space on the board places too; the cursor stops at the edge.
  for (int i = 0; i < 9; ++i) QTest::keyClick(keys.f().Board().O_Board_Paint, Qt::Key_Right);
  // Five steps lead from column 2 to column 7; the other four must neither leave the board nor
  // wrap round.
  EXPECT_EQ(keys.f().Marks().cursor.x, 7);
  const Move next = LegalCells(keys.game()).back();
  // Seven steps up reach row 0 from any row, which makes (7, 0) a known corner to count from. A
  // target of (5, 3) then takes two steps left and three down.
  for (int i = 0; i < 7; ++i) QTest::keyClick(keys.f().Board().O_Board_Paint, Qt::Key_Up);
  for (int i = 0; i < 7 - next.x; ++i)
    QTest::keyClick(keys.f().Board().O_Board_Paint, Qt::Key_Left);
  for (int i = 0; i < next.y; ++i) QTest::keyClick(keys.f().Board().O_Board_Paint, Qt::Key_Down);
  QTest::keyClick(keys.f().Board().O_Board_Paint, Qt::Key_Space);
  EXPECT_EQ(keys.Rows(), 4);
  EXPECT_EQ(keys.game().Board[CellIndex(next.x, next.y)], CellState::Black);
}

TEST(KeyboardPlay, WithoutArrowsSpaceAndTabActOnTheButtonsAsBefore) {
  Comfort w;
  w.Activate();
  ASSERT_TRUE(w.f().Menus().GameStart->hasFocus());
  QTest::keyClick(w.f().Menus().GameStart, Qt::Key_Space);
  // 60 empty cells means that the four starting discs are on the board.
  EXPECT_EQ(w.game().CountDiscs(CellState::Empty), 60) << "Space on GameStart starts a game";
  QTest::keyClick(w.f().Menus().GameStart, Qt::Key_Tab);
  EXPECT_TRUE(w.f().Menus().End_Button->hasFocus());
  EXPECT_FALSE(w.f().Board().O_Board_Marks->isVisible());
}

TEST(Pause, TheReplyComesLaterWithTheWindowsLive) {
  Comfort w;
  w.f().Menus().OptionPause->trigger();
  w.f().Menus().Game_Start->trigger();
  w.Click(2, 4);
  EXPECT_EQ(w.Rows(), 1) << "not at once";
  EXPECT_TRUE(w.game().Thinking());
  EXPECT_TRUE(QApplication::overrideCursor() == nullptr) << "a pause is not a search";
  // A legal cell for Black at the opening, clicked while White is to move.
  w.Click(4, 2);
  EXPECT_EQ(w.Rows(), 1) << "the board takes no click meanwhile";
  w.Advance(TMainForm::kPauseMs / 4);
  EXPECT_EQ(w.Rows(), 1);
  // The quarter already passed and one more millisecond are taken off, so the three steps add up
  // to exactly kPauseMs, whatever the division rounds away.
  w.Advance(TMainForm::kPauseMs - TMainForm::kPauseMs / 4 - 1);
  EXPECT_EQ(w.Rows(), 1) << "not before the pause is over";
  w.Advance(1);
  ASSERT_EQ(w.Rows(), 2);
  EXPECT_FALSE(w.game().Thinking());
  EXPECT_EQ(w.game().Turn, Side::Black);
}

TEST(Pause, AStrongLevelsReplyWaitsToo) {
  Comfort w;
  w.f().Menus().OptionPause->trigger();
  w.f().Menus().W_Level4->trigger();
  w.f().Menus().Game_Start->trigger();
  w.Click(2, 4);
  // Level 4 has its move in well under the pause; the pause holds it back.
  ASSERT_TRUE(WaitUntil([&] { return QApplication::overrideCursor() == nullptr; }, 5000));
  // The wait cursor is gone, so the search is over, yet its move is not on the board.
  EXPECT_EQ(w.Rows(), 1);
  EXPECT_TRUE(w.game().Thinking());
  // The session's time stood still during the search: the whole pause is still to come.
  w.Advance(TMainForm::kPauseMs - 1);
  EXPECT_EQ(w.Rows(), 1);
  w.Advance(1);
  ASSERT_EQ(w.Rows(), 2);
}

TEST(Pause, StartAndEndLeaveNoStaleMove) {
  {
    Comfort w;
    w.f().Menus().OptionPause->trigger();
    w.f().Menus().Game_Start->trigger();
    w.Click(2, 4);
    // A new game during the pause: the reply meant for the old position must not land on the new
    // board.
    w.f().Menus().Game_Start->trigger();
    EXPECT_FALSE(w.game().Thinking());
    w.Advance(2 * TMainForm::kPauseMs);
    EXPECT_EQ(w.Rows(), 0);
    EXPECT_EQ(w.game().CountDiscs(CellState::Empty), 60);
  }
  Comfort w;
  w.f().Menus().OptionPause->trigger();
  w.f().Menus().Game_Start->trigger();
  w.Click(2, 4);
  w.f().Menus().Game_end->trigger();
  EXPECT_FALSE(w.game().Thinking());
  w.Advance(2 * TMainForm::kPauseMs);
  // Ending the game drops the pending reply but keeps the move already made.
  EXPECT_EQ(w.Rows(), 1);
}

TEST(Pause, AComputerGameIsPacedMoveByMove) {
  Comfort w;
  w.f().Menus().OptionPause->trigger();
  w.f().Menus().B_Level1->trigger();
  w.f().Menus().Game_Start->trigger();
  EXPECT_EQ(w.Rows(), 0) << "even the opening move waits";
  // Moves fall due after one, two and three pauses, so a millisecond before the third there are
  // two. Each pause begins only when the move before it is placed, within this one call.
  w.Advance(3 * TMainForm::kPauseMs - 1);
  EXPECT_EQ(w.Rows(), 2) << "one move a pause";
  w.Advance(1);
  ASSERT_EQ(w.Rows(), 3);
  EXPECT_TRUE(w.game().Thinking());
  // Ends the game while the fourth move is pending; the row count must then stand still.
  w.f().Menus().Game_end->trigger();
  const int rows = w.Rows();
  w.Advance(2 * TMainForm::kPauseMs);
  EXPECT_EQ(w.Rows(), rows);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
