// The NBoard protocol driven with strings: the protocol's answers, the game the GUI sets up,
// and the searches of hint and go, with ping stopping them.
#include "frontends/nboard/protocol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "record/ggf.h"
#include "rules/rules.h"
#include "search/book.h"

namespace vtl::nboard {
namespace VTL_TEST_FILE {

const char* const kHandshake = "set myname Vantoli";

// FForum problem 1 (14 empties, Black to move): G8 +18, H1 +12, then A2 and H7 +6.
const std::string kProblem1 =
    "set game (;GM[Othello]BO[8 "
    "--*****--OOO**-O-OOO**O*-O*O*O**O***O***--*O*O**-***OOO--OOOOO-- *];)";
// The opening with a corner each: no book holds it, and solved from 58 empties it never ends.
std::string DeepPosition() {
  std::string board = ggf::FormatBoardString({});
  board[0] = 'X';
  board[63] = 'O';
  return "set game (;GM[Othello]BO[8 " + board + "];)";
}

class Talk {
 public:
  explicit Talk(Options options = {.tableMegabytes = 16, .threads = 1})
      : protocol_(options, [this](const std::string& line) {
          const std::lock_guard<std::mutex> lock(mutex_);
          lines_.push_back(line);
        }) {}

  // Every line sent after the input's lines, with the search they start finished.
  std::vector<std::string> Send(const std::vector<std::string>& input) {
    for (const auto& line : input) protocol_.Execute(line);
    protocol_.Wait();
    return Sent();
  }
  // Every line sent so far, the search going on (as in the program, where no one waits for it).
  std::vector<std::string> Sent() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  // Waits, without joining the search's thread, until the last line sent is `last`, or starts
  // with it when it ends in a blank.
  bool WaitForLast(const std::string& last) {
    const bool head = last.back() == ' ';
    for (int i = 0; i < 60000; ++i) {
      const auto lines = Sent();
      if (!lines.empty() && (head ? lines.back().rfind(last, 0) == 0 : lines.back() == last))
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  Protocol& protocol() { return protocol_; }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  Protocol protocol_;
};

std::vector<std::string> Lines(const std::vector<std::string>& all, const std::string& head) {
  std::vector<std::string> out;
  for (const auto& line : all)
    if (line.rfind(head, 0) == 0) out.push_back(line);
  return out;
}

TEST(NboardSession, AnswersTheProtocolsCommands) {
  struct Case {
    const char* name;
    std::vector<std::string> input;
    std::vector<std::string> output;
  };
  const Case cases[] = {
      {"handshake names the engine", {"nboard 2"}, {kHandshake}},
      {"ping is answered", {"nboard 2", "ping 17"}, {kHandshake, "pong 17"}},
      {"a line ending in CR LF", {"nboard 2\r", "ping 3\r"}, {kHandshake, "pong 3"}},
      {"learn is answered", {"nboard 2", "learn"}, {kHandshake, "learned"}},
      {"optional and accepted commands say nothing",
       {"nboard 2", "set contempt 100", "set myname X", "set depth 5"},
       {kHandshake}},
      {"another version is refused, and what follows ignored",
       {"nboard 1", "ping 1", "learn"},
       {"status Vantoli speaks NBoard protocol version 2 only"}},
      {"nothing before the handshake", {"ping 1", "learn", "go"}, {}},
      {"broken and unknown lines are ignored",
       {"nboard 2",
        "",
        "   ",
        "xyzzy",
        "set",
        "set colour red",
        "set depth",
        "set depth -3",
        "set depth 4x",
        "hint",
        "hint 0",
        "hint many",
        "move",
        "move z9",
        "move /1/2",
        "set game",
        "set game (;GM[Othello]B[Z9];)",
        "set contempt lots",
        std::string(5000, 'x'),
        "ping 9"},
       {kHandshake, "pong 9"}},
  };
  for (const Case& c : cases) {
    Talk talk;
    EXPECT_EQ(talk.Send(c.input), c.output) << c.name;
  }
}

TEST(NboardSession, KeepsTheDepthAndContemptItIsGiven) {
  struct Case {
    std::vector<std::string> input;
    int depth;
    int contempt;
  };
  const Case cases[] = {
      {{"set depth 12", "set contempt -100"}, 12, -100},
      {{"set depth 99", "set contempt 7"}, 60, 7},
      {{"set depth 6", "set depth 0", "set depth -1", "set contempt +x"}, 6, 0},
  };
  for (const Case& c : cases) {
    Talk talk;
    std::vector<std::string> input{"nboard 2"};
    input.insert(input.end(), c.input.begin(), c.input.end());
    talk.Send(input);
    EXPECT_EQ(talk.protocol().depth(), c.depth) << c.input.front();
    EXPECT_EQ(talk.protocol().contempt(), c.contempt) << c.input.front();
  }
}

// The end of a game from `start` through `moves` by the rules' own replay, passes made.
std::string BoardAfter(const std::string& start, const std::vector<int>& moves) {
  const auto board = ggf::ParseBoardString(start);
  EXPECT_TRUE(board) << start;
  const ai::Replayed r = ai::Replay(board->position, board->blackToMove, moves);
  EXPECT_EQ(r.fault, ai::ReplayFault::kNone) << start;
  return ggf::FormatBoardString({r.end, r.black});
}

int Sq(const char* name) {
  return (name[1] - '1') * 8 + (name[0] - 'a');
}

TEST(NboardSession, FollowsTheGameAndItsMoves) {
  const std::string opening = ggf::FormatBoardString({});
  // Black has no placement: a1 b1 White, c1 Black. White's d1 ends the game.
  const std::string blackStuck = "OO*" + std::string(61, '-') + " *";
  const std::string stuckGame = "set game (;GM[Othello]BO[8 " + blackStuck + "];)";
  struct Case {
    const char* name;
    std::vector<std::string> input;
    std::string board;
  };
  const Case cases[] = {
      {"the game's moves",
       {"set game (;GM[Othello]BO[8 " + opening + "]B[F5]W[F6];)"},
       BoardAfter(opening, {Sq("f5"), Sq("f6")})},
      {"moves after it, with and without eval and time, any case",
       {"set game (;GM[Othello]BO[8 " + opening + "]B[F5]W[F6];)", "move D3", "move c5/-1.5/2.3",
        "move E6//0"},
       BoardAfter(opening, {Sq("f5"), Sq("f6"), Sq("d3"), Sq("c5"), Sq("e6")})},
      {"an illegal move, a taken square and a needless pass change nothing",
       {"move A1", "move f5", "move D4", "move PA", "move pass"},
       BoardAfter(opening, {Sq("f5")})},
      {"a new game replaces the old one",
       {"move f5", "move d6", "set game (;GM[Othello]BO[8 " + opening + "]B[C4];)"},
       BoardAfter(opening, {Sq("c4")})},
      {"a broken game keeps the old one",
       {"move f5", "set game (;GM[Othello]B[A1];)"},
       BoardAfter(opening, {Sq("f5")})},
      {"a move of the side that must pass stands for its pass",
       {stuckGame, "move D1"},
       std::string(4, 'O') + std::string(60, '-') + " X"},
      {"an explicit pass", {stuckGame, "move PA"}, blackStuck.substr(0, 64) + " O"},
  };
  for (const Case& c : cases) {
    Talk talk;
    std::vector<std::string> input{"nboard 2"};
    input.insert(input.end(), c.input.begin(), c.input.end());
    talk.Send(input);
    const auto expected = ggf::ParseBoardString(c.board);
    ASSERT_TRUE(expected) << c.name;
    EXPECT_EQ(talk.protocol().position(), expected->position) << c.name;
    EXPECT_EQ(talk.protocol().blackToMove(), expected->blackToMove) << c.name;
  }
}

TEST(NboardSession, HintAndGoGiveTheSolvedValues) {
  const std::regex stats("nodestats [0-9]+ [0-9]+\\.[0-9]{2}");
  {
    Talk talk;
    const auto lines = talk.Send({"nboard 2", kProblem1, "set depth 8", "hint 1"});
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "status thinking");
    const auto searches = Lines(lines, "search ");
    ASSERT_FALSE(searches.empty());
    // Estimates while deepening, then the solve: G8 and a line of the game's end.
    EXPECT_GT(searches.size(), 1u);
    EXPECT_TRUE(std::regex_match(searches.back(), std::regex("search G8([A-H][1-8]|PA)+ "
                                                             "18\\.00 0 100%")))
        << searches.back();
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], stats)) << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "status");
  }
  {
    Talk talk;
    const auto lines = talk.Send({"nboard 2", kProblem1, "set depth 8", "hint 3"});
    const auto searches = Lines(lines, "search ");
    ASSERT_GE(searches.size(), 3u);
    const std::vector<std::string> solved(searches.end() - 3, searches.end());
    EXPECT_TRUE(std::regex_match(solved[0], std::regex("search G8([A-H][1-8]|PA)+ 18\\.00 0 100%")))
        << solved[0];
    EXPECT_EQ(solved[1], "search H1 12.00 0 100%");
    EXPECT_EQ(solved[2], "search A2 6.00 0 100%");
  }
  {
    Talk talk;
    const auto lines = talk.Send({"nboard 2", kProblem1, "set depth 8", "go"});
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("=== G8/18\\.00/[0-9]+\\.[0-9]{2}")))
        << lines.back();
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], stats));
    // The engine does not play its own answer: the GUI sends it back as a move.
    EXPECT_EQ(talk.protocol().position(),
              ggf::ParseBoardString(kProblem1.substr(kProblem1.find("BO[8 ") + 5, 66))->position);
  }
}

TEST(NboardSession, APingAfterASearchThatEndedOwesNoStatus) {
  const struct {
    const char* command;
    const char* last;  // the search's own last line
  } cases[] = {{"hint 1", "status"}, {"hint 3", "status"}, {"go", "=== "}, {"analyze", "status"}};
  for (const auto& [command, last] : cases) {
    Talk talk;
    for (const char* line : {"nboard 2", "set depth 2", "move f5", command})
      talk.protocol().Execute(line);
    ASSERT_TRUE(talk.WaitForLast(last)) << command;
    const auto before = talk.Sent();
    const auto after = talk.Send({"ping 4"});
    ASSERT_EQ(after.size(), before.size() + 1) << command << ": " << after[before.size()];
    EXPECT_EQ(after.back(), "pong 4") << command;
  }
}

TEST(NboardSession, AFinishedGameHasNoMoveToPlayOrValue) {
  // The board full after White's last move: neither side can place.
  const std::string full =
      "set game (;GM[Othello]BO[8 " + std::string(40, 'X') + std::string(24, 'O') + " *];)";
  for (const char* command : {"go", "hint 2"}) {
    Talk talk;
    const auto lines = talk.Send({"nboard 2", "set depth 4", full, command, "ping 2"});
    const std::vector<std::string> expected{kHandshake, "status the game is over", "pong 2"};
    EXPECT_EQ(lines, expected) << command;
  }
  // A side that must pass while the other can place still answers its pass.
  Talk talk;
  const auto lines =
      talk.Send({"nboard 2", "set depth 4",
                 "set game (;GM[Othello]BO[8 OO*" + std::string(61, '-') + " *];)", "go"});
  EXPECT_EQ(lines.back(), "=== PA");
}

