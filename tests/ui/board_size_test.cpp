// Option → Board size: both windows drawn larger as one, clicks still landing on their cells,
// and 100 % exactly the layout as designed.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "platform/scale.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

struct Sized : OptionsOff, Windows {
  QAction* Item(int percent) {
    return main->findChild<QAction*>(QStringLiteral("BoardSize%1").arg(percent));
  }
  void Choose(int percent) {
    QAction* item = Item(percent);
    ASSERT_NE(item, nullptr) << percent;
    item->trigger();
  }
  // The centre of a board cell in the board view's own pixels at `scale`.
  static QPoint CellCentre(int x, int y, double scale) {
    return (QPointF(32 * x + 16, 32 * y + 16) * scale).toPoint();
  }
  void ClickCell(int x, int y, double scale) {
    const QPoint at = CellCentre(x, y, scale);
    QTest::mouseMove(main->Board().O_Board_Paint, at + QPoint(1, 0));
    QTest::mouseMove(main->Board().O_Board_Paint, at);
    QTest::mouseClick(main->Board().O_Board_Paint, Qt::LeftButton, {}, at);
  }
  // The colour at a point of the board view, seen through everything above it.
  QColor BoardPixel(QPoint at) {
    const QImage board = main->Board().O_Board->grab().toImage();
    return board.pixelColor(main->Board().O_Board_Paint->pos() + at);
  }
};

// What was queued is done, and what that queued in turn: the status line's layout follows the
// text that a queued call gave it.
void Settle() {
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
}

struct ScaleCase {
  int percent;
  double scale;
};
constexpr ScaleCase kLarger[] = {{150, 1.5}, {200, 2.0}};

TEST(BoardSize, TheMenuHoldsThreeExclusiveSizesWith100Checked) {
  Sized w;
  ASSERT_NE(w.main->Menus().MenuBoardSize, nullptr);
  EXPECT_EQ(w.main->Menus().MenuBoardSize->title(), "Board size(&Z)");
  EXPECT_TRUE(
      w.main->Menus().MenuOption->actions().contains(w.main->Menus().MenuBoardSize->menuAction()));
  QStringList texts;
  for (const QAction* item : w.main->Menus().MenuBoardSize->actions()) {
    texts << item->text();
    EXPECT_TRUE(item->isCheckable());
    EXPECT_EQ(item->isChecked(), item->text() == "100 %") << item->text().toStdString();
  }
  EXPECT_EQ(texts, QStringList({"100 %", "150 %", "200 %"}));
  w.Choose(200);
  EXPECT_TRUE(w.Item(200)->isChecked());
  EXPECT_FALSE(w.Item(100)->isChecked());
  w.Item(200)->trigger();  // choosing the checked item again leaves it checked
  EXPECT_TRUE(w.Item(200)->isChecked());
  EXPECT_EQ(w.main->Scale().Percent(), 200);
}

