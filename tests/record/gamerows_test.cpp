// The game list's rows: each game's place in the text and the fields that the list shows, the
// game read again from its text, the limits, and the progress with its cancel.
#include "record/gamerows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/ggf.h"
#include "rules/notation.h"

namespace vtl {
namespace VTL_TEST_FILE {

// A set-up start: Black a1, White b1, White to move (and without a move: it must pass).
const std::string kSetUpBoard = "8 XO" + std::string(62, '-') + " O";

// Three games as a file may hold them: a byte order mark, blanks and line ends of both kinds
// between them, tags in any order, a set-up start, notes on the moves and an implied pass.
const std::string kGames[] = {
    "(;GM[Othello]PC[NIOS]DT[2003.10.06_13:25:42.GMT]PB[ann]PW[Bob]RE[+12.00]TY[8s]"
    "B[f5//1.2]W[d6/-3/4.5]B[c3];)",
    "(; PW[cy] B[c1] BO[" + kSetUpBoard + "] PB[Dee];)",
    "(;;)",
};
const std::string kText = "\xEF\xBB\xBF" + kGames[0] + "\r\n\r\n" + kGames[1] + "\n \t" + kGames[2];

TEST(GameRows, EachRowHoldsItsGamesPlaceAndFields) {
  const GameRowsRead read = ReadGameRows(kText);
  ASSERT_EQ(read.outcome, GameRowsRead::Outcome::kRead) << read.why;
  const GameRows& rows = read.rows;
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    const char* black;
    const char* white;
    const char* date;
    const char* type;
    const char* result;
    int placements;
    bool standard;
  } expected[] = {
      {"ann", "Bob", "2003.10.06_13:25:42.GMT", "8s", "+12.00", 3, true},
      {"Dee", "cy", "", "8", "", 1, false},  // White's pass is no placement
      {"", "", "", "8", "", 0, true},
  };
  const std::vector<ggf::Game> games = *ggf::ReadGames(kText);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows.Text(i), kGames[i]);
    EXPECT_EQ(rows.Get(i, GameRows::kBlack), expected[i].black);
    EXPECT_EQ(rows.Get(i, GameRows::kWhite), expected[i].white);
    EXPECT_EQ(rows.Get(i, GameRows::kDate), expected[i].date);
    EXPECT_EQ(rows.Get(i, GameRows::kType), expected[i].type);
    EXPECT_EQ(rows.Get(i, GameRows::kResult), expected[i].result);
    EXPECT_EQ(rows.Placements(i), expected[i].placements);
    EXPECT_EQ(rows.Standard(i), expected[i].standard);
    // The game read again is the one that the whole text gives, notes and all.
    const std::optional<ggf::Game> game = rows.Game(i);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(*game, games[i]);
    EXPECT_EQ(game->place, games[i].place);
    EXPECT_EQ(game->others, games[i].others);
  }
  EXPECT_FALSE(rows.Game(3).has_value());
  EXPECT_EQ(rows.Game(0)->Time(rows.Game(0)->moves[1]), "4.5");
}

// A file of 100,000 games of 60 moves takes about 90 bytes of text a game in fields and moves:
// the rows take the text and little more, not the parsed games' several times it.
TEST(GameRows, TheRowsTakeLittleMoreThanTheText) {
  std::string game =
      "(;GM[Othello]PB[somebody]PW[someone else]RE[+2.00]DT[2024.01.01_00:00:00.UTC]";
  // A whole legal game, each move with its time.
  const char* moves[] = {"f5", "d6", "c3", "d3", "c4", "f4", "f6", "f3", "e6", "e7"};
  bool black = true;
  for (const char* move : moves) {
    game += std::string(black ? "B[" : "W[") + move + "//12.34]";
    black = !black;
  }
  game += ";)\n";
  std::string text;
  for (int i = 0; i < 2000; ++i) text += game;
  const std::size_t size = text.size();
  const GameRowsRead read = ReadGameRows(std::move(text));
  ASSERT_EQ(read.outcome, GameRowsRead::Outcome::kRead) << read.why;
  ASSERT_EQ(read.rows.size(), 2000u);
  EXPECT_LT(read.rows.MemoryBytes(), size + size / 2);
  EXPECT_EQ(read.rows.Get(1999, GameRows::kWhite), "someone else");
  EXPECT_EQ(read.rows.Placements(1999), 10);
}

TEST(GameRows, ABadGameIsNamedAndNothingIsKept) {
  std::string text = kGames[0] + "\n" + kGames[2] + "\n(;GM[Othello]B[a1];)";
  const GameRowsRead read = ReadGameRows(text);
  EXPECT_EQ(read.outcome, GameRowsRead::Outcome::kBad);
  EXPECT_EQ(read.why.rfind("game 3: move 1, B[a1]: ", 0), 0u) << read.why;
  EXPECT_TRUE(read.rows.empty());

  for (const std::string& none : {std::string(), std::string(" \r\n"), std::string("junk")}) {
    const GameRowsRead empty = ReadGameRows(none);
    EXPECT_EQ(empty.outcome, GameRowsRead::Outcome::kBad) << none;
    EXPECT_TRUE(empty.rows.empty());
  }
  EXPECT_EQ(ReadGameRows("").why, "the text holds no GGF game");
}

