/*
 * Drives the record window with mouse, key and button events and checks that its grid, clipboard
 * and files agree with the move list in w.moves. Each test builds its own Windows, and most then
 * play a three-move opening. The move list counts its header as row 0, while the grid's model
 * counts moves from 0, so a click on model row 2 gives a selected row of 3, and three moves give a
 * RowCount of 4. File dialogs take their replies from w.prompts, which therefore has to be filled
 * before a button is clicked, and which also records the errors and messages shown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "record/recordfile.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// visualRect answers in viewport coordinates, so the point is only right for events sent to
// grid->viewport(), not to the grid itself.
QPoint CellPoint(RecordGrid* grid, int viewRow, int column) {
  return grid->visualRect(grid->model()->index(viewRow, column)).center();
}

TEST(FormRecordLayout, WindowGridAndTexts) {
  Windows w;
  TFormRecord& r = *w.record;
  EXPECT_EQ(r.windowTitle(), "戦跡");
  EXPECT_EQ(r.size(), QSize(292, 499));
  EXPECT_EQ(r.pos(), QPoint(500, 50));
  EXPECT_FALSE(r.isVisible()) << "created hidden";
  EXPECT_EQ(r.Button1->text(), "読み込み");
  EXPECT_EQ(r.Button2->text(), "保存");
  EXPECT_EQ(r.CopyToClip->text(), "コピー(&C)");
  QAbstractItemModel* model = r.StringGrid1->model();
  const char* header[] = {"手数", "色", "Ｘ位置", "Ｙ位置"};
  // 64 pixels of cell, then a 1-pixel line: the lines stand at these x of the shown window.
  r.show();
  // Lets the events queued by show() run, so that the positions below are read from a finished
  // layout.
  QCoreApplication::processEvents();
  const int lines[] = {73, 138, 203, 268};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), header[c]);
    // The last pixel of a column is its line. For column 0 that is 0 + 65 - 1 = 64 in the
    // viewport, and 73 in the window when the viewport starts at x 9.
    const int right = r.StringGrid1->columnViewportPosition(c) + r.StringGrid1->columnWidth(c) - 1;
    EXPECT_EQ(r.StringGrid1->viewport()->mapTo(&r, QPoint(right, 0)).x(), lines[c]) << c;
  }
  EXPECT_EQ(model->rowCount(), 1);  // the empty list's one empty row
  EXPECT_EQ(r.StringGrid1->currentIndex(), model->index(0, 0));
  EXPECT_EQ(r.StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(r.StringGrid1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(FormRecordGrid, ShowsTheListAsItGrowsAndShrinks) {
  Windows w;
  PlayOpening(w);
  QAbstractItemModel* model = w.record->StringGrid1->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(0, 1).data().toString(), "●");
  EXPECT_EQ(model->index(1, 1).data().toString(), "○");
  EXPECT_EQ(model->index(2, 0).data().toString(), "3");
  w.moves.TruncateRecord(1);
  EXPECT_EQ(model->rowCount(), 1);
  w.moves.TruncateRecord(0);
  EXPECT_EQ(model->rowCount(), 1);
  // One move and no moves both give a single row, so only the blank text proves that the list is
  // empty.
  EXPECT_EQ(model->index(0, 0).data().toString(), "");
}

TEST(FormRecordGrid, LeftClickOnARowChoosesIt) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 2, 1));
  EXPECT_EQ(w.moves.GetSelectedRow(), 3);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 0, 3));
  EXPECT_EQ(w.moves.GetSelectedRow(), 1);
}

TEST(FormRecordGrid, AShiftClickExtendsTheSelectionButKeepsTheChosenRow) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 0, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellPoint(grid, 2, 1));
  EXPECT_EQ(w.moves.GetSelectedRow(), 1);
  EXPECT_EQ(grid->currentIndex().row(), 0);
  // The selection is a rectangle from cell (0, 0) to cell (2, 1): 3 rows by 2 columns make 6
  // cells.
  EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 6);
}

TEST(FormRecordGrid, KeysThatMoveTheCurrentCellChooseItsRow) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  grid->setFocus();
  // No click comes first, so this also shows that the current cell starts in the top row: Down
  // goes to model row 1, which is selected row 2.
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(w.moves.GetSelectedRow(), 2);
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(w.moves.GetSelectedRow(), 3);
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(w.moves.GetSelectedRow(), 2);
}

TEST(FormRecordGrid, RightClickAndClicksOutsideTheCellsChooseNothing) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  // Starts from the middle row, so that a wrong choice of the row above or below would show.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 1, 0));
  ASSERT_EQ(w.moves.GetSelectedRow(), 2);
  const QModelIndex current = grid->currentIndex();

  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, CellPoint(grid, 2, 2));
  EXPECT_EQ(grid->currentIndex(), current);
  EXPECT_EQ(w.moves.GetSelectedRow(), 2);

  // Below the last row, and on the header row.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 300));
  // The header is a widget with its own viewport, so a click on it has to be sent there.
  QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 8));
  EXPECT_EQ(w.moves.GetSelectedRow(), 2);
}

TEST(FormRecordGrid, ADragChoosesTheRowWhereTheButtonWasPressed) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 0, 1));
  QTest::mouseMove(grid->viewport(), CellPoint(grid, 1, 1));
  QTest::mouseMove(grid->viewport(), CellPoint(grid, 2, 1));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 2, 1));
  EXPECT_EQ(w.moves.GetSelectedRow(), 1);
  EXPECT_EQ(grid->currentIndex().row(), 0);
  EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(2, 1)))
      << "the drag still extends the selection";
}

TEST(FormRecordGrid, AClickBelowTheRowsKeepsTheChosenRowHighlighted) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 1, 2));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 300));
  EXPECT_EQ(w.moves.GetSelectedRow(), 2);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 2));
  // Checked apart from the current cell, because Qt can clear the selection and still keep the
  // current index.
  EXPECT_TRUE(grid->selectionModel()->isSelected(grid->currentIndex()));
}

TEST(FormRecordGrid, TabLeavesTheGridAndCtrlCCopiesTheWholeList) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 1, 0));
  // Emptied first, so that text left by an earlier copy cannot pass for this one.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(w.moves.CopyText()));

  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0)) << "Tab walked into the next cell";
  EXPECT_EQ(w.moves.GetSelectedRow(), 2);
}

TEST(FormRecordGrid, ARightClickAnywhereInTheGridOpensThePopup) {
  Windows w;
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  for (QWidget* area : {grid->viewport(), grid->horizontalHeader()->viewport()}) {
    const QPoint at(20, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
    QCoreApplication::sendEvent(area, &event);
    // sendEvent returns only when the handler has finished, so the popup has to open without
    // blocking. A menu run with exec() would hold the test at the line above.
    EXPECT_TRUE(w.record->PopupMenu1->isVisible()) << area->parent()->metaObject()->className();
    // Closed again, so that the second pass cannot succeed on the popup opened by the first.
    w.record->PopupMenu1->hide();
  }
}

TEST(FormRecordGrid, TheChosenRowSurvivesACut) {
  Windows w;
  PlayOpening(w);
  w.record->show();
  RecordGrid* grid = w.record->StringGrid1;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, 2, 0));
  w.moves.TruncateRecord(1);
  // The selected row is not clamped: it stays 3 though one move is left, while the grid's current
  // cell falls back to the first row. Code that uses it as an index has to check it against the
  // row count.
  EXPECT_EQ(w.moves.GetSelectedRow(), 3);
  EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST(FormRecordCopy, PutsTheWholeListOnTheClipboard) {
  Windows w;
  // With no moves, the copy still holds the header and one blank row of three tabs, each line
  // ending in CR LF.
  w.record->CopyToClip->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromUtf8("手数\t色\tＸ位置\tＹ位置\r\n\t\t\t\r\n"));
  PlayOpening(w);
  w.record->CopyToClip->trigger();
  EXPECT_EQ(
      QGuiApplication::clipboard()->text(),
      QString::fromUtf8("手数\t色\tＸ位置\tＹ位置\r\n1\t●\t2\t4\r\n2\t○\t2\t5\r\n3\t●\t3\t5\r\n"));
}

TEST(FormRecordFiles, SaveThenLoadThroughTheButtons) {
  Windows w;
  PlayOpening(w);
  const QString file = QString::fromStdString((w.dir.path() / "game.vtl").string());
  w.prompts.fileAnswers = {file};
  w.record->Button2->click();
  // 3 moves at 16 bytes a record, with no header or trailer.
  EXPECT_EQ(std::filesystem::file_size(file.toStdString()), 48u);
  EXPECT_EQ(w.record->SaveDialog1.lastPath, file);
  EXPECT_TRUE(w.record->OpenDialog1.lastPath.isEmpty()) << "each dialog keeps its own path";

  // Empties the list, so that the moves found below can only have come from the file.
  w.moves.TruncateRecord(0);
  w.prompts.fileAnswers = {file};
  w.record->Button1->click();
  EXPECT_EQ(w.moves.RowCount(), 4);
  // Cell takes the column first: column 3 of row 2 is the last field of the second move, 2 ○ 2 5.
  EXPECT_EQ(w.moves.Cell(3, 2), "5");
  EXPECT_EQ(w.record->StringGrid1->model()->rowCount(), 3);
  EXPECT_TRUE(w.prompts.errors.empty());
  EXPECT_TRUE(w.prompts.messages.empty());
}

TEST(FormRecordFiles, CancelChangesNothing) {
  Windows w;
  PlayOpening(w);
  // One nullopt for each button's dialog, standing for a dialog that was cancelled.
  w.prompts.fileAnswers = {std::nullopt, std::nullopt};
  w.record->Button1->click();
  w.record->Button2->click();
  // Shows that both dialogs were really asked; otherwise buttons that did nothing would pass too.
  EXPECT_EQ(w.prompts.filePrompts, 2);
  EXPECT_EQ(w.moves.RowCount(), 4);
  EXPECT_TRUE(w.prompts.errors.empty());
  EXPECT_TRUE(std::filesystem::is_empty(w.dir.path()) ||
              !std::filesystem::exists(w.dir.path() / "game.vtl"));
}

TEST(FormRecordFiles, FailuresShowTheErrorBoxAndKeepTheList) {
  Windows w;
  PlayOpening(w);
  // A directory already holds the name, so creating a file there fails whatever rights the test
  // runs with.
  std::filesystem::create_directory(w.dir.path() / "folder.vtl");
  const QString folder = QString::fromStdString((w.dir.path() / "folder.vtl").string());
  const QString missing = QString::fromStdString((w.dir.path() / "missing.vtl").string());

  w.prompts.fileAnswers = {folder};
  w.record->Button2->click();
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_EQ(w.prompts.errors[0], "ファイル " + folder + " を作成できません");

  w.prompts.fileAnswers = {missing};
  w.record->Button1->click();
  // The errors pile up over the test, so the second failure is found at index 1.
  ASSERT_EQ(w.prompts.errors.size(), 2u);
  EXPECT_EQ(w.prompts.errors[1], "ファイル " + missing + " は開けません");
  EXPECT_EQ(w.moves.RowCount(), 4) << "a file that cannot be opened loses nothing";
}

TEST(FormRecordFiles, AnIncompleteRecordIsReportedAfterTheWholeOnes) {
  Windows w;
  // One whole 16-byte record and 5 bytes of a second. The whole one is kept, giving 2 rows with
  // the header, and the rest is reported as a message, not an error.
  const std::string bytes(16 + 5, '\0');
  WriteFile(w.dir.path() / "cut.vtl", bytes);
  w.prompts.fileAnswers = {QString::fromStdString((w.dir.path() / "cut.vtl").string())};
  w.record->Button1->click();
  EXPECT_EQ(w.moves.RowCount(), 2);
  EXPECT_EQ(w.moves.Cell(0, 1), "0");
  ASSERT_EQ(w.prompts.messages.size(), 1u);
  EXPECT_TRUE(w.prompts.errors.empty());
}

TEST(FormRecordFiles, ALargeFileIsShownThroughTheModelAlone) {
  Windows w;
  constexpr int kMoves = 100'000;
  std::string bytes;
  for (int i = 0; i < kMoves; ++i) {
    // Numbers run from 1 to 100,000, so the number in the last row tells whether the whole file
    // was read.
    const auto record = EncodeMoveRecord({i + 1, static_cast<std::uint8_t>(i % 2), i % 8, 0});
    bytes.append(record.data(), record.size());
  }
  WriteFile(w.dir.path() / "large.vtl", bytes);
  // Shown before the widgets are counted, so that those created by showing the window are in both
  // counts.
  w.record->ShowRecord();
  const auto widgetsBefore = w.record->findChildren<QWidget*>().size();
  w.prompts.fileAnswers = {QString::fromStdString((w.dir.path() / "large.vtl").string())};
  w.record->Button1->click();
  RecordGrid* grid = w.record->StringGrid1;
  grid->scrollToBottom();
  // Lets the view lay out and paint the last rows, where widgets made for visible cells would
  // appear, before the second count.
  QCoreApplication::processEvents();
  ASSERT_EQ(grid->model()->rowCount(), kMoves);
  EXPECT_EQ(grid->model()->index(kMoves - 1, 0).data().toString(), "100000");
  // Scrolling moves only the view: after a load the current cell is the first one and stays there.
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 0));
  EXPECT_EQ(w.record->findChildren<QWidget*>().size(), widgetsBefore) << "no widget per cell";
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