// Every child of the client area moves and grows by the scale, the board's clicks land on the
// cell under the pointer, and the record window grows with it.
TEST(BoardSize, EverythingGrowsAsOneAndClicksLandOnTheirCells) {
  for (const ScaleCase& c : kLarger) {
    SCOPED_TRACE(c.percent);
    Sized w;
    w.Choose(c.percent);
    EXPECT_EQ(w.main->centralWidget()->size(), Scaled(QSize(376, 291), c.scale));
    EXPECT_EQ(w.main->Board().O_Board->geometry(), Scaled(QRect(8, 8, 273, 273), c.scale));
    EXPECT_EQ(w.main->Board().O_Board_Paint->geometry(), Scaled(QRect(9, 9, 257, 257), c.scale));
    EXPECT_EQ(w.main->Menus().GameStart->geometry(), Scaled(QRect(288, 8, 73, 25), c.scale));
    EXPECT_EQ(w.main->Menus().End_Button->geometry(), Scaled(QRect(288, 256, 73, 25), c.scale));
    EXPECT_EQ(w.main->Board().Discs[CellIndex(7, 7)]->geometry(),
              Scaled(QRect(236, 236, 25, 25), c.scale));
    EXPECT_EQ(w.main->Status().Count_BL->font().pixelSize(), Scaled(19, c.scale));
    EXPECT_EQ(w.main->Status().B_P_Label->font().pixelSize(), Scaled(16, c.scale));
    EXPECT_EQ(w.main->Menus().GameStart->font().pixelSize(), Scaled(12, c.scale));
    EXPECT_EQ(w.main->Status().Label1->pos(), Scaled(QRect(288, 50, 41, 19), c.scale).topLeft());
    // The record window, its grid's rows and its lines in their box.
    EXPECT_EQ(w.record->size(), Scaled(QSize(292, 499), c.scale));
    EXPECT_EQ(w.record->StringGrid1->verticalHeader()->defaultSectionSize(), Scaled(17, c.scale));
    EXPECT_EQ(w.record->StringGrid1->horizontalHeader()->defaultSectionSize(), Scaled(65, c.scale));
    EXPECT_EQ(w.record->StringGrid1->font().pixelSize(), Scaled(12, c.scale));
    for (const QLabel* line : {w.record->Label1, w.record->Label2})
      EXPECT_LE(line->geometry().right(), w.record->GroupBox1->width() - 1);

    w.main->ApplyPlayers(0, 0);
    w.main->Menus().Game_Start->trigger();
    const struct {
      int x, y;
      CellState placed;
    } moves[] = {{2, 4, CellState::Black}, {2, 5, CellState::White}, {3, 5, CellState::Black}};
    for (const auto& m : moves) {
      w.ClickCell(m.x, m.y, c.scale);
      EXPECT_EQ(w.game().Board[CellIndex(m.x, m.y)], m.placed) << m.x << "," << m.y;
      EXPECT_TRUE(w.main->Board().Discs[CellIndex(m.x, m.y)]->isVisibleTo(w.main.get()));
    }
    EXPECT_EQ(w.moves.RowCount(), 4);
    EXPECT_EQ(w.main->Status().Count_BL->text(), "5");
  }
}

// A legal-move mark is a dot a seventh of a cell wide around the cell's centre: drawn at the
// scale it covers a point 6 pixels from the centre, which lies outside the dot at 100 %.
TEST(BoardSize, MarksSitInTheirCellsAtTheirSize) {
  for (const ScaleCase& c : kLarger) {
    SCOPED_TRACE(c.percent);
    Sized w;
    w.main->Menus().OptionLegalMoves->trigger();
    w.main->Menus().OptionLastMove->trigger();
    w.main->ApplyPlayers(0, 0);
    w.main->Menus().Game_Start->trigger();
    w.Choose(c.percent);
    const QColor green(0, 128, 0);
    const QPoint legal = Sized::CellCentre(2, 4, c.scale);
    EXPECT_NE(w.BoardPixel(legal), green);
    EXPECT_NE(w.BoardPixel(legal + QPoint(6, 0)), green);
    EXPECT_EQ(w.BoardPixel(Sized::CellCentre(0, 0, c.scale)), green);
    w.ClickCell(2, 4, c.scale);
    // The last move's red dot on the new disc.
    const QColor last = w.BoardPixel(Sized::CellCentre(2, 4, c.scale));
    EXPECT_GT(last.red(), 150);
    EXPECT_LT(last.green(), 80);
  }
}

