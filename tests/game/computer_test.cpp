// The computer player's choice at each level, and its random generator.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using Picture = std::vector<std::string>;

Picture SwapColours(Picture picture) {
  for (std::string& row : picture)
    for (char& c : row) c = c == 'B' ? 'W' : c == 'W' ? 'B' : c;
  return picture;
}

std::string Str(const Move& m) {
  return "(" + std::to_string(m.x) + "," + std::to_string(m.y) + ")";
}

struct ChooseCase {
  const char* name;
  // Drawn with Black to move; the test also runs it with the colours swapped for White.
  Picture picture;
  int level;
  bool computer;
  // The legal cells as the picture was designed, in scan order, to show the case is what
  // it claims to be.
  std::vector<Move> legal;
  // Every result that may come out; the sweep over the clock must produce each of them.
  std::set<std::pair<int, int>> results;
};

void PrintTo(const ChooseCase& c, std::ostream* os) {
  *os << c.name;
}

class ChooseMoveTest : public ::testing::TestWithParam<std::tuple<ChooseCase, Side>>,
                       public GameFixture {};

TEST_P(ChooseMoveTest, SweepOverTheClock) {
  const auto& [c, side] = GetParam();
  SetBoard(side == Side::Black ? c.picture : SwapColours(c.picture));
  // The other side gets a different configuration, so reading the wrong pair shows.
  const bool otherComputer = !c.computer;
  const int otherLevel = c.level % 3 + 1;
  game.BlackIsComputer = side == Side::Black ? c.computer : otherComputer;
  game.WhiteIsComputer = side == Side::White ? c.computer : otherComputer;
  game.BlackLevel = side == Side::Black ? c.level : otherLevel;
  game.WhiteLevel = side == Side::White ? c.level : otherLevel;

  ASSERT_EQ(LegalCells(game, side), c.legal)
      << "the picture does not give the intended legal cells";

  const auto board = game.Board;
  std::set<std::pair<int, int>> seen;
  for (millisecond = 0; millisecond < 1000; ++millisecond) {
    const Move m = game.ChooseMove(side);
    ASSERT_TRUE(c.results.count({m.x, m.y})) << Str(m) << " at ms " << millisecond;
    // Every draw follows a reseed, so the same millisecond gives the same choice.
    ASSERT_EQ(game.ChooseMove(side), m) << "at ms " << millisecond;
    seen.insert({m.x, m.y});
  }
  EXPECT_EQ(seen, c.results);
  EXPECT_EQ(game.Board, board);
  EXPECT_TRUE(display.calls.empty());
}

const Picture kOpening = {
    "........", "........", "........", "...BW...", "...WB...", "........", "........", "........",
};
// One legal cell, (1, 6), in a corner block.
const Picture kSingle = {
    "........", "........", "........", ".B......", ".W......", ".W......", "........", "........",
};
const Picture kNone = {
    "........", ".W......", "........", ".W......", "........", "........", "......B.", "........",
};
// Gains in scan order 1, 3, 2, 3, 3.
const Picture kGains13233 = {
    ".WB.....", "........", ".WWWB...", ".......B", ".WWB...W", ".......W", ".WWWB..W", "........",
};
// Gains 1, 3, 3.
const Picture kGains133 = {
    ".WB.....", "........", ".WWWB...", "........", "........", "........", ".WWWB...", "........",
};
// Gains 1, 3, 2.
const Picture kGains132 = {
    ".WB.....", "........", ".WWWB...", "........", ".WWB....", "........", "........", "........",
};
// Two corners, one band cell (0, 5), one block cell (1, 1) and four centre cells.
const Picture kCorners = {
    ".WB.....", "........", ".W......", ".B.BW...", "...WB...", ".......B", "W......W", "B.......",
};
// As above without the corners.
const Picture kCentre = {
    "........", "........", ".W......", ".B.BW...", "...WB...", "........", "W.......", "B.......",
};
// The band cell (0, 5) and the block cell (1, 1).
const Picture kBand = {
    "........", "........", ".W......", ".B......", "........", "........", "W.......", "B.......",
};
const Picture kBlockOnly = {
    "........", "........", ".W......", ".BB.....", "........", "........", "........", "........",
};
const Picture kBlockAndBand = {
    "........", "..WB....", "........", "..WB....", "........", "........", "........", "........",
};

