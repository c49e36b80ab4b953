/*
 * Drives the main window as a user would, by menu commands and mouse events, and checks the game
 * state, the board view, the labels, the menu marks and the record list that follow. Each test
 * builds its own Windows, so no game or mark passes from one to the next. Messages and errors are
 * collected in w.prompts instead of opening boxes, except in the one test that needs the real
 * ones. Mouse tests first move the pointer, which sets the game's CellX and CellY, and then click.
 * Moves by the computer are finished when the click or command returns, so results are checked at
 * once.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Cells are 32 pixels wide and counted from 0, column first: cell (2, 4) has its centre at (80,
// 144).
QPoint CellCentre(int x, int y) {
  return {32 * x + 16, 32 * y + 16};
}

// Moves the pointer onto a point of the board view. It comes from a neighbouring pixel: a move
// to where the pointer already is (as left by an earlier test) reports nothing.
void PointAt(TMainForm& form, QPoint at) {
  // At x = 0 the pixel to the left would lie outside the view, so the pointer comes from x = 1
  // instead.
  QTest::mouseMove(form.Board().O_Board_Paint, at + QPoint(at.x() > 0 ? -1 : 1, 0));
  QTest::mouseMove(form.Board().O_Board_Paint, at);
}

// Points at a point of the board view, then clicks there.
void ClickBoard(TMainForm& form, QPoint at) {
  PointAt(form, at);
  QTest::mouseClick(form.Board().O_Board_Paint, Qt::LeftButton, {}, at);
}

// Takes x and y in the same order as CellCentre, so one pair names the same cell for the click and
// for the check.
CellState At(Windows& w, int x, int y) {
  return w.game().Board[CellIndex(x, y)];
}

// Discs lie 32 pixels apart from an offset of 12, so the last one begins at 7 * 32 + 12 = 236.
TEST(MainFormLayout, DiscsFollowTheBoardGeometry) {
  Windows w;
  const TShape* first = w.main->Board().Discs[CellIndex(0, 0)];
  const TShape* last = w.main->Board().Discs[CellIndex(7, 7)];
  EXPECT_EQ(first->geometry(), QRect(12, 12, 25, 25));
  EXPECT_EQ(last->geometry(), QRect(236, 236, 25, 25));
  EXPECT_EQ(first->parentWidget(), w.main->Board().O_Board);
  EXPECT_EQ(w.main->centralWidget()->size(), QSize(376, 291));
  EXPECT_EQ(w.main->windowTitle(), "Vantoli");
  // isVisibleTo() asks for the disc's own state; isVisible() would also be false merely because
  // the main window has not been shown.
  for (const TShape* disc : w.main->Board().Discs) EXPECT_FALSE(disc->isVisibleTo(w.main.get()));
}

// Before the first game the board array and the labels disagree: all 64 cells hold White, while
// the labels give 2 black discs and 60 empty cells. The labels therefore cannot be a count of this
// board.
TEST(MainFormCreate, LeavesTheBoardFullOfWhiteAndBlackToMove) {
  Windows w;
  EXPECT_FALSE(w.game().Initializing);
  EXPECT_EQ(w.game().Turn, Side::Black);
  EXPECT_EQ(w.game().CountDiscs(CellState::White), 64);
  EXPECT_EQ(w.main->FrameBrush(), clBlack);
  EXPECT_EQ(w.main->Status().Count_BL->text(), "2");
  EXPECT_EQ(w.main->Status().Count_NO->text(), "60");
}

// The cell is the pixel divided by 32, without clamping: 255 gives 7, but 256 gives 8, which is
// off the board. Code that uses CellX and CellY must allow for that value.
TEST(BoardView, PointerMapsToCells) {
  Windows w;
  struct Case {
    QPoint at;
    int x, y;
  } cases[] = {
      {{31, 31}, 0, 0}, {{32, 0}, 1, 0}, {{255, 255}, 7, 7}, {{256, 10}, 8, 0}, {{10, 256}, 0, 8}};
  for (const Case& c : cases) {
    PointAt(*w.main, c.at);
    EXPECT_EQ(w.game().CellX, c.x) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(w.game().CellY, c.y) << c.at.x() << "," << c.at.y();
  }
}

// The fraction is dropped before the division. Rounded, 31.5 would become 32 and fall in cell 1
// instead of 0, and 255.5 would become 256 and leave the board.
TEST(BoardView, APointerBetweenPixelsTakesTheIntegerPart) {
  Windows w;
  struct Case {
    QPointF at;
    int x, y;
  } cases[] = {{{31.5, 31.5}, 0, 0}, {{255.5, 0.5}, 7, 0}, {{32.0, 63.9}, 1, 1}};
  for (const Case& c : cases) {
    // Built by hand because QTest::mouseMove takes whole pixels only.
    QMouseEvent move(QEvent::MouseMove, c.at, w.main->Board().O_Board_Paint->mapToGlobal(c.at),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.main->Board().O_Board_Paint, &move);
    EXPECT_EQ(w.game().CellX, c.x) << c.at.x();
    EXPECT_EQ(w.game().CellY, c.y) << c.at.y();
  }
}

// With the default players, Black is a person and White the computer at level 1. Black's move
// takes one disc, which leaves 4 black and 1 white; each possible reply adds a disc and takes one
// back, so White has 3 whichever the computer picks.
TEST(BoardView, ClickPlaysTheCellAndTheComputerReplies) {
  Windows w;
  w.main->Menus().Game_Start->trigger();
  ClickBoard(*w.main, CellCentre(2, 4));
  EXPECT_EQ(At(w, 2, 4), CellState::Black);
  EXPECT_EQ(At(w, 3, 4), CellState::Black);
  EXPECT_TRUE(w.main->Board().Discs[CellIndex(2, 4)]->isVisibleTo(w.main.get()));
  EXPECT_EQ(w.main->Board().Discs[CellIndex(2, 4)]->brushColor(), QColor(Qt::black));
  ASSERT_EQ(w.moves.RowCount(), 3);  // the person's move and the computer's reply
  EXPECT_EQ(w.moves.Cell(1, 2), kWhiteMark);
  EXPECT_EQ(w.game().Turn, Side::Black);
  EXPECT_EQ(w.main->Status().Chip_Turn->brushColor(), QColor(Qt::black));
  EXPECT_EQ(w.main->Status().Count_WH->text(), "3");
  EXPECT_TRUE(w.prompts.messages.empty());
}

// The last pixel column and row are inside the view but map to cell 8, since 256 / 32 = 8. A
// refused click is silent: no disc, no row in the list and no message.
TEST(BoardView, RefusedClicksChangeNothing) {
  struct Case {
    const char* name;
    bool start;
    QPoint at;
  } cases[] = {
      {"before the first game", false, CellCentre(2, 4)},
      {"last pixel column", true, QPoint(256, 4 * 32 + 16)},
      {"last pixel row", true, QPoint(2 * 32 + 16, 256)},
      {"cell that brackets nothing", true, CellCentre(0, 0)},
  };
  for (const Case& c : cases) {
    Windows w;
    if (c.start) w.main->Menus().Game_Start->trigger();
    const auto board = w.game().Board;
    ClickBoard(*w.main, c.at);
    EXPECT_EQ(w.game().Board, board) << c.name;
    EXPECT_EQ(w.moves.Cell(0, 1), "") << c.name;
    EXPECT_TRUE(w.prompts.messages.empty()) << c.name;
  }
}

TEST(BoardView, ClickOnADiscGoesToTheDiscAndPlaysNothing) {
  Windows w;
  w.main->Menus().Game_Start->trigger();
  // Point the board at a legal cell first: only a click on the view itself may play it.
  PointAt(*w.main, CellCentre(2, 4));
  ASSERT_EQ(w.game().CellX, 2);
  // Discs are widgets of their own on top of the board, so this click reaches the disc. CellX and
  // CellY still name the legal cell (2, 4); were the click passed on to the view, a disc would
  // appear there.
  TShape* disc = w.main->Board().Discs[CellIndex(3, 3)];
  QTest::mouseClick(disc, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_EQ(At(w, 2, 4), CellState::Empty);
  EXPECT_EQ(w.moves.Cell(0, 1), "");
}

// One choice of players and what starting a game must then do by itself. The players are numbers
// as ApplyPlayers takes them: 0 for a person, 1 to 3 for a computer level.
struct StartCase {
  int black, white;
  // The exact number of moves while a person is still to play, but only a lower bound once the
  // game is finished.
  int rowsAtLeast;
  // Checked only when finished is false.
  Side turn;
  bool finished;
};

class StartWithPlayers : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartWithPlayers, PlaysWhatTheComputerMustAndNoMore) {
  const StartCase c = GetParam();
  Windows w;
  w.main->ApplyPlayers(c.black, c.white);
  w.main->Menus().Game_Start->trigger();
  // Row 0 holds no move, hence the 1 taken off. An empty cell in row 1 means that nothing has been
  // played, whatever the row count.
  const int moves = w.moves.Cell(0, 1).empty() ? 0 : w.moves.RowCount() - 1;
  EXPECT_GE(moves, c.rowsAtLeast);
  if (!c.finished) {
    EXPECT_EQ(moves, c.rowsAtLeast);
    EXPECT_EQ(w.game().Turn, c.turn);
    EXPECT_TRUE(w.prompts.messages.empty());
  } else {
    // Passes may have given messages earlier in the game, so the result is looked for in the last
    // one.
    ASSERT_FALSE(w.prompts.messages.empty());
    const QString result = w.prompts.messages.back();
    EXPECT_TRUE(result == "黒の勝ちです" || result == "白の勝ちです" || result == "同点です")
        << result.toStdString();
    EXPECT_LE(moves, 65);
  }
}

// A pass or the result belongs to the board: its box opens over the main window even while
// the record window is the active one. The real boxes, each answered as soon as it opens.
TEST(GameMessages, OpenOverTheMainWindowWhileTheRecordWindowIsActive) {
  OptionsOff clean;
  Windows w;
  w.main->show();
  w.record->show();
  // Makes the record window the one a box would follow if its parent were taken from the active
  // window.
  QApplication::setActiveWindow(w.record.get());
  ASSERT_EQ(QApplication::activeWindow(), w.record.get());
  struct Shown {
    QWidget* parent;
    QWindow* over;
  };
  std::vector<Shown> shown;
  QTimer answer;
  // A modal box holds up trigger() until it is answered, but its own event loop still runs timers.
  // This one notes the box and accepts it; without it the test would never return.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown.push_back({box->parentWidget(), box->windowHandle()->transientParent()});
      box->accept();
    }
  });
  answer.start(1);
  // Takes the collecting prompts away so that real boxes open; they are put back as soon as the
  // game is over.
  SetPrompts(nullptr);
  w.main->ApplyPlayers(1, 1);
  w.main->Menus().Game_Start->trigger();  // a whole game at once, its result at the end
  SetPrompts(&w.prompts);
  answer.stop();
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(shown.empty()) << "the result was shown";
  for (const Shown& box : shown) {
    EXPECT_EQ(box.parent, w.main.get());
    EXPECT_EQ(box.over, w.main->windowHandle());
  }
}

// The cases follow from Black moving first. With {0, 1} a person begins, so the computer waits;
// with {2, 0} the computer plays one move and White, a person, is next; with two computers the
// whole game is played.
INSTANTIATE_TEST_SUITE_P(Players, StartWithPlayers,
                         ::testing::Values(StartCase{0, 0, 0, Side::Black, false},
                                           StartCase{0, 1, 0, Side::Black, false},
                                           StartCase{2, 0, 1, Side::White, false},
                                           StartCase{3, 1, 9, Side::Black, true},
                                           StartCase{1, 2, 9, Side::Black, true}));

TEST(PlayerCommands, SetFlagsMarksLabelsAndLevels) {
  Windows w;
  TMainForm& f = *w.main;
  // The layout's state after the default settings.
  EXPECT_TRUE(f.Menus().B_Player1->isChecked());
  EXPECT_FALSE(f.Menus().B_Computer->menuAction()->isChecked());
  EXPECT_TRUE(f.Menus().W_Computer->menuAction()->isChecked());
  EXPECT_TRUE(f.Menus().W_Level1->isChecked());
  EXPECT_EQ(f.Status().B_P_Label->text(), "Player1");
  EXPECT_EQ(f.Status().W_P_Label->text(), "Comp(1)");

  // Choosing a level does two things: it hands the side to the computer and moves the tick among
  // the levels.
  f.Menus().W_Level3->trigger();
  EXPECT_TRUE(w.game().WhiteIsComputer);
  EXPECT_EQ(w.game().WhiteLevel, 3);
  EXPECT_FALSE(f.Menus().W_Level1->isChecked());
  EXPECT_TRUE(f.Menus().W_Level3->isChecked());
  EXPECT_EQ(f.Status().W_P_Label->text(), "Comp(3)");

  f.Menus().W_Player2->trigger();
  EXPECT_FALSE(w.game().WhiteIsComputer);
  // Choosing the person changes only who plays; the level last chosen is kept, in the game as in
  // its tick.
  EXPECT_EQ(w.game().WhiteLevel, 3);
  EXPECT_TRUE(f.Menus().W_Player2->isChecked());
  EXPECT_FALSE(f.Menus().W_Computer->menuAction()->isChecked());
  EXPECT_TRUE(f.Menus().W_Level3->isChecked()) << "Player keeps the level's tick";
  EXPECT_EQ(f.Status().W_P_Label->text(), "Player2");

  // A checked item chosen again toggles its own mark first; the command must set it back.
  f.Menus().W_Player2->trigger();
  EXPECT_TRUE(f.Menus().W_Player2->isChecked());

  f.Menus().W_Level1->trigger();
  EXPECT_TRUE(f.Menus().W_Level1->isChecked());
  EXPECT_FALSE(f.Menus().W_Level2->isChecked());
  EXPECT_FALSE(f.Menus().W_Level3->isChecked());

  f.Menus().B_Level2->trigger();
  EXPECT_TRUE(w.game().BlackIsComputer);
  EXPECT_EQ(w.game().BlackLevel, 2);
  EXPECT_FALSE(f.Menus().B_Player1->isChecked());
  EXPECT_TRUE(f.Menus().B_Computer->menuAction()->isChecked());
  EXPECT_EQ(f.Status().B_P_Label->text(), "Comp(2)");
}

// Black is to move when it is handed to the computer, yet no move follows: the command sets the
// player and does not start the computer's turn.
TEST(PlayerCommands, ChangingTheSideToMovePlaysNothing) {
  Windows w;
  w.main->ApplyPlayers(0, 0);
  w.main->Menus().Game_Start->trigger();
  w.main->Menus().B_Level1->trigger();
  EXPECT_EQ(w.game().Turn, Side::Black);
  EXPECT_EQ(w.moves.Cell(0, 1), "");
}

// Start and End, the designed items, keep their designed place at the top; every item added
// since comes after them, in groups between separators.
TEST(GameMenu, TheDesignedItemsFirstThenTheNewOnesInGroups) {
  Windows w;
  TMainForm& f = *w.main;
  QStringList shown;
  // Separators go into the list as "-", so one comparison covers both order and grouping. Object
  // names are used, so a changed caption does not matter here.
  for (QAction* item : f.Menus().GameG1->actions())
    shown << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
  const QStringList expected{"StartS1",        "EndX1",    "-",      "OpeningO1",
                             "SetupE1",        "-",        "UndoU1", "RedoR1",
                             "HintH1",         "ReviewA1", "-",      "CopyPositionC1",
                             "OpenGameFileF1", "SaveGgfV1"};
  EXPECT_EQ(shown, expected) << shown.join(u' ').toStdString();
}

// Captions are compared exactly: the blank at the end of "Level 1(&1) " and "W_Level1 " belongs to
// the text. The Tag property carries the level of its menu item.
TEST(PlayerCommands, MenuCaptionsTagsAndCategories) {
  Windows w;
  TMainForm& f = *w.main;
  EXPECT_EQ(f.Menus().GameG1->title(), "Game(&G)");
  EXPECT_EQ(f.Menus().StartS1->text(), "Start(&S)");
  EXPECT_EQ(f.Menus().EndX1->text(), "End(&X)");
  EXPECT_EQ(f.Menus().BlackPlayerB1->title(), "Black Player(&B)");
  EXPECT_EQ(f.Menus().B_Computer->title(), "Computer(&C)");
  EXPECT_EQ(f.Menus().W_Level1->text(), "Level 1(&1) ");
  EXPECT_EQ(f.Menus().B_Level3->text(), "Level 3(&3)");
  EXPECT_EQ(f.Menus().B_Level2->property("Tag").toInt(), 2);
  EXPECT_EQ(f.Menus().W_Level3->property("Tag").toInt(), 3);
  EXPECT_EQ(f.Menus().MenuRecord->title(), "Record(&R)");
  EXPECT_EQ(f.Menus().MenuShowRec->text(), "Show(&S)");
  EXPECT_EQ(f.Menus().MenuRePlayRec->text(), "RePlay(&P)");
  EXPECT_EQ(f.Menus().GameStart->text(), "Start(&S)");
  EXPECT_EQ(f.Menus().End_Button->text(), "End(&X)");
  EXPECT_EQ(f.Menus().SetWhiteCOM1->text(), "W_Level1 ");
  EXPECT_EQ(f.Menus().SetBlackPlayer->property("Category").toString(), "Black Player");
  EXPECT_EQ(f.Menus().RePlayRecord->text(), "RePlay(&P)");
}

// Values outside 0 to 3, such as 7 and -1 from an edited settings file, make the side a person,
// just as 0 does.
TEST(ApplyPlayers, StoredValuesBecomeCommands) {
  struct Case {
    int black, white;
    bool blackComputer, whiteComputer;
    const char* blackLabel;
    const char* whiteLabel;
  } cases[] = {
      {0, 1, false, true, "Player1", "Comp(1)"},
      {2, 0, true, false, "Comp(2)", "Player2"},
      {7, -1, false, false, "Player1", "Player2"},
      {3, 3, true, true, "Comp(3)", "Comp(3)"},
  };
  for (const Case& c : cases) {
    Windows w;
    w.main->ApplyPlayers(c.black, c.white);
    EXPECT_EQ(w.game().BlackIsComputer, c.blackComputer) << c.black;
    EXPECT_EQ(w.game().WhiteIsComputer, c.whiteComputer) << c.white;
    EXPECT_EQ(w.main->Status().B_P_Label->text(), c.blackLabel);
    EXPECT_EQ(w.main->Status().W_P_Label->text(), c.whiteLabel);
  }
  // White is set to a person without a level ever being chosen, so the level tick is still the one
  // the layout came with.
  Windows w;
  w.main->ApplyPlayers(2, 0);
  EXPECT_TRUE(w.main->Menus().B_Level2->isChecked());
  EXPECT_TRUE(w.main->Menus().W_Player2->isChecked());
  EXPECT_FALSE(w.main->Menus().W_Computer->menuAction()->isChecked());
  EXPECT_TRUE(w.main->Menus().W_Level1->isChecked()) << "the layout's tick stays";
}

// Visibility and mark are two states. The window's own close box changes only the first, so the
// menu item has to look at both before it shows or hides.
TEST(ShowRecord, TogglesAndFollowsTheRecordWindow) {
  Windows w;
  TMainForm& f = *w.main;
  ASSERT_FALSE(f.RecordMark());
  f.Menus().MenuShowRec->trigger();  // hidden, no mark: show and mark
  EXPECT_TRUE(w.record->isVisible());
  EXPECT_TRUE(f.RecordMark());
  EXPECT_TRUE(f.Menus().MenuShowRec->isChecked());

  f.Menus().MenuShowRec->trigger();  // visible and marked: hide and clear
  EXPECT_FALSE(w.record->isVisible());
  EXPECT_FALSE(f.Menus().MenuShowRec->isChecked());

  f.Menus().MenuShowRec->trigger();
  w.record->close();  // its own close box only hides it
  EXPECT_FALSE(w.record->isVisible());
  EXPECT_TRUE(f.Menus().MenuShowRec->isChecked());
  f.Menus().MenuShowRec->trigger();  // marked but hidden: show, keep the mark
  EXPECT_TRUE(w.record->isVisible());
  EXPECT_TRUE(f.Menus().MenuShowRec->isChecked());
}

// Qt counts a minimised window as visible, so with the mark set a plain toggle would hide it. The
// menu item must test for this state first and restore the window, keeping its mark.
TEST(ShowRecord, ShowAndStartBringBackAMinimisedWindow) {
  Windows w;
  TMainForm& f = *w.main;
  f.Menus().MenuShowRec->trigger();
  w.record->showMinimized();
  f.Menus().MenuShowRec->trigger();
  EXPECT_FALSE(w.record->isMinimized());
  EXPECT_TRUE(w.record->isVisible());
  EXPECT_TRUE(f.RecordMark());

  w.record->showMinimized();
  f.Menus().Game_Start->trigger();
  EXPECT_FALSE(w.record->isMinimized());
  EXPECT_TRUE(w.record->isVisible());
}

// A menu is a window of its own, and Qt does not by default hand a parent's font on to child
// windows. Submenus and the record window's popup menu are therefore checked as well as the top
// menus.
TEST(Fonts, MenusTakeTheWindowsFont) {
  Windows w;
  // QFontInfo gives the font really in use, which may differ from the family asked for.
  const QString family = QFontInfo(w.main->font()).family();
  for (QMenu* menu :
       {w.main->Menus().GameG1, w.main->Menus().BlackPlayerB1, w.main->Menus().B_Computer,
        w.main->Menus().WhitePlayerW1, w.main->Menus().W_Computer, w.main->Menus().MenuRecord,
        w.record->PopupMenu1}) {
    EXPECT_EQ(QFontInfo(menu->font()).family(), family) << menu->title().toStdString();
    EXPECT_EQ(menu->font().pixelSize(), 12) << menu->title().toStdString();
  }
}

TEST(ShowRecord, GameStartShowsTheWindowOnlyWhenMarked) {
  Windows w;
  w.main->Menus().Game_Start->trigger();
  EXPECT_FALSE(w.record->isVisible());
  w.main->Menus().MenuShowRec->trigger();
  // Closing leaves the mark set, which is why the next start shows the window again.
  w.record->close();
  w.main->Menus().Game_Start->trigger();
  EXPECT_TRUE(w.record->isVisible());
}

TEST(Replay, MenuItemRebuildsTheChosenMove) {
  Windows w;
  w.main->ApplyPlayers(0, 0);
  w.main->Menus().Game_Start->trigger();
  for (auto [x, y] : {std::pair{2, 4}, {2, 5}, {3, 5}}) ClickBoard(*w.main, CellCentre(x, y));
  ASSERT_EQ(w.moves.RowCount(), 4);
  // The row must be chosen first, as the replay command works on the row last clicked; row 1 is
  // the first move.
  w.moves.StringGrid1Click(1);
  w.main->Menus().MenuRePlayRec->trigger();
  // The two later moves are cut from the list, not just skipped on the board. After the first move
  // alone Black has 4 discs: 2 from the opening, the one placed and the one taken.
  EXPECT_EQ(w.moves.RowCount(), 2);
  EXPECT_EQ(w.moves.Cell(2, 1), "2");
  EXPECT_EQ(At(w, 2, 4), CellState::Black);
  EXPECT_EQ(At(w, 2, 5), CellState::Empty);
  EXPECT_EQ(w.game().Turn, Side::White);
  EXPECT_EQ(w.main->Status().Count_BL->text(), "4");
  EXPECT_FALSE(w.record->isVisible());
  EXPECT_TRUE(w.prompts.errors.empty());
}

TEST(Replay, AFailureShowsTheErrorBoxAndTheProgramGoesOn) {
  Windows w;
  w.main->ApplyPlayers(0, 0);
  w.main->Menus().Game_Start->trigger();
  ClickBoard(*w.main, CellCentre(2, 4));
  // The list ends at row 1, so the replay finds an empty cell where it needs a number. The
  // conversion error reaches the user as a box, and the board and its counts stay as they were.
  w.moves.StringGrid1Click(5);  // beyond the end of the list
  w.main->Menus().MenuRePlayRec->trigger();
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_EQ(w.prompts.errors[0], "'' は整数ではありません");
  EXPECT_EQ(At(w, 2, 4), CellState::Black);
  EXPECT_EQ(w.main->Status().Count_BL->text(), "4");
}

// The folder is dropped, and then everything from the first dot, not the last. A name all in
// capitals keeps only its first one, so VANTOLI.bin.exe gives Vantoli; names in small letters are
// left alone.
TEST(Title, IsTheProgramNameUpToItsFirstDot) {
  EXPECT_EQ(ApplicationTitle("/usr/bin/vantoli"), "vantoli");
  EXPECT_EQ(ApplicationTitle("/opt/VANTOLI.bin.exe"), "Vantoli");
  EXPECT_EQ(ApplicationTitle("x"), "x");
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