TEST(NboardSession, AnalyzeValuesEveryPositionOfTheGameForBlack) {
  // Problem 1 (Black to move, G8 +18) and G8 played: White to move, still +18 for Black.
  for (const char* depth : {"set depth 8", "set contempt 0"}) {
    Talk talk;
    const auto lines = talk.Send({"nboard 2", kProblem1, depth, "move G8", "analyze"});
    const std::vector<std::string> expected{kHandshake, "status analysing the game",
                                            "analysis 1 18.00", "analysis 0 18.00", "status"};
    EXPECT_EQ(lines, expected) << depth;
  }
  // A game that came to its end: the final count for Black, as the GUI's graph reads it.
  Talk talk;
  const auto lines = talk.Send({"nboard 2", "set depth 2",
                                "set game (;GM[Othello]BO[8 OO*" + std::string(61, '-') + " *];)",
                                "move D1", "analyze"});
  const std::vector<std::string> expected{kHandshake,          "status analysing the game",
                                          "analysis 2 -64.00", "analysis 1 -64.00",
                                          "analysis 0 -64.00", "status"};
  EXPECT_EQ(lines, expected);
}

TEST(NboardSession, PingStopsASearchAtOnceAndNothingOfItFollows) {
  for (const char* command : {"hint 1", "hint 4", "go", "analyze"}) {
    Talk talk;
    Protocol& protocol = talk.protocol();
    for (const char* line : {"nboard 2", "set depth 60"}) protocol.Execute(line);
    protocol.Execute(DeepPosition());
    protocol.Execute(command);
    protocol.Execute("ping 5");
    const auto lines = talk.Send({});
    ASSERT_GE(lines.size(), 3u) << command;
    EXPECT_EQ(lines[1].rfind("status ", 0), 0u) << command;
    EXPECT_EQ(lines[lines.size() - 2], "status") << command;
    EXPECT_EQ(lines.back(), "pong 5") << command;
    EXPECT_TRUE(Lines(lines, "===").empty()) << command;
    EXPECT_TRUE(Lines(lines, "nodestats").empty()) << command;
    EXPECT_TRUE(Lines(lines, "analysis").empty()) << command;
  }
}

