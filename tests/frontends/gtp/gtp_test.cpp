// The GTP front-end over string streams: framing, the board commands and their errors.
#include "frontends/gtp/gtp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <istream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/cli/input.h"
#include "frontends/cli/test_inputs.h"

namespace vtl::gtp {
namespace VTL_TEST_FILE {

// One move before the end: Black's d6 wipes White out on move 9, White's d7 wipes Black out on
// move 10. Each is the only move that does.
const std::string kBeforeBlackWipeout =
    "play b c4\nplay w c3\nplay b c2\nplay w b4\nplay b a5\nplay w f4\nplay b g4\nplay w c5\n";
const std::string kBeforeWhiteWipeout =
    "play b c4\nplay w c3\nplay b c2\nplay w c5\nplay b e6\nplay w c1\nplay b d3\nplay w f5\n"
    "play b d6\n";
const std::string kBlackWipeout = kBeforeBlackWipeout + "play b d6\n";
const std::string kWhiteWipeout = kBeforeWhiteWipeout + "play w d7\n";
// Black to move without a legal move; White can play c5 or f6.
constexpr const char* kBlackMustPass =
    "play b c4\nplay w c3\nplay b c2\nplay w b2\nplay b e6\nplay w c1\nplay b a1\nplay w a3\n";
// White to move: c5 turns two discs, every other move one, a1 is the only corner.
constexpr const char* kWhiteCornerOrMost =
    "play b c4\nplay w c3\nplay b c2\nplay w b2\nplay b a2\n";

std::string Repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

std::string Talk(GtpProtocol& engine, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  engine.Run(in, out);
  return out.str();
}

std::string Talk(const std::string& input, int level = 1, std::uint32_t clockValue = 12345) {
  GtpProtocol engine(Options{.level = level}, [clockValue] { return clockValue; });
  return Talk(engine, input);
}

struct Exchange {
  const char* name;
  std::string input;
  std::string output;
};

const std::string kOk = "=\n\n";

const Exchange kExchanges[] = {
    // Framing.
    {"plain command", "protocol_version\n", "= 2\n\n"},
    {"id is echoed", "7 name\n", "=7 Vantoli\n\n"},
    {"comments and blank lines answer nothing",
     "# a comment\n\n  \t \n12 protocol_version # trailing comment\n", "=12 2\n\n"},
    {"CR LF line ends and tabs", "boardsize\t8\r\n3\tclear_board\r\n", "=\n\n=3\n\n"},
    {"unknown command, with and without id", "frobnicate\n5 frobnicate\n",
     "? unknown command\n\n?5 unknown command\n\n"},
    {"id without a command", "42\n", "?42 syntax error\n\n"},
    {"known_command", "known_command genmove\nknown_command komi\nknown_command\n",
     "= true\n\n= false\n\n? syntax error\n\n"},
    {"nothing is answered after quit", "9 quit\nname\n", "=9\n\n"},
    // Board size.
    {"only size 8", "boardsize 10\nboardsize 6\nboardsize eight\nboardsize\nboardsize 8\n",
     "? unacceptable size\n\n? unacceptable size\n\n? syntax error\n\n? syntax error\n\n" + kOk},
    {"boardsize 8 clears the board", "play b d3\nboardsize 8\nplay b d3\n", kOk + kOk + kOk},
    {"refused size keeps the position", "play b d3\nboardsize 10\nplay b d3\n",
     kOk + "? unacceptable size\n\n? illegal move\n\n"},
    // play.
    {"colour and square in either case", "play BLACK D3\nplay White c3\nplay B C4\n",
     kOk + kOk + kOk},
    {"occupied square", "play b d3\nplay w d3\nplay b e5\n",
     kOk + "? illegal move\n\n? illegal move\n\n"},
    {"square that turns nothing", "play b a1\nplay w d3\nplay b c3\n",
     Repeat("? illegal move\n\n", 3)},
    {"bad colour or square", "play x d3\nplay b i1\nplay b d9\nplay b d\nplay b\nplay b d3 e6\n",
     Repeat("? invalid color or coordinate\n\n", 4) + Repeat("? syntax error\n\n", 2)},
    {"a side may play twice", "play b d3\nplay b e6\n", kOk + kOk},
    // Passing.
    {"pass refused while a move exists", "play w pass\nplay b PASS\n",
     Repeat("? illegal move\n\n", 2)},
    {"pass accepted without a move",
     std::string(kBlackMustPass) + "play w pass\nplay b pass\nplay b PASS\n",
     Repeat(kOk, 8) + "? illegal move\n\n" + kOk + kOk},
    {"genmove passes without a move", std::string(kBlackMustPass) + "genmove black\n",
     Repeat(kOk, 8) + "= pass\n\n"},
    {"genmove passes after the end", kBlackWipeout + "genmove b\ngenmove w\n",
     Repeat(kOk, 9) + "= pass\n\n= pass\n\n"},
    // undo.
    {"nothing to undo", "undo\n", "? cannot undo\n\n"},
    {"undo restores the square", "play b d3\nundo\nplay b d3\nundo\nundo\n",
     Repeat(kOk, 4) + "? cannot undo\n\n"},
    {"undo takes back a pass, then the move before it",
     std::string(kBlackMustPass) + "play b pass\nundo\nundo\nplay w a3\nplay b pass\n",
     Repeat(kOk, 8) + Repeat(kOk, 5)},
    {"clear_board forgets the history", "play b d3\nclear_board\nundo\n",
     kOk + kOk + "? cannot undo\n\n"},
    // final_score.
    {"opening is even", "final_score\n", "= 0\n\n"},
    {"unfinished game: the disc difference", "play b d3\nfinal_score\n", kOk + "= B+3\n\n"},
    {"Black wins, empties to Black", kBlackWipeout + "final_score\n",
     Repeat(kOk, 9) + "= B+64\n\n"},
    {"White wins, empties to White", kWhiteWipeout + "final_score\n",
     Repeat(kOk, 10) + "= W+64\n\n"},
    {"undo reopens a finished game", kBlackWipeout + "undo\nfinal_score\n",
     Repeat(kOk, 10) + "= B+6\n\n"},
};

TEST(GtpExchange, AnswersEachScript) {
  for (const auto& e : kExchanges) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(Talk(e.input), e.output);
  }
}

// A line past the bound is refused as a bad command once its end is read, and the conversation
// goes on: the controller gets one answer per line and the game is kept.
TEST(GtpExchange, RefusesALineLongerThanTheBound) {
  const std::string refused = "? line longer than 1048576 bytes\n\n";
  const std::string longWord(cli::kMaxInputBytes + 1, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {longWord + "\n7 name\n", refused + "=7 Vantoli\n\n"},
      // The id is echoed when it is in the part kept.
      {"5 play b " + longWord + "\nplay b d3\n", "?5" + refused.substr(1) + kOk},
      {"play b d3\n" + longWord + "\nundo\nundo\n", kOk + refused + kOk + "? cannot undo\n\n"},
      // Without a line end, it is answered at the end of the input.
      {"name\n" + longWord, "= Vantoli\n\n" + refused},
      // A line of just the bound is a line like any other.
      {"name" + std::string(cli::kMaxInputBytes - 4, ' ') + "\n", "= Vantoli\n\n"},
  };
  for (const auto& [input, output] : cases) EXPECT_EQ(Talk(input), output);
}

// As /dev/zero: one line of NUL bytes without end (here 64 times the bound), answered once.
TEST(GtpExchange, AnEndlessLineIsRefusedOnce) {
  test::ZeroInput zeros(64 * cli::kMaxInputBytes);
  std::istream in(&zeros);
  std::ostringstream out;
  GtpProtocol engine(Options{.level = 1});
  engine.Run(in, out);
  EXPECT_EQ(out.str(), "? line longer than 1048576 bytes\n\n");
  EXPECT_EQ(zeros.Taken(), 64 * cli::kMaxInputBytes);
}

// A read error ends the conversation as the end of the input does, after the commands read.
TEST(GtpExchange, AReadErrorEndsTheInput) {
  test::FailingInput failing("name\nprotocol_");
  std::istream in(&failing);
  std::ostringstream out;
  GtpProtocol engine(Options{.level = 1});
  engine.Run(in, out);
  EXPECT_EQ(out.str(), "= Vantoli\n\n");
  EXPECT_TRUE(in.bad());
}

TEST(GtpExchange, ListedCommandsAreExactlyTheKnownOnes) {
  const std::string out = Talk("list_commands\n");
  ASSERT_TRUE(out.starts_with("= ") && out.ends_with("\n\n")) << out;
  std::istringstream lines(out.substr(2, out.size() - 4));
  std::set<std::string> listed;
  for (std::string line; std::getline(lines, line);) listed.insert(line);
  const std::set<std::string> expected = {
      "protocol_version", "name",        "version", "known_command", "list_commands",
      "boardsize",        "clear_board", "play",    "genmove",       "undo",
      "showboard",        "final_score", "quit"};
  EXPECT_EQ(listed, expected);
  for (const auto& c : listed) EXPECT_EQ(Talk("known_command " + c + "\n"), "= true\n\n") << c;
}

TEST(GtpExchange, ShowboardDrawsRowOneOnTop) {
  const std::string out = Talk("showboard\nplay b d3\n2 showboard\n");
  EXPECT_EQ(out,
            "= \n"
            "  a b c d e f g h\n"
            "1 . . . . . . . . 1\n"
            "2 . . . . . . . . 2\n"
            "3 . . . . . . . . 3\n"
            "4 . . . O X . . . 4\n"
            "5 . . . X O . . . 5\n"
            "6 . . . . . . . . 6\n"
            "7 . . . . . . . . 7\n"
            "8 . . . . . . . . 8\n"
            "  a b c d e f g h\n"
            "Black (X) 2, White (O) 2, Black to move\n\n"
            "=\n\n"
            "=2 \n"
            "  a b c d e f g h\n"
            "1 . . . . . . . . 1\n"
            "2 . . . . . . . . 2\n"
            "3 . . . X . . . . 3\n"
            "4 . . . X X . . . 4\n"
            "5 . . . X O . . . 5\n"
            "6 . . . . . . . . 6\n"
            "7 . . . . . . . . 7\n"
            "8 . . . . . . . . 8\n"
            "  a b c d e f g h\n"
            "Black (X) 4, White (O) 1, White to move\n\n");
}

TEST(GtpExchange, ShowboardKeepsTheMoverWhenTheOtherSideMustPass) {
  const std::string out = Talk(std::string(kBlackMustPass) + "showboard\n");
  EXPECT_TRUE(out.ends_with("Black (X) 8, White (O) 4, White to move\n\n")) << out;
}

// Undo puts back the side to move with the board, a turn kept by a pass included.
TEST(GtpExchange, UndoRestoresTheSideToMove) {
  const std::pair<std::string, const char*> cases[] = {
      {"play b d3\nundo\n", "Black (X) 2, White (O) 2, Black to move\n\n"},
      {"play b d3\nplay w c3\nundo\n", "Black (X) 4, White (O) 1, White to move\n\n"},
      {std::string(kBlackMustPass) + "play w c5\nundo\n",
       "Black (X) 8, White (O) 4, White to move\n\n"},
  };
  for (const auto& [moves, shown] : cases) {
    const std::string out = Talk(moves + "showboard\n");
    EXPECT_TRUE(out.ends_with(shown)) << out;
  }
}

// A play or genmove for the side not to move passes for the other side first; undo takes the
// whole command back, pass and move, and the next undo the command before it.
TEST(GtpExchange, UndoTakesBackTheMoveWithThePassBeforeIt) {
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line + "\n");
    return out;
  };
  const auto board = [](const std::vector<std::string>& commands) {
    GtpProtocol engine(Options{.level = 1});
    std::string script;
    for (const auto& c : commands) script += c;
    Talk(engine, script);
    return Talk(engine, "showboard\n");
  };
  struct Case {
    const char* name;
    std::vector<std::string> before;  // the last one is the command that the second undo takes
    const char* command;
  };
  const Case cases[] = {
      {"Black had to pass", lines(kBlackMustPass), "play w c5\n"},
      {"Black had to pass, the engine moves", lines(kBlackMustPass), "genmove w\n"},
      {"White could have moved", {"play b d3\n"}, "play b e6\n"},
      {"White could have moved, the engine moves", {"play b d3\n", "play w e3\n"}, "genmove w\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GtpProtocol engine(Options{.level = 1});
    std::string script;
    for (const auto& line : c.before) script += line;
    Talk(engine, script);
    const std::string before = Talk(engine, "showboard\n");
    ASSERT_EQ(Talk(engine, c.command).substr(0, 1), "=");
    EXPECT_NE(Talk(engine, "showboard\n"), before);
    EXPECT_EQ(Talk(engine, "undo\nshowboard\n"), kOk + before);
    const std::vector<std::string> earlier(c.before.begin(), c.before.end() - 1);
    EXPECT_EQ(Talk(engine, "undo\nshowboard\n"), kOk + board(earlier));
  }
}

TEST(GtpGenmove, PlaysTheMoveItAnswers) {
  for (std::uint32_t clock = 0; clock < 40; clock += 7) {
    GtpProtocol engine(Options{.level = 1}, [clock] { return clock; });
    const std::string out = Talk(engine, "genmove b\n");
    SCOPED_TRACE(out);
    const std::string move = out.substr(2, out.size() - 4);
    EXPECT_TRUE(move == "c4" || move == "d3" || move == "e6" || move == "f5");
    EXPECT_EQ(Talk(engine, "play b " + move + "\nfinal_score\n"), "? illegal move\n\n= B+3\n\n");
    EXPECT_EQ(Talk(engine, "undo\nfinal_score\nplay b " + move + "\nundo\nundo\n"),
              "=\n\n= 0\n\n=\n\n=\n\n? cannot undo\n\n");
  }
}

TEST(GtpGenmove, LevelsTwoAndThreeKeepTheirPreferences) {
  // Level 2 takes the move that turns the most discs, level 3 the corner.
  const std::pair<int, std::string> cases[] = {{2, "c5"}, {3, "a1"}};
  for (const auto& [level, expected] : cases) {
    for (std::uint32_t clock = 0; clock < 50; clock += 5) {
      SCOPED_TRACE(testing::Message() << "level " << level << " clock " << clock);
      EXPECT_EQ(Talk(std::string(kWhiteCornerOrMost) + "genmove white\n", level, clock),
                Repeat(kOk, 5) + "= " + expected + "\n\n");
    }
  }
}