TEST(GameRows, MoreGamesThanTheLimitAreRefused) {
  std::string text;
  for (int i = 0; i < 5; ++i) text += "(;PB[p" + std::to_string(i) + "];)\n";
  const GameRowsRead five = ReadGameRows(text, {}, 5);
  ASSERT_EQ(five.outcome, GameRowsRead::Outcome::kRead);
  EXPECT_EQ(five.rows.size(), 5u);
  EXPECT_EQ(five.rows.Get(4, GameRows::kBlack), "p4");

  const GameRowsRead four = ReadGameRows(text, {}, 4);
  EXPECT_EQ(four.outcome, GameRowsRead::Outcome::kTooMany);
  EXPECT_EQ(four.why, "it holds more than 4 games");
  EXPECT_TRUE(four.rows.empty());
}

// The real limit: a million games of four bytes each are read, one more is refused.
TEST(GameRows, AMillionGamesAndNoMore) {
  std::string text;
  text.reserve(5 * (kMaxGames + 1));
  for (std::size_t i = 0; i < kMaxGames; ++i) text += "(;;)\n";
  const GameRowsRead million = ReadGameRows(text);
  ASSERT_EQ(million.outcome, GameRowsRead::Outcome::kRead) << million.why;
  EXPECT_EQ(million.rows.size(), kMaxGames);
  text += "(;;)";
  const GameRowsRead more = ReadGameRows(std::move(text));
  EXPECT_EQ(more.outcome, GameRowsRead::Outcome::kTooMany);
  EXPECT_EQ(more.why, "it holds more than 1,000,000 games");
  EXPECT_TRUE(more.rows.empty());
}

TEST(GameRows, ATextPastTheSizeLimitIsRefusedUnread) {
  std::string text(kMaxGameFileBytes + 1, ' ');
  text.replace(0, 4, "(;;)");
  const GameRowsRead read = ReadGameRows(std::move(text));
  EXPECT_EQ(read.outcome, GameRowsRead::Outcome::kTooLarge);
  EXPECT_EQ(read.why, "it is larger than 256 MB");
  EXPECT_TRUE(read.rows.empty());
}

// A text of 1 MB: the progress is told as the reading goes, from 0 up to 1.
std::string MegabyteOfGames() {
  std::string text;
  while (text.size() < (std::size_t{1} << 20)) text += kGames[0] + "\n";
  return text;
}

TEST(GameRows, TheProgressGoesFromNoneToAll) {
  std::vector<double> told;
  const GameRowsRead read = ReadGameRows(MegabyteOfGames(), [&](double done) {
    told.push_back(done);
    return true;
  });
  ASSERT_EQ(read.outcome, GameRowsRead::Outcome::kRead);
  ASSERT_GE(told.size(), 4u);
  EXPECT_EQ(told.front(), 0.0);
  EXPECT_EQ(told.back(), 1.0);
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_LT(told[i - 1], told[i]) << i;
}

TEST(GameRows, TheProgressCancelsTheReading) {
  for (const int stopAt : {0, 2}) {
    SCOPED_TRACE(stopAt);
    int calls = 0;
    const GameRowsRead read =
        ReadGameRows(MegabyteOfGames(), [&](double) { return calls++ < stopAt; });
    EXPECT_EQ(read.outcome, GameRowsRead::Outcome::kCancelled);
    EXPECT_TRUE(read.rows.empty());
    EXPECT_EQ(read.why, "");
    EXPECT_EQ(calls, stopAt + 1) << "nothing is told after the cancel";
  }
  // Even at the very end, when every game has been read.
  const GameRowsRead late = ReadGameRows(kGames[2], [](double done) { return done < 1; });
  EXPECT_EQ(late.outcome, GameRowsRead::Outcome::kCancelled);
  EXPECT_TRUE(late.rows.empty());
}

// What the rows are made from: the games one at a time, each with its own text.
TEST(ReadEachGame, GivesEachGameWithItsTextAndStopsWhenAsked) {
  std::vector<std::string> texts;
  std::string error = "before";
  EXPECT_TRUE(ggf::ReadEachGame(
      kText,
      [&](ggf::Game&& game, std::string_view text) {
        EXPECT_EQ(game, *ggf::ReadGame(text));
        texts.emplace_back(text);
        return true;
      },
      &error));
  EXPECT_EQ(texts, std::vector<std::string>(std::begin(kGames), std::end(kGames)));
  EXPECT_EQ(error, "before");

  int given = 0;
  EXPECT_FALSE(ggf::ReadEachGame(
      kText, [&](ggf::Game&&, std::string_view) { return ++given < 2; }, &error));
  EXPECT_EQ(given, 2);
  EXPECT_EQ(error, "before") << "a stop is no error";

  given = 0;
  EXPECT_FALSE(ggf::ReadEachGame(
      kGames[0] + kGames[2] + "(;B[a1];)" + kGames[2],
      [&](ggf::Game&&, std::string_view) { return ++given > 0; }, &error));
  EXPECT_EQ(given, 2) << "the games before the bad one";
  EXPECT_EQ(error.rfind("game 3: ", 0), 0u) << error;
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl
