/*
 * Drives the record window's clipboard commands through real widgets: a move list goes out as
 * transcript text, and pasted text comes back as a list, a board and a side to move. A case builds
 * its own Windows, triggers menu actions or keys, then reads the list, the game and the scripted
 * prompts. The clipboard and the language outlive a Windows, so cases set the text they depend on
 * and put the language back. Move n stands in list row n, so three moves give a RowCount of 4,
 * while the grid's model counts that same move as row n - 1.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <string>
#include <vector>

#include "platform/language.h"
#include "record/transcript.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

void SetClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// Everything that a failed paste must leave alone.
struct State {
  std::string list;
  std::array<CellState, kCells> board;
  Side turn;
  int selectedRow;
  QModelIndex current;
  QModelIndexList selection;
  bool operator==(const State&) const = default;
};

// Takes the list's selected row and the grid's current index and selection separately, because a
// paste could disturb one and leave the others as they were.
State StateOf(Windows& w) {
  RecordGrid* grid = w.record->StringGrid1;
  return {w.moves.CopyText(),   w.game().Board,
          w.game().Turn,        w.moves.GetSelectedRow(),
          grid->currentIndex(), grid->selectionModel()->selectedIndexes()};
}

TEST(FormRecordTranscript, ThePopupOffersCopyAndPasteAfterTheListCopy) {
  Windows w;
  const QList<QAction*> items = w.record->PopupMenu1->actions();
  ASSERT_EQ(items.size(), 7);
  EXPECT_EQ(items[0], w.record->CopyToClip);
  EXPECT_EQ(items[1], w.record->CopyTranscript);
  EXPECT_EQ(items[2], w.record->PasteTranscript);
  EXPECT_EQ(items[3], w.record->CopyGgf);
  EXPECT_TRUE(items[4]->isSeparator());
  EXPECT_EQ(items[5], w.record->OpenGameFile);
  EXPECT_EQ(items[6], w.record->SaveGgf);
  EXPECT_EQ(w.record->CopyTranscript->text(), "Copy as transcript(&T)");
  EXPECT_EQ(w.record->PasteTranscript->text(), "Paste transcript or GGF(&V)");
}

TEST(FormRecordTranscript, CopyPutsTheGameOnTheClipboardThroughThePopupKey) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  // A known text goes in first, so the check after the copy cannot pass on something left there by
  // an earlier case.
  SetClipboard("before");
  QWidget* area = w.record->StringGrid1->viewport();
  const QPoint at(20, 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
  QCoreApplication::sendEvent(area, &event);
  ASSERT_TRUE(w.record->PopupMenu1->isVisible());
  // T is the mnemonic set by "&T" in the action's text, so the key reaches the action only while
  // the popup is open.
  QTest::keyClick(w.record->PopupMenu1, Qt::Key_T);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "c4c3d3");
  EXPECT_FALSE(w.record->PopupMenu1->isVisible());

  // A list that is not a game from the start is not written, and the clipboard stays.
  w.moves.SetCell(1, 2, kBlackMark);
  // Row 2 held White's c3. With the black mark there Black would move twice running, hence an
  // error that names move 2.
  w.record->CopyTranscript->trigger();
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_EQ(w.prompts.errors[0], "2 行目の手は手番か位置がルールに合わないので棋譜にできません");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "c4c3d3");
}

TEST(FormRecordTranscript, PasteReplacesTheListChoosesItsLastRowAndRebuildsTheBoard) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  // Upper case, spaces and line breaks are mixed on purpose: all of them must read as the same
  // five moves.
  SetClipboard("F5 d6\nc3 d3 c4\n");
  w.record->PasteTranscript->trigger();
  EXPECT_TRUE(w.prompts.errors.empty());
  ASSERT_EQ(w.moves.RowCount(), 6);
  // The rows the game itself writes for these placements.
  MoveList expected;
  // x counts files from a, and y counts down from the eighth rank, so the rank is 8 - y: f5 is x
  // 5, y 3.
  for (auto [black, x, y] :
       {std::tuple{true, 5, 3}, {false, 3, 2}, {true, 2, 5}, {false, 3, 5}, {true, 2, 4}})
    expected.AddMove(black, x, y);
  EXPECT_EQ(w.moves.CopyText(), expected.CopyText());
  EXPECT_EQ(w.moves.GetSelectedRow(), 5);
  EXPECT_EQ(w.record->StringGrid1->currentIndex().row(), 4);
  // The first string is y 0, the eighth rank, so the lone W in the third string is d6.
  EXPECT_EQ(BoardPicture(w.game()),
            (std::vector<std::string>{"........", "........", "...W....", "...WBB..", "..BBB...",
                                      "..BW....", "........", "........"}));
  EXPECT_EQ(w.game().Turn, Side::White);

  // Play goes on from the pasted position: White b3.
  w.game().CellX = 1;
  w.game().CellY = 5;
  w.main->O_Board_PaintClick();
  ASSERT_EQ(w.moves.RowCount(), 7);
  EXPECT_EQ(w.moves.Cell(1, 6), kWhiteMark);
  EXPECT_EQ(w.moves.Cell(2, 6), "1");
  EXPECT_EQ(w.moves.Cell(3, 6), "5");
}

// A game pasted is shown: no computer plays into it until the player goes on with RePlay.
TEST(FormRecordTranscript, AfterAPasteNoComputerPlaysUntilRePlay) {
  // One black move, as a transcript and as GGF, leaves White to move. White is the computer here,
  // so a paste that let play run on would add a third row.
  for (const char* text : {"f5", "(;GM[Othello]PB[a]PW[b]TY[8]B[f5];)"}) {
    SCOPED_TRACE(text);
    Windows w;
    w.main->ApplyPlayers(0, 1);
    w.main->Menus().Game_Start->trigger();
    SetClipboard(text);
    w.record->PasteTranscript->trigger();
    EXPECT_TRUE(w.prompts.errors.empty());
    ASSERT_EQ(w.moves.RowCount(), 2) << "no reply follows the pasted move";
    EXPECT_EQ(w.game().Turn, Side::White);
    EXPECT_EQ(w.moves.GetSelectedRow(), 1);
    w.main->Menus().RePlayRecord->trigger();
    ASSERT_EQ(w.moves.RowCount(), 3) << "White's reply follows RePlay";
    EXPECT_EQ(w.moves.Cell(1, 2), kWhiteMark);
    EXPECT_EQ(w.game().Turn, Side::Black);
  }
}

TEST(FormRecordTranscript, ABadTranscriptNamesItsFirstBadMoveAndChangesNothing) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  // Picks the second of three moves, so a failed paste that still jumped to the last row would be
  // noticed.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(1, 2)).center());
  ASSERT_EQ(w.moves.GetSelectedRow(), 2);
  const State before = StateOf(w);

  // Moves need no separator: "f5d6e9" is read as three, and only the third is bad. e5 holds one of
  // the four starting stones, and blank text gets the same message as empty text.
  const std::pair<std::string, std::string> cases[] = {
      {"f5d6e9", "3 手目の 'e9' は盤の外です"},
      {"f5 a1", "2 手目の 'a1' は白の打てる手ではありません"},
      {"f5 e5", "2 手目の 'e5' には既に石があります"},
      {"Black: f5", "1 手目の 'Black:' は手として読めません"},
      {"f5 pass d6", "2 手目の 'pass' は白に打てる手があるのでパスできません"},
      {"f5→d6", "2 手目の '→d6' は手として読めません"},
      {" \n", "貼り付ける棋譜がありません"},
      {"", "貼り付ける棋譜がありません"},
  };
  for (const auto& [text, message] : cases) {
    w.prompts.errors.clear();
    SetClipboard(text);
    w.record->PasteTranscript->trigger();
    ASSERT_EQ(w.prompts.errors.size(), 1u) << text;
    EXPECT_EQ(w.prompts.errors[0].toStdString(), message);
    // The snapshot is not retaken between cases, so damage done by one bad text also shows in
    // those after it.
    EXPECT_TRUE(StateOf(w) == before) << text;
  }
  EXPECT_TRUE(w.prompts.messages.empty());
}

// The paste leaves the record window active, as a click on its list does: the game's keys must
// act from there, and the grid's own keys keep their meaning.
TEST(FormRecordTranscript, AfterAPasteTheGamesKeysActFromTheRecordWindow) {
  // Declared before the windows and therefore destroyed after them, so the options are cleared
  // again once the windows are gone.
  OptionsOff clean;
  Windows w;
  w.main->ApplyPlayers(0, 0);
  w.main->Menus().Game_Start->trigger();
  w.record->ShowRecord();
  // Qt matches shortcuts against the active window, so the keys below would prove nothing before
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.record.get()));
  SetClipboard("f5d6c3");
  w.record->PasteTranscript->trigger();
  ASSERT_EQ(w.moves.RowCount(), 4);
  ASSERT_EQ(QApplication::activeWindow(), w.record.get());
  RecordGrid* grid = w.record->StringGrid1;
  grid->setFocus();
  const std::string pasted = w.moves.CopyText();

  // Undo removes Black's c3, the third move, which leaves a RowCount of 3 and Black to move again.
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.moves.RowCount(), 3) << "undo takes back one move between two persons";
  EXPECT_EQ(w.game().Turn, Side::Black);
  QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(w.moves.CopyText(), pasted);
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.moves.CopyText(), pasted);
  QTest::keyClick(grid, Qt::Key_H);
  EXPECT_TRUE(w.main->HintSearching());

  // Every shortcut of the main window's menus, whatever it does.
  for (QAction* item : w.main->menuBar()->findChildren<QAction*>())
    for (const QKeySequence& keys : item->shortcuts()) {
      // A new spy for each key sequence keeps the count at 1 even when one action has several
      // shortcuts.
      QSignalSpy triggered(item, &QAction::triggered);
      QTest::keySequence(grid, keys);
      EXPECT_EQ(triggered.count(), 1) << keys.toString().toStdString();
    }

  SetClipboard("before");
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  // The shortcuts just run may have changed the list, so the copy is compared with its present
  // text, not with the pasted one.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), w.moves.CopyText());
  grid->setCurrentIndex(grid->model()->index(2, 0));
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(w.moves.GetSelectedRow(), 2);
  EXPECT_TRUE(w.prompts.errors.empty());
}

// A NUL or another control character pasted with the moves is shown escaped, so that the
// message reaches the box whole and its English translation still finds it.
TEST(FormRecordTranscript, ABadCharacterIsShownEscapedInTheWholeMessageInBothLanguages) {
  // Declared first so that English is turned off after the windows are destroyed, even when an
  // assertion ends the case early.
  EnglishOff englishOff;
  Windows w;
  // The explicit length of 5 keeps the NUL and the d6 after it; built from the bare literal, the
  // string would end at f5.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("f5\0d6", 5), "'\\x00d6'"},
      {"f5 \x01\x7f", "'\\x01\\x7f'"},
  };
  for (const bool english : {false, true}) {
    ASSERT_TRUE(SetEnglish(english));
    for (const auto& [text, quoted] : cases) {
      w.prompts.errors.clear();
      SetClipboard(text);
      w.record->PasteTranscript->trigger();
      ASSERT_EQ(w.prompts.errors.size(), 1u);
      EXPECT_EQ(w.prompts.errors[0].toStdString(),
                english ? "Move 2: " + quoted + " cannot be read as a move"
                        : "2 手目の " + quoted + " は手として読めません");
    }
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