// The stopped search leaves the session's worker ready: the next one runs to its answer.
TEST(NboardSession, AfterAPingTheNextSearchRunsToItsEnd) {
  for (const char* command : {"hint 1", "go", "analyze"}) {
    Talk talk;
    Protocol& protocol = talk.protocol();
    for (const char* line : {"nboard 2", "set depth 60"}) protocol.Execute(line);
    protocol.Execute(DeepPosition());
    protocol.Execute(command);
    protocol.Execute("ping 6");
    const auto lines = talk.Send({kProblem1, "set depth 4", "go"});
    EXPECT_EQ(Lines(lines, "pong ").size(), 1u) << command;
    ASSERT_FALSE(lines.empty()) << command;
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("=== [A-H][1-8]/-?[0-9]+\\.[0-9]{2}/.*")))
        << command << ": " << lines.back();
  }
}

TEST(NboardSession, AnswersFromTheBookWhileItHoldsThePosition) {
  // The opening valued at a draw with F5 as its leaf: its four images share the value.
  ai::book::Book book;
  book.Put(ai::OpeningPosition(), {.value = 0, .depth = 20, .leafMove = Sq("f5"), .leafValue = 0});
  {
    Talk talk({.book = &book, .tableMegabytes = 16, .threads = 1});
    const auto lines = talk.Send({"nboard 2", "set depth 10", "hint 2"});
    const std::vector<std::string> expected{kHandshake, "status thinking", "book D3 0.00 0 20",
                                            "book C4 0.00 0 20", "status"};
    EXPECT_EQ(lines, expected);
  }
  {
    Talk talk({.book = &book, .seed = 3, .tableMegabytes = 16, .threads = 1});
    const auto lines = talk.Send({"nboard 2", "set depth 10", "go"});
    ASSERT_FALSE(lines.empty());
    std::smatch m;
    const std::string answer = lines.back();
    ASSERT_TRUE(std::regex_match(answer, m, std::regex("=== ([A-H][1-8])/0\\.00/.*"))) << answer;
    EXPECT_TRUE((std::set<std::string>{"D3", "C4", "F5", "E6"}.count(m[1])));
    EXPECT_EQ(Lines(lines, "book ").size(), 1u);
  }
  {
    // After f5 the book values d6 alone: asked for three moves, it searches f4 and f6.
    ai::book::Book after;
    after.Put(ai::Play(ai::OpeningPosition(), Sq("f5")),
              {.value = 1, .depth = 18, .leafMove = Sq("d6"), .leafValue = 1});
    Talk talk({.book = &after, .tableMegabytes = 16, .threads = 1});
    const auto lines = talk.Send({"nboard 2", "set depth 4", "move f5", "hint 3"});
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[1], "status thinking");
    EXPECT_EQ(lines[2], "book D6 1.00 0 18");
    const auto searches = Lines(lines, "search ");
    ASSERT_GE(searches.size(), 2u);
    for (const auto& line : searches)
      EXPECT_TRUE(
          std::regex_match(line, std::regex("search F[46]([A-H][1-8]|PA)* -?[0-9]+\\.00 0 [0-9]+")))
          << line;
    EXPECT_NE(searches[searches.size() - 1].substr(0, 9),
              searches[searches.size() - 2].substr(0, 9))
        << "the last round values both";
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], std::regex("nodestats [0-9]+ [0-9.]+")));
    EXPECT_EQ(lines.back(), "status");
    // Asked for no more than the book values, the book alone answers.
    Talk one({.book = &after, .tableMegabytes = 16, .threads = 1});
    const std::vector<std::string> expected{kHandshake, "status thinking", "book D6 1.00 0 18",
                                            "status"};
    EXPECT_EQ(one.Send({"nboard 2", "set depth 4", "move f5", "hint 1"}), expected);
  }
  {
    // Out of the book, a search.
    Talk talk({.book = &book, .tableMegabytes = 16, .threads = 1});
    const auto lines = talk.Send({"nboard 2", "set depth 2", "move f5", "hint 1"});
    EXPECT_TRUE(Lines(lines, "book ").empty());
    EXPECT_FALSE(Lines(lines, "search ").empty());
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::nboard
