// Where the record and review windows go: clear of the main window (and the review window of the
// record window) when the screen has room, else off the board at least, and never off the
// screens.
#include <gtest/gtest.h>

#include <optional>

#include "platform/scale.h"
#include "ui/Placement.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// The main window's parts with its frame's corner at `corner`, at a scale, under a window manager
// whose frame has this border, with a menu bar of 32 pixels.
MainParts MainAt(QPoint corner, double scale = 1) {
  const QMargins border(2, 25, 2, 2);
  const QSize client = Scaled(QSize(376, 291), scale);
  const QPoint inside = corner + QPoint(border.left(), border.top() + 32);
  return {QRect(corner, QSize(client.width(), client.height() + 32).grownBy(border)),
          QRect(inside, client), Scaled(QRect(8, 8, 273, 273), scale).translated(inside), border};
}

// The frames of the main and record windows at their first places (50,50 and 500,50) under a
// window manager, and the review window's wanted and least frames.
const MainParts kParts = MainAt({50, 50});
const QRect kMain = kParts.frame;
const QRect kRecord(500, 50, 296, 540);
const QSize kWanted(564, 624);
const QSize kLeast(424, 464);

long long Covered(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// No window of `size` on the screen covers less of the board than `place` does.
void ExpectLeastOfTheBoard(const QRect& place, QSize size, const QRect& screen,
                           const QRect& board) {
  for (int x = screen.left(); x + size.width() <= screen.right() + 1; x += 4)
    for (int y = screen.top(); y + size.height() <= screen.bottom() + 1; y += 4)
      ASSERT_GE(Covered({QPoint(x, y), size}, board), Covered(place, board))
          << "a window at " << x << "," << y << " covers less of the board";
}

TEST(ReviewPlace, BesideTheMainWindowClearOfBothWhenTheScreenHasRoom) {
  const struct {
    const char* name;
    QRect screen;
    bool record;
    QSize least;  // the least size it must keep
  } cases[] = {
      {"1280x1024, both windows", {0, 0, 1280, 1024}, true, kLeast},
      {"1280x1024, no record window", {0, 0, 1280, 1024}, false, kWanted},
      {"1920x1080, both windows", {0, 0, 1920, 1080}, true, kWanted},
      {"a second screen's coordinates", {1920, 0, 1600, 1200}, true, kWanted},
  };
  for (const auto& c : cases) {
    const MainParts parts = MainAt(kMain.topLeft() + c.screen.topLeft());
    const QRect main = parts.frame;
    const QRect record = kRecord.translated(c.screen.topLeft());
    const QRect place = PlaceBeside(kWanted, kLeast, parts, c.record ? &record : nullptr,
                                    {QRect(0, 0, 10, 10), c.screen});
    EXPECT_TRUE(c.screen.contains(place)) << c.name;
    EXPECT_FALSE(place.intersects(main)) << c.name;
    if (c.record) {
      EXPECT_FALSE(place.intersects(record)) << c.name;
    }
    EXPECT_GE(place.width(), c.least.width()) << c.name;
    EXPECT_GE(place.height(), c.least.height()) << c.name;
    EXPECT_LE(place.width(), kWanted.width()) << c.name;
    EXPECT_LE(place.height(), kWanted.height()) << c.name;
  }
  // Room on the right of the main window: it stands there, level with it.
  const QRect alone = PlaceBeside(kWanted, kLeast, kParts, nullptr, {{0, 0, 1280, 1024}});
  EXPECT_EQ(alone, QRect(QPoint(kMain.right() + 1, kMain.top()), kWanted));
}

// 1024x768 has no room clear of both: the board stays in sight, the record window is covered
// as little as the wanted size allows.
TEST(ReviewPlace, WithoutRoomTheBoardStaysInSight) {
  const QRect screen(0, 0, 1024, 768);
  const QRect place = PlaceBeside(kWanted, kLeast, kParts, &kRecord, {screen});
  EXPECT_TRUE(screen.contains(place));
  EXPECT_FALSE(place.intersects(kMain));
  EXPECT_EQ(place.size(), kWanted);
  // No other place off the board covers less of the record window.
  const QRect covered = place.intersected(kRecord);
  for (int x = screen.left(); x + kWanted.width() <= screen.right() + 1; x += 8)
    for (int y = screen.top(); y + kWanted.height() <= screen.bottom() + 1; y += 8) {
      const QRect other(QPoint(x, y), kWanted);
      if (other.intersects(kMain)) continue;
      const QRect c = other.intersected(kRecord);
      EXPECT_GE(c.width() * c.height(), covered.width() * covered.height()) << x << "," << y;
    }
}

TEST(ReviewPlace, ARememberedPlaceIsPulledOntoTheScreens) {
  const QRect left(0, 0, 1280, 1024), right(1280, 0, 1920, 1080);
  const struct {
    const char* name;
    QRect kept;
    QList<QRect> screens;
    QRect expected;
  } cases[] = {
      {"on the screen: as it was", {100, 100, 500, 600}, {left}, {100, 100, 500, 600}},
      {"far right of the only screen", {3000, 100, 500, 600}, {left}, {780, 100, 500, 600}},
      {"above and left of it", {-400, -50, 500, 600}, {left}, {0, 0, 500, 600}},
      {"half over the bottom edge", {100, 700, 500, 600}, {left}, {100, 424, 500, 600}},
      {"bigger than the screen", {50, 50, 1400, 1200}, {left}, {0, 0, 1280, 1024}},
      {"on a second screen: stays there",
       {1500, 100, 500, 600},
       {left, right},
       {1500, 100, 500, 600}},
      {"the second screen gone", {1500, 100, 500, 600}, {left}, {780, 100, 500, 600}},
      {"across both, mostly on the right",
       {1200, 100, 500, 600},
       {left, right},
       {1280, 100, 500, 600}},
  };
  for (const auto& c : cases) EXPECT_EQ(OntoScreens(c.kept, c.screens), c.expected) << c.name;
}

// The record window at every size on both screens, wherever it was kept: whole on the screen,
// shortened only as far as the screen asks, kept where it was when that place is on the screen
// and off the board and controls, else covering the board as little as any place can.
TEST(RecordPlace, WholeOnTheScreenAndOffTheBoardWhereThereIsRoom) {
  const QSize border(4, 27);
  const QRect screens[] = {{0, 0, 1024, 768}, {0, 0, 1280, 1024}};
  const QPoint kept[] = {{500, 50}, {530, 60}, {1200, 50}, {100, 100}, {-300, -200}, {60, 70}};
  for (const double scale : {1.0, 1.5, 2.0}) {
    const MainParts main = MainAt({50, 50}, scale);
    const QSize full = Scaled(QSize(292, 499), scale) + border;
    const int least = Scaled(499 - 385 + 104, scale) + border.height();
    for (const QRect& screen : screens)
      for (const QPoint& corner : kept) {
        SCOPED_TRACE(testing::Message()
                     << scale << " on " << screen.width() << "x" << screen.height() << " kept at "
                     << corner.x() << "," << corner.y());
        const QRect from(corner, full);
        const QRect place = PlaceRecord(from, least, main, {screen});
        EXPECT_TRUE(screen.contains(place));
        EXPECT_EQ(place.width(), full.width());
        EXPECT_EQ(place.height(), std::min(full.height(), screen.height()));
        if (screen.contains(from) && !from.intersects(main.client)) {
          EXPECT_EQ(place, from);
        }
        ExpectLeastOfTheBoard(place, place.size(), screen, main.board);
      }
  }
}

TEST(RecordPlace, KnownPlaces) {
  const QRect large(0, 0, 1280, 1024), small(0, 0, 1024, 768);
  const struct {
    const char* name;
    double scale;
    QRect screen;
    QRect kept;
    QRect expected;
  } cases[] = {
      // As designed: the stored place, to the pixel.
      {"100 %, the first place", 1, large, {500, 50, 296, 526}, {500, 50, 296, 526}},
      // 998 pixels and the frame from y = 70 would leave the screen: shortened and moved up,
      // right of the board.
      {"200 %, the first place", 2, large, {500, 70, 588, 1025}, {692, 0, 588, 1024}},
      {"150 % on the small screen", 1.5, small, {500, 50, 442, 776}, {582, 0, 442, 768}},
      // Over the board, with room right of the main window: beside it, level with its top.
      {"100 %, kept over the board", 1, large, {100, 100, 296, 526}, {430, 50, 296, 526}},
      // Off the screen's right edge, clear of the main window once pulled back.
      {"100 %, kept off the right edge", 1, large, {1200, 300, 296, 526}, {984, 300, 296, 526}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceRecord(c.kept, 100, MainAt({50, 50}, c.scale), {c.screen}), c.expected)
        << c.name;
}

// The review window at 200 % on 1024x768: no place clears the main window, so it covers the
// board as little as it can, and it stays whole on the screen at its least size or more.
TEST(ReviewPlace, At200OnTheSmallScreenTheBoardIsCoveredLeast) {
  const QRect screen(0, 0, 1024, 768);
  const MainParts main = MainAt({50, 50}, 2);
  const QRect record(436, 0, 588, 768);
  const QSize least(480, 620);
  for (const QSize wanted : {QSize(1124, 1227), QSize(852, 627), least}) {
    const QRect place = PlaceBeside(wanted, least, main, &record, {screen});
    EXPECT_TRUE(screen.contains(place));
    EXPECT_GE(place.width(), least.width());
    EXPECT_GE(place.height(), least.height());
    ExpectLeastOfTheBoard(place, least, screen, main.board);
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