const std::vector<Move> kOpeningLegal = {{2, 4}, {3, 5}, {4, 2}, {5, 3}};
const std::vector<Move> kCentreLegal = {{0, 5}, {1, 1}, {2, 4}, {3, 5}, {4, 2}, {5, 3}};
const std::vector<Move> kCornersLegal = {{0, 0}, {0, 5}, {1, 1}, {2, 4},
                                         {3, 5}, {4, 2}, {5, 3}, {7, 7}};
const std::vector<Move> k13233Legal = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {7, 7}};

INSTANTIATE_TEST_SUITE_P(
    Levels, ChooseMoveTest,
    ::testing::Combine(
        ::testing::Values(
            ChooseCase{"Level1AnyLegalCell",
                       kOpening,
                       1,
                       true,
                       kOpeningLegal,
                       {{2, 4}, {3, 5}, {4, 2}, {5, 3}}},
            ChooseCase{"Level1NotComputer", kOpening, 1, false, kOpeningLegal, {{8, 8}}},
            ChooseCase{"Level1Single", kSingle, 1, true, {{1, 6}}, {{1, 6}}},
            ChooseCase{"Level2Single", kSingle, 2, true, {{1, 6}}, {{1, 6}}},
            ChooseCase{"Level3Single", kSingle, 3, true, {{1, 6}}, {{1, 6}}},
            ChooseCase{"Level1NoMove", kNone, 1, true, {}, {{8, 8}}},
            ChooseCase{"Level2NoMove", kNone, 2, true, {}, {{8, 8}}},
            ChooseCase{"Level3NoMove", kNone, 3, true, {}, {{8, 8}}},
            // Three share the best gain: the draw covers the first two only.
            ChooseCase{"Level2ThreeBest", kGains13233, 2, true, k13233Legal, {{0, 2}, {0, 6}}},
            ChooseCase{"Level2TwoBest", kGains133, 2, true, {{0, 0}, {0, 2}, {0, 6}}, {{0, 2}}},
            ChooseCase{"Level2UniqueBest", kGains132, 2, true, {{0, 0}, {0, 2}, {0, 4}}, {{0, 2}}},
            ChooseCase{"Level3Corner", kCorners, 3, true, kCornersLegal, {{0, 0}, {7, 7}}},
            ChooseCase{
                "Level3Centre", kCentre, 3, true, kCentreLegal, {{2, 4}, {3, 5}, {4, 2}, {5, 3}}},
            ChooseCase{"Level3Band", kBand, 3, true, {{0, 5}, {1, 1}}, {{0, 5}}},
            ChooseCase{"Level3BandBeatsBlock", kBlockAndBand, 3, true, {{1, 1}, {1, 3}}, {{1, 3}}},
            // No list applies, so the level-1 pick stands.
            ChooseCase{"Level3BlockOnly", kBlockOnly, 3, true, {{0, 1}, {1, 1}}, {{0, 1}, {1, 1}}}),
        ::testing::Values(Side::Black, Side::White)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Side::Black ? "Black" : "White");
    });

// The draw that decides, from the last list a level consults, as a fresh generator seeded
// with the clock makes it: any draw made without its own reseed comes out elsewhere.
struct LastDrawCase {
  const char* name;
  Picture picture;
  int level;
  std::vector<Move> drawnFrom;  // the deciding list, in scan order
};
void PrintTo(const LastDrawCase& c, std::ostream* os) {
  *os << c.name;
}

class LastDrawTest : public ::testing::TestWithParam<LastDrawCase>, public GameFixture {};

