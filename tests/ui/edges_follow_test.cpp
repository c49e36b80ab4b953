// The Option menu's items as the table makes them, and two of them: the coordinates along the
// board's edges and the record window that follows the newest move. Off, the board and the list
// look and act as they always have.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include "ui/BoardEdges.h"
#include "ui/Preferences.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

struct Edges : OptionsOff, Windows {
  QImage Board() { return main->Board().O_Board->grab().toImage(); }
  QRect Grid() { return main->Board().O_Board_Paint->geometry(); }
  // Pixels of `image` inside `rect` that differ from the window's background.
  int Ink(const QImage& image, const QRect& rect) {
    const QColor background = image.pixelColor(rect.topLeft());
    int ink = 0;
    for (int x = rect.left(); x <= rect.right(); ++x)
      for (int y = rect.top(); y <= rect.bottom(); ++y) ink += image.pixelColor(x, y) != background;
    return ink;
  }
};

TEST(EveryOption, OffUntilChosenRememberedAndKeptOutOfTheSettingsFile) {
  OptionsOff clean;
  const auto itemOf = [](Windows& w, const OptionRow& o) {
    return w.main->findChild<QAction*>(QString::fromLatin1(o.item));
  };
  for (const OptionRow& o : OptionTable()) {
    SCOPED_TRACE(o.caption);
    {
      Windows w;
      QAction* item = itemOf(w, o);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->text(), o.caption);
      EXPECT_TRUE(item->isCheckable());
      EXPECT_FALSE(item->isChecked());
      EXPECT_TRUE(w.main->Menus().MenuOption->actions().contains(item));
      EXPECT_FALSE(w.main->Options().Chosen().*o.field);
      item->trigger();
      EXPECT_TRUE(item->isChecked());
      EXPECT_TRUE(w.main->Options().Chosen().*o.field);
      EXPECT_TRUE(LoadPreferences().*o.field);
      w.Destroy();
      EXPECT_EQ(
          ReadFile("Vtl.ini"),
          "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
          "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n");
    }
    Windows again;
    QAction* item = itemOf(again, o);
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(again.main->Options().Chosen().*o.field);
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(again.main->Options().Chosen().*o.field);
    EXPECT_FALSE(LoadPreferences().*o.field);
  }
}

TEST(Coordinates, OffTheBoardIsAsAlwaysAndOnOnlyTheMarginChanges) {
  Edges w;
  w.main->Menus().Game_Start->trigger();
  EXPECT_EQ(w.main->Board().O_Board_Edges, nullptr) << "nothing is made while the option is off";
  const QImage plain = w.Board();

  w.main->Menus().OptionCoordinates->trigger();
  ASSERT_NE(w.main->Board().O_Board_Edges, nullptr);
  EXPECT_TRUE(w.main->Board().O_Board_Edges->isVisible());
  const QImage shown = w.Board();
  EXPECT_EQ(shown.copy(w.Grid()), plain.copy(w.Grid())) << "the grid and its discs unchanged";
  const std::vector<EdgeLabel> labels = EdgeLabels(w.Grid());
  ASSERT_EQ(labels.size(), 16u);
  for (const EdgeLabel& label : labels) {
    EXPECT_TRUE(QRect(QPoint(1, 1), w.Grid().bottomRight()).contains(label.rect))
        << "inside the frame's border: " << label.text.toStdString();
    EXPECT_FALSE(label.rect.intersects(w.Grid())) << label.text.toStdString();
    EXPECT_GT(w.Ink(shown, label.rect), 0) << label.text.toStdString();
    EXPECT_EQ(w.Ink(plain, label.rect), 0);
  }

  w.main->Menus().OptionCoordinates->trigger();
  EXPECT_FALSE(w.main->Board().O_Board_Edges->isVisible());
  EXPECT_EQ(w.Board(), plain);
}

// The margin above the board is narrow: every letter, "g" with its tail, shows whole, as much
// ink as the same letter drawn on its own in the labels' font.
TEST(Coordinates, TheLettersShowWhole) {
  Edges w;
  w.main->Menus().OptionCoordinates->trigger();
  const QImage shown = w.Board();
  for (const EdgeLabel& label : EdgeLabels(w.Grid())) {
    QImage alone(40, 40, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
      QPainter p(&alone);
      p.setFont(w.main->Board().O_Board_Edges->LabelFont());
      p.drawText(QPoint(10, 20), label.text);
    }
    EXPECT_EQ(w.Ink(shown, label.rect), w.Ink(alone, alone.rect())) << label.text.toStdString();
  }
}

// The labels must name the squares as transcripts do, whatever mirror lies between the engine's
// cells and the standard squares: a pasted move lands where the edges name it.
TEST(Coordinates, APastedMoveLandsOnTheSquareTheEdgesName) {
  Edges w;
  w.main->ApplyPlayers(0, 0);
  w.main->Menus().OptionCoordinates->trigger();
  const std::vector<EdgeLabel> labels = EdgeLabels(w.Grid());
  const struct {
    const char* transcript;
    const char* last;
  } cases[] = {{"f5", "f5"},
               {"e6", "e6"},
               {"c4", "c4"},
               {"d3", "d3"},
               {"f5d6", "d6"},
               {"f5f6e6f4", "f4"},
               {"f5d6c3d3c4f4c5b3c2", "c2"}};
  for (const auto& c : cases) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.transcript));
    w.record->PasteTranscript->trigger();
    ASSERT_TRUE(w.prompts.errors.empty()) << c.transcript;
    const Move m = w.game().LastMove;
    const QPoint centre = w.Grid().topLeft() + QPoint(32 * m.x + 16, 32 * m.y + 16);
    QString column, row;
    for (const EdgeLabel& label : labels) {
      if (label.rect.bottom() < w.Grid().top() && label.rect.left() <= centre.x() &&
          centre.x() <= label.rect.right())
        column = label.text;
      if (label.rect.right() < w.Grid().left() && label.rect.top() <= centre.y() &&
          centre.y() <= label.rect.bottom())
        row = label.text;
    }
    EXPECT_EQ((column + row).toStdString(), c.last) << c.transcript;
  }
}

struct Follow : OptionsOff, Windows {
  Follow() {
    record->show();
    main->ApplyPlayers(0, 0);
  }
  QScrollBar* Bar() { return record->StringGrid1->verticalScrollBar(); }
  bool LastRowShown() {
    RecordGrid* grid = record->StringGrid1;
    const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
    return grid->viewport()->rect().contains(grid->visualRect(last));
  }
  // A game's rows, one at a time as the game adds them.
  void AddRows(const PersonGame& g) {
    for (const auto& row : g.rows)
      moves.AddMove(row[1] == kBlackMark, std::stoi(row[2]), std::stoi(row[3]));
  }
};

TEST(FollowNewestMove, OffTheListStaysWhereItIs) {
  Follow w;
  const PersonGame g = PlayPersonGame(11);
  w.moves.WriteHeader();
  w.AddRows(g);
  QCoreApplication::processEvents();  // the grid lays out its new rows later
  ASSERT_GT(w.Bar()->maximum(), 0) << "more rows than the window shows";
  EXPECT_EQ(w.Bar()->value(), 0);
  EXPECT_FALSE(w.LastRowShown());
}

TEST(FollowNewestMove, OnEachNewRowIsShownAsItIsAddedUntilTurnedOff) {
  Follow w;
  w.main->Menus().OptionFollowNewest->trigger();
  const PersonGame g = PlayPersonGame(11);
  w.moves.WriteHeader();
  for (std::size_t i = 0; i < g.rows.size(); ++i) {
    const auto& row = g.rows[i];
    w.moves.AddMove(row[1] == kBlackMark, std::stoi(row[2]), std::stoi(row[3]));
    ASSERT_TRUE(w.LastRowShown()) << "row " << i + 1;
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.LastRowShown());
  EXPECT_EQ(w.Bar()->value(), w.Bar()->maximum());

  // Scrolled back by the user, and the option turned off: the list stays there.
  w.main->Menus().OptionFollowNewest->trigger();
  w.Bar()->setValue(0);
  w.moves.TruncateRecord(static_cast<int>(g.rows.size()) - 1);
  w.moves.AddMove(true, 0, 0);
  EXPECT_EQ(w.Bar()->value(), 0);
}

TEST(FollowNewestMove, MovesPlayedOnTheBoardScrollTheListAlong) {
  Follow w;
  w.main->Menus().OptionFollowNewest->trigger();
  w.main->Menus().Game_Start->trigger();
  const PersonGame g = PlayPersonGame(12);
  for (const auto& row : g.rows) {
    w.game().CellX = std::stoi(row[2]);
    w.game().CellY = std::stoi(row[3]);
    w.main->O_Board_PaintClick();
  }
  ASSERT_EQ(w.moves.RowCount(), static_cast<int>(g.rows.size()) + 1);
  EXPECT_GT(w.Bar()->maximum(), 0);
  EXPECT_TRUE(w.LastRowShown());
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
