// Where the review window goes: clear of the main and record windows when the screen has room,
// else off the board at least, and never off the screens.
#include <gtest/gtest.h>

#include <optional>

#include "ui/ReviewPlace.h"

namespace vtl::test {
namespace {

// The frames of the main and record windows at their first places (50,50 and 500,50) under a
// window manager, and the review window's wanted and least frames.
const QRect kMain(50, 50, 380, 350);
const QRect kRecord(500, 50, 296, 540);
const QSize kWanted(564, 624);
const QSize kLeast(424, 464);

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
    const QRect main = kMain.translated(c.screen.topLeft());
    const QRect record = kRecord.translated(c.screen.topLeft());
    const QRect place = PlaceBeside(kWanted, kLeast, main, c.record ? &record : nullptr,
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
  const QRect alone = PlaceBeside(kWanted, kLeast, kMain, nullptr, {{0, 0, 1280, 1024}});
  EXPECT_EQ(alone, QRect(QPoint(kMain.right() + 1, kMain.top()), kWanted));
}

// 1024x768 has no room clear of both: the board stays in sight, the record window is covered
// as little as the wanted size allows.
TEST(ReviewPlace, WithoutRoomTheBoardStaysInSight) {
  const QRect screen(0, 0, 1024, 768);
  const QRect place = PlaceBeside(kWanted, kLeast, kMain, &kRecord, {screen});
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

}  // namespace
}  // namespace vtl::test