// 100 % is the layout as designed: a window brought back from 200 % looks, pixel for pixel, as
// one that never left 100 %, with every scaled part on show, in both languages.
TEST(BoardSize, BackAt100TheWindowsAreAsDesigned) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    EnglishOff restore;
    Sized w;
    if (english) w.main->Menus().MenuEnglish->trigger();
    for (QAction* option : {w.main->Menus().OptionLegalMoves, w.main->Menus().OptionLastMove,
                            w.main->Menus().OptionCoordinates, w.main->Menus().OptionOpeningName})
      option->trigger();
    PlayOpening(w);
    Settle();  // the language and the opening's name are queued
    ASSERT_EQ(w.main->Status().Label1->text(), english ? "Turn" : "順番");
    ASSERT_FALSE(w.main->Status().OpeningName->text().isEmpty());
    const QImage main = w.main->grab().toImage();
    const QImage record = w.record->grab().toImage();
    w.Choose(200);
    ASSERT_NE(w.main->grab().toImage().size(), main.size());
    w.main->Menus().BoardSmaller->trigger();
    w.main->Menus().BoardSmaller->trigger();
    ASSERT_EQ(w.main->Scale().Percent(), 100);
    Settle();
    EXPECT_TRUE(w.main->grab().toImage() == main);
    EXPECT_TRUE(w.record->grab().toImage() == record);
  }
}

TEST(BoardSize, KeysStepThroughTheSizes) {
  Sized w;
  w.main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.main.get()));
  const struct {
    QKeyCombination key;
    int percent;
  } steps[] = {{Qt::CTRL | Qt::Key_Minus, 100}, {Qt::CTRL | Qt::Key_Plus, 150},
               {Qt::CTRL | Qt::Key_Equal, 200}, {Qt::CTRL | Qt::Key_Plus, 200},
               {Qt::CTRL | Qt::Key_Minus, 150}, {Qt::CTRL | Qt::Key_0, 100},
               {Qt::CTRL | Qt::Key_Equal, 150}, {Qt::CTRL | Qt::Key_0, 100}};
  for (const auto& s : steps) {
    QTest::keySequence(w.main.get(), QKeySequence(s.key));
    EXPECT_EQ(w.main->Scale().Percent(), s.percent) << QKeySequence(s.key).toString().toStdString();
    EXPECT_TRUE(w.Item(s.percent)->isChecked());
    EXPECT_EQ(w.main->centralWidget()->width(), Scaled(376, s.percent / 100.0));
  }
}

TEST(BoardSize, TheChoiceComesBackAfterARestartAndStaysOutOfTheSettingsFile) {
  Sized w;
  w.Choose(150);
  w.Destroy();
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
            "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n");
  EXPECT_EQ(LoadBoardScale(), 150);
  w.Create();
  EXPECT_EQ(w.main->Scale().Percent(), 150);
  EXPECT_TRUE(w.Item(150)->isChecked());
  EXPECT_EQ(w.main->centralWidget()->size(), Scaled(QSize(376, 291), 1.5));
  EXPECT_EQ(w.record->size(), Scaled(QSize(292, 499), 1.5));
}

// Only the three sizes are taken from the store; anything else someone wrote there is 100 %.
TEST(BoardSize, AStoredValueOtherThanTheSizesIs100) {
  OptionsOff clean;
  EXPECT_EQ(LoadBoardScale(), 100) << "nothing stored";
  const struct {
    QVariant stored;
    int percent;
  } cases[] = {{200, 200},
               {150, 150},
               {100, 100},
               {175, 100},
               {0, 100},
               {-150, 100},
               {QStringLiteral("big"), 100},
               {QStringLiteral("200"), 200}};
  for (const auto& c : cases) {
    QSettings(OptionsFile(), QSettings::NativeFormat).setValue("Board/Scale", c.stored);
    EXPECT_EQ(LoadBoardScale(), c.percent) << c.stored.toString().toStdString();
  }
}

// A window near the screen's corner grows off it: it is moved back inside.
TEST(BoardSize, AWindowNearTheEdgeIsKeptOnTheScreen) {
  Sized w;
  const QRect room = w.main->screen()->availableGeometry();
  w.main->move(room.right() - 400, room.bottom() - 320);
  w.Choose(200);
  const QRect frame = w.main->frameGeometry();
  EXPECT_GE(frame.left(), room.left());
  EXPECT_GE(frame.top(), room.top());
  EXPECT_LE(frame.right(), room.right());
  if (frame.height() <= room.height()) {
    EXPECT_LE(frame.bottom(), room.bottom());
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