TEST(GtpGenmove, SearchLevelsFindTheWipeoutForEitherColour) {
  // Level 4 with its own limits, level 5 held to a shallow depth to stay quick.
  const Options levels[] = {{.level = 4}, {.level = 5, .depth = 3}};
  const std::pair<std::string, std::string> cases[] = {
      {kBeforeBlackWipeout + "genmove b\nfinal_score\n", Repeat(kOk, 8) + "= d6\n\n= B+64\n\n"},
      {kBeforeWhiteWipeout + "genmove w\nfinal_score\n", Repeat(kOk, 9) + "= d7\n\n= W+64\n\n"},
  };
  for (const auto& options : levels) {
    for (const auto& [input, output] : cases) {
      SCOPED_TRACE(testing::Message() << "level " << options.level << "\n" << input);
      GtpProtocol engine(options);
      EXPECT_EQ(Talk(engine, input), output);
    }
  }
}

// With reports, each finished iteration of the search is a line on their stream, one ply
// deeper each time, the last one's best line starting with the move answered; the answer is
// the one given without them.
TEST(GtpGenmove, ReportsEachIterationOfTheSearch) {
  std::ostringstream reports;
  const Options quiet{.level = 4, .depth = 5, .threads = 1, .book = false};
  Options told = quiet;
  told.reports = &reports;
  GtpProtocol engine(told);
  const std::string out = Talk(engine, "genmove b\n");
  const std::string move = out.substr(2, out.size() - 4);
  std::istringstream lines(reports.str());
  int depth = 0;
  std::string line, last;
  while (std::getline(lines, line)) {
    SCOPED_TRACE(line);
    std::istringstream words(line);
    std::string word, score, nodes, seconds, pv;
    int d = 0;
    words >> word >> d >> score >> score >> nodes >> nodes >> seconds >> seconds >> pv;
    EXPECT_EQ(word, "depth");
    EXPECT_EQ(d, depth + 1);
    EXPECT_TRUE(score.size() > 1 && (score[0] == '+' || score[0] == '-')) << score;
    EXPECT_EQ(pv, "pv");
    depth = d;
    last = line;
  }
  EXPECT_EQ(depth, 5);
  EXPECT_NE(last.find(" pv " + move), std::string::npos) << last;
  // From the book built into the program, which holds the start: one line, marked so.
  std::ostringstream booked;
  GtpProtocol book(Options{.level = 5, .reports = &booked});
  const std::string first = Talk(book, "genmove b\n");
  EXPECT_TRUE(first == "= d3\n\n" || first == "= c4\n\n" || first == "= f5\n\n" ||
              first == "= e6\n\n")
      << first;
  const std::string said = booked.str();
  EXPECT_EQ(said.rfind("depth ", 0), 0u) << said;
  EXPECT_NE(said.find(" book score "), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  GtpProtocol silent(quiet);
  EXPECT_EQ(Talk(silent, "genmove b\n"), out);
}

TEST(GtpOptions, ParsesAndRefuses) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    Options expected;
    const char* errorNames = "";  // what the message must name
  };
  const Case cases[] = {
      {{}, true, {.level = 4, .seconds = 0, .depth = 0}},
      {{"--level", "1"}, true, {.level = 1, .seconds = 0, .depth = 0}},
      {{"--level=5", "--time", "2.5", "--depth=12"},
       true,
       {.level = 5, .seconds = 2.5, .depth = 12}},
      {{"--level", "0"}, false, {}},
      {{"--level", "6"}, false, {}},
      {{"--level", "3x"}, false, {}},
      {{"--level"}, false, {}},
      {{"--time", "0"}, false, {}},
      {{"--time", "-1"}, false, {}},
      {{"--time", "inf"}, false, {}, "--time"},
      {{"--time"}, false, {}, "--time"},
      {{"--depth", "0"}, false, {}},
      {{"--depth", "61"}, false, {}},
      {{"--colour", "b"}, false, {}},
      {{"4"}, false, {}},
      // Threads: 0 leaves the level's own, which is one.
      {{"--threads", "1"}, true, {.threads = 1}},
      {{"--threads=2", "--level", "5"}, true, {.level = 5, .threads = 2}},
      {{"--threads", "256"}, true, {.threads = 256}},
      {{"--threads", "0"}, false, {}, "--threads"},
      {{"--threads", "257"}, false, {}, "--threads"},
      {{"--threads", "two"}, false, {}, "--threads"},
      {{"--threads"}, false, {}, "--threads"},
      // Reports go to standard error.
      {{"--reports"}, true, {.reports = &std::cerr}},
      {{"--level", "5", "--reports"}, true, {.level = 5, .reports = &std::cerr}},
      {{"--reports=1"}, false, {}, "--reports=1"},
      // The book: on unless refused, its margin the level's unless given.
      {{"--no-book"}, true, {.book = false}},
      {{"--book-margin", "0"}, true, {.bookMargin = 0}},
      {{"--book-margin=3", "--no-book"}, true, {.book = false, .bookMargin = 3}},
      {{"--book-margin", "-1"}, false, {}, "--book-margin"},
      {{"--book-margin", "65"}, false, {}, "--book-margin"},
      {{"--book-margin"}, false, {}, "--book-margin"},
      {{"--no-book=1"}, false, {}, "--no-book=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    Options options;
    std::string error;
    ASSERT_EQ(ParseOptions(c.args, options, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(options.level, c.expected.level);
      EXPECT_EQ(options.seconds, c.expected.seconds);
      EXPECT_EQ(options.depth, c.expected.depth);
      EXPECT_EQ(options.threads, c.expected.threads);
      EXPECT_EQ(options.reports, c.expected.reports);
      EXPECT_EQ(options.book, c.expected.book);
      EXPECT_EQ(options.bookMargin, c.expected.bookMargin);
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
    }
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::gtp
