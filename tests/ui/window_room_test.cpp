// The windows at the larger board sizes on a screen too small for them as designed (the offscreen
// screen, 800 x 600): the record window shortened onto it with its buttons whole, the review
// window's size kept apart from the scale, its buttons within a small screen and its graph's
// labels in their room.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "analysis/review.h"
#include "platform/scale.h"
#include "ui/ReviewForm.h"
#include "ui/ReviewGraph.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

struct Scaled200 : OptionsOff, Windows {
  void Choose(int percent) {
    main->findChild<QAction*>(QStringLiteral("BoardSize%1").arg(percent))->trigger();
  }
};

// What lies inside `window`, in its own coordinates, is wholly inside it.
void ExpectWhole(const QWidget* window, const QWidget* child) {
  EXPECT_TRUE(window->rect().contains(QRect(child->mapTo(window, QPoint()), child->size())))
      << child->metaObject()->className();
}

TEST(WindowRoom, TheRecordWindowIsShortenedOntoTheScreenWithItsButtonsWhole) {
  for (const int percent : {150, 200}) {
    SCOPED_TRACE(percent);
    Scaled200 w;
    w.Choose(percent);
    w.main->ShowRecordExecute();
    ASSERT_TRUE(w.record->isVisible());
    const QRect screen = w.record->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w.record->frameGeometry()));
    EXPECT_EQ(w.record->width(), Scaled(292, percent / 100.0));
    for (const QWidget* part : std::initializer_list<const QWidget*>{
             w.record->StringGrid1, w.record->GroupBox1, w.record->Button1, w.record->Button2})
      ExpectWhole(w.record.get(), part);
    // The grid gave the height: the box and the buttons keep their distance below it.
    EXPECT_NEAR(w.record->Button1->y() - w.record->GroupBox1->y(), 64 * percent / 100.0, 1);
    EXPECT_NEAR(w.record->GroupBox1->y() - w.record->StringGrid1->geometry().bottom() - 1,
                7 * percent / 100.0, 1);
    // Back at 100 % it is the designed window again.
    w.Choose(100);
    EXPECT_EQ(w.record->size(), QSize(292, 499));
    EXPECT_EQ(w.record->StringGrid1->geometry(), QRect(8, 8, 273, 385));
    EXPECT_EQ(w.record->Button2->geometry(), QRect(152, 464, 121, 25));
  }
}

// At 100 % the record window keeps its stored place, off the board; over the board it goes
// beside the main window.
TEST(WindowRoom, TheRecordWindowKeepsItsPlaceUnlessItCoversTheBoard) {
  const struct {
    const char* name;
    QPoint stored;
    bool kept;
  } cases[] = {{"beside", {500, 50}, true}, {"over the board", {120, 90}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsOff clean;
    Windows w(
        "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
        "RecordShow=0\r\n[FormRecord]\r\nXPos=" +
        std::to_string(c.stored.x()) + "\r\nYPos=" + std::to_string(c.stored.y()) + "\r\n");
    w.main->ShowRecordExecute();
    EXPECT_EQ(w.record->size(), QSize(292, 499));
    EXPECT_EQ(w.record->pos() == c.stored, c.kept);
    const MainParts main = w.main->Parts();
    EXPECT_FALSE(w.record->frameGeometry().intersects(main.client));
  }
}

std::vector<ai::ReviewedMove> Moves(int count) {
  std::vector<ai::ReviewedMove> moves;
  for (int i = 0; i < count; ++i) {
    ai::ReviewedMove m{};
    m.number = i + 1;
    m.black = i % 2 == 0;
    m.blackAfter = (i % 5) * 4 - 8;
    moves.push_back(m);
  }
  return moves;
}

// A size the user gave at 200 % opens in proportion at 100 %, not over the board at twice its
// size.
TEST(WindowRoom, TheReviewWindowsSizeIsKeptApartFromTheScale) {
  OptionsOff clean;
  {
    ReviewForm form;
    form.SetScale(2);
    form.resize(1000, 760);
    form.move(300, 10);
    form.show();
    form.hide();
  }
  ASSERT_TRUE(LoadReviewPlace());
  EXPECT_EQ(LoadReviewPlace()->size, QSize(500, 380));
  Windows w;
  w.main->move(0, 0);  // the place stays clear of the board
  ReviewForm form;
  form.ShowBeside(w.main->Parts(), nullptr);
  EXPECT_EQ(form.size(), QSize(500, 380).expandedTo(form.minimumSizeHint()));
  // Grown to 200 % while shown: twice that, within the screen.
  form.SetScale(2);
  EXPECT_TRUE(form.screen()->availableGeometry().contains(form.frameGeometry()));
}

// At 200 % the buttons and the lines fit a 1024-pixel screen with room to spare, the graph
// is as tall as its letters ask, its values at the left clear of the plot, and at its least
// size no part of the window lies over another or outside it.
TEST(WindowRoom, TheReviewWindowAt200FitsASmallScreen) {
  ReviewForm form;
  form.SetReview(Moves(60));
  form.SetScale(2);
  form.show();
  EXPECT_LE(form.minimumSizeHint().width(), 600);
  EXPECT_LE(form.minimumSizeHint().height(), 740);
  form.resize(800, 1000);
  QApplication::processEvents();
  EXPECT_EQ(form.Graph->height(), 400);
  form.resize(form.minimumSizeHint());
  QApplication::processEvents();
  EXPECT_GE(form.Graph->height(), 200);
  const QList<QWidget*> parts = {form.Graph, form.Summary,    form.Table,
                                 form.Help,  form.CopyButton, form.SaveButton};
  for (QWidget* a : parts) {
    EXPECT_TRUE(form.rect().contains(a->geometry())) << a->metaObject()->className();
    for (QWidget* b : parts)
      EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
          << a->metaObject()->className() << " over " << b->metaObject()->className();
  }
  const QFontMetrics metrics(form.Graph->font());
  const int label = metrics.horizontalAdvance(QStringLiteral("-16"));
  // The first point lies right of the room its value's label takes.
  EXPECT_GT(form.Graph->PointOf(0).x(), label + 4);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