TEST_P(LastDrawTest, FollowsItsOwnReseed) {
  const LastDrawCase& c = GetParam();
  SetBoard(c.picture);
  game.BlackIsComputer = true;
  game.BlackLevel = c.level;
  const auto n = static_cast<std::int32_t>(c.drawnFrom.size());
  for (millisecond = 0; millisecond < 200; ++millisecond) {
    Random fresh([this] { return millisecond; });
    fresh.Reseed();
    const Move expected = c.drawnFrom[static_cast<std::size_t>(fresh.RandomBelow(n))];
    ASSERT_EQ(game.ChooseMove(Side::Black), expected) << "at ms " << millisecond;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LastDrawTest,
    ::testing::Values(LastDrawCase{"Level1", kOpening, 1, kOpeningLegal},
                      // The first K-1 of the K = 3 best, gain 3.
                      LastDrawCase{"Level2", kGains13233, 2, {{0, 2}, {0, 6}}},
                      LastDrawCase{"Level3Corners", kCorners, 3, {{0, 0}, {7, 7}}},
                      LastDrawCase{"Level3Centre", kCentre, 3, {{2, 4}, {3, 5}, {4, 2}, {5, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChooseMoveNoMove, LeavesTheGeneratorAlone) {
  for (int level = 1; level <= 3; ++level)
    for (bool computer : {true, false}) {
      GameFixture f;
      f.SetBoard(kNone);
      f.game.BlackIsComputer = computer;
      f.game.BlackLevel = level;
      f.random.SetState(777);
      f.millisecond = 5;
      EXPECT_EQ(f.game.ChooseMove(Side::Black), kNoMove);
      EXPECT_EQ(f.random.State(), 777u) << "level " << level << " computer " << computer;
    }
}

// Bracketed by two readings of the system clock taken the same way, and moving on.
TEST(SystemClock, GivesTheMillisecondOfTheDayInUtc) {
  using namespace std::chrono;
  const auto millisecondOfDay = [] {
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms % 86'400'000);
  };
  std::uint32_t before = 0, value = 0, after = 0;
  // Midnight between the readings would break the bracket; it cannot fall twice.
  for (int attempt = 0; attempt < 2; ++attempt) {
    before = millisecondOfDay();
    value = Random::SystemMillisecondOfDay();
    after = millisecondOfDay();
    if (before <= after) break;
  }
  ASSERT_LE(before, after);
  EXPECT_GE(value, before);
  EXPECT_LE(value, after);
  EXPECT_LT(value, 86'400'000u);

  // It changes within a few milliseconds; the generous bound only covers a busy machine.
  const auto start = steady_clock::now();
  std::uint32_t later = value;
  while (later == value && steady_clock::now() - start < seconds(5))
    later = Random::SystemMillisecondOfDay();
  EXPECT_NE(later, value);
}

TEST(RandomBelow, ZeroAndOneAlwaysGiveZeroAndStillAdvance) {
  Random random([] { return 0u; });
  std::vector<std::uint64_t> states = {0,
                                       1,
                                       86'399'999,
                                       std::numeric_limits<std::uint32_t>::max(),
                                       std::uint64_t{1} << 63,
                                       std::numeric_limits<std::uint64_t>::max()};
  for (std::uint64_t s = 0; s < 100'000; s += 7) states.push_back(s * 0x2545F4914F6CDD1DULL);
  for (std::uint64_t s : states)
    for (std::int32_t n : {0, 1}) {
      random.SetState(s);
      ASSERT_EQ(random.RandomBelow(n), 0) << "n " << n << " state " << s;
      ASSERT_NE(random.State(), s) << "n " << n << " state " << s;
    }
}

// A draw after each reseed from consecutive milliseconds, as the computer player makes them.
TEST(RandomBelow, ReseededDrawsCoverTheRangeEvenly) {
  std::uint32_t ms = 0;
  Random random([&] { return ms; });
  for (std::int32_t n : {2, 3, 7, 48, 64}) {
    std::map<std::int32_t, int> counts;
    const int draws = 400 * n;
    for (ms = 0; ms < static_cast<std::uint32_t>(draws); ++ms) {
      random.Reseed();
      const std::int32_t v = random.RandomBelow(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      ++counts[v];
    }
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(n));
    for (const auto& [value, count] : counts) {
      EXPECT_GT(count, 300) << "n " << n << " value " << value;
      EXPECT_LT(count, 500) << "n " << n << " value " << value;
    }
  }
}

TEST(RandomBelow, TwoReseedsInOneMillisecondGiveTheSameDraw) {
  std::uint32_t ms = 0;
  Random random([&] { return ms; });
  for (ms = 0; ms < 86'400'000; ms += 863'999) {
    random.Reseed();
    EXPECT_EQ(random.State(), ms);
    const std::int32_t first = random.RandomBelow(1000);
    random.RandomBelow(1000);
    random.Reseed();
    EXPECT_EQ(random.RandomBelow(1000), first) << "ms " << ms;
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
