#include "record/transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "record/convert.h"
#include "record/replay.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using Row = MoveList::Row;

std::vector<Row> ParsedRows(std::string_view text) {
  MoveList list;
  list.ReplaceMoves(ParseTranscript(text));
  return DataRows(list);
}

std::string ParseError(std::string_view text) {
  try {
    ParseTranscript(text);
  } catch (const Error& e) {
    return e.what();
  }
  return "(accepted)";
}

// The English form of the failure, as the programs without the window print it.
std::string EnglishError(std::string_view text) {
  try {
    ParseTranscript(text);
  } catch (const TranscriptError& e) {
    return e.English();
  }
  return "(accepted)";
}

std::string FormatError(const std::vector<Row>& rows) {
  MoveList list;
  list.ReplaceRows(rows);
  try {
    return "(written) " + FormatTranscript(list);
  } catch (const Error& e) {
    return e.what();
  }
}

// Two persons; the transcript's rows replayed to the last one, as the paste command does.
struct Pasted : GameFixture {
  explicit Pasted(std::string_view text) {
    game.WhiteIsComputer = false;
    std::vector<MoveRow> rows = ParseTranscript(text);
    moves.SelectedRow = static_cast<int>(rows.size());
    moves.ReplaceMoves(std::move(rows));
    RePlayRecord(game, moves);
  }
};

// A short game in which Black must pass before White's b4, and one that ends at move 9 with
// no white disc left.
constexpr std::string_view kPassGame = "d3c3f5d2d1e1b3c1b4";
constexpr std::string_view kWipeout = "e6f6c4c5c6d6g6e3e2";

TEST(TranscriptOrientation, AStandardOpeningLandsWhereItsDiagramPutsTheDiscs) {
  // The standard diagram after f5 d6 c3 d3 c4: Black on c3 c4 d4 e4 e5 f5, White on d3 d5 d6;
  // its row 8 is our top row and its column a our left column.
  Pasted p("f5d6c3d3c4");
  EXPECT_EQ(BoardPicture(p.game), (std::vector<std::string>{"........",  // 8
                                                            "........",  // 7
                                                            "...W....",  // 6
                                                            "...WBB..",  // 5
                                                            "..BBB...",  // 4
                                                            "..BW....",  // 3
                                                            "........",  // 2
                                                            "........"}));
  EXPECT_EQ(DataRows(p.moves), Rows("B53 W32 B25 W35 B24"));
  EXPECT_EQ(p.game.Turn, Side::White);
  EXPECT_EQ(p.display.black, 6);
  EXPECT_EQ(p.display.white, 3);
  EXPECT_EQ(FormatTranscript(p.moves), "f5d6c3d3c4");
}

TEST(TranscriptRoundTrip, GamesTheComputerPlayedComeBackAsTheSameRows) {
  int gamesWithAPass = 0;
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    GameFixture played;
    played.game.BlackIsComputer = played.game.WhiteIsComputer = true;
    played.game.BlackLevel = 1 + static_cast<int>(seed % 2);
    played.game.WhiteLevel = 1 + static_cast<int>(seed / 2 % 2);
    played.millisecond = seed * 7919;
    played.game.StartGame();
    const std::vector<Row> rows = DataRows(played.moves);
    ASSERT_GT(rows.size(), 1u);
    const auto sameColour = [](const Row& a, const Row& b) { return a[1] == b[1]; };
    if (std::adjacent_find(rows.begin(), rows.end(), sameColour) != rows.end()) ++gamesWithAPass;

    const std::string text = FormatTranscript(played.moves);
    ASSERT_EQ(text.size(), 2 * rows.size()) << "seed " << seed;
    Pasted back(text);
    EXPECT_EQ(DataRows(back.moves), rows) << "seed " << seed << ": " << text;
    EXPECT_EQ(back.game.Board, played.game.Board) << "seed " << seed << ": " << text;
  }
  // Implicit passes are part of what a transcript must carry.
  EXPECT_GT(gamesWithAPass, 0);
}

TEST(TranscriptParse, PassesMayBeWrittenOrLeftOutAndCaseAndBlanksDoNotMatter) {
  const std::vector<Row> expected = Rows("B35 W25 B53 W36 B37 W47 B15 W27 W14");
  for (std::string_view text : {
           kPassGame,
           std::string_view("D3 C3 F5 D2 D1 E1 B3 C1 -- B4"),
           std::string_view("d3c3f5d2\r\nd1e1b3c1\tpass\nb4\n"),
           std::string_view("d3\xE3\x80\x80"
                            "c3 f5 d2 d1 e1 b3 c1 PaSs b4"),
           std::string_view("d 3c3f5d2d1e1b3c1p a s sb4"),
       }) {
    EXPECT_EQ(ParsedRows(text), expected) << text;
    MoveList list;
    list.ReplaceMoves(ParseTranscript(text));
    EXPECT_EQ(FormatTranscript(list), kPassGame) << "no pass marks are written";
  }
  // After the end either side must pass: marks there change nothing.
  EXPECT_EQ(ParsedRows(std::string(kWipeout) + " -- pass --"), ParsedRows(kWipeout));
}

struct BadTranscript {
  std::string text;
  std::string message;
};

TEST(TranscriptParse, TheFirstBadMoveIsNamed) {
  const std::string pass(kPassGame.substr(0, 16));  // Black must pass here
  const BadTranscript cases[] = {
      {"", "貼り付ける棋譜がありません"},
      {" \t\r\n\xE3\x80\x80", "貼り付ける棋譜がありません"},
      {"f5d6c3e9", "4 手目の 'e9' は盤の外です"},
      {"f5 I3 zz", "2 手目の 'I3' は盤の外です"},
      {"f5e10", "2 手目の 'e10' は盤の外です"},
      {"f5f5", "2 手目の 'f5' には既に石があります"},
      {"f5 D5", "2 手目の 'D5' には既に石があります"},
      {"a1", "1 手目の 'a1' は黒の打てる手ではありません"},
      {"f5d6c3d3c4a1", "6 手目の 'a1' は白の打てる手ではありません"},
      // Black has no placement: the next square is White's.
      {pass + "a1", "9 手目の 'a1' は白の打てる手ではありません"},
      {"PASS f5", "1 手目の 'PASS' は黒に打てる手があるのでパスできません"},
      {"f5 -- d6", "2 手目の '--' は白に打てる手があるのでパスできません"},
      {pass + "-- -- b4", "10 手目の '--' は白に打てる手があるのでパスできません"},
      {std::string(kWipeout) + "f5", "10 手目の 'f5' は対局が終わった後の手です"},
      {"f5 d6 xyz c3", "3 手目の 'xyz' は手として読めません"},
      {"f5、d6", "2 手目の '、d6' は手として読めません"},
      {"1. f5", "1 手目の '1.' は手として読めません"},
      {"f5-d6", "2 手目の '-d6' は手として読めません"},
      {"f5d", "2 手目の 'd' は手として読めません"},
      {"f5 %s", "2 手目の '%s' は手として読めません"},
      {"f5 abcdefghijk", "2 手目の 'abcdefgh…' は手として読めません"},
      {"f5 ａ１", "2 手目の 'ａ１' は手として読めません"},
  };
  for (const BadTranscript& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;
}

// Characters that cannot be shown as they are stand escaped, so that the message is whole
// text; printable characters and valid UTF-8 stay as written.
TEST(TranscriptParse, AMoveWithBadCharactersIsQuotedWithThemEscaped) {
  using namespace std::string_literals;
  const BadTranscript cases[] = {
      {"f5\0d6"s, "2 手目の '\\x00d6' は手として読めません"},
      {"\0"s, "1 手目の '\\x00' は手として読めません"},
      {"f5 \x1b[1m", "2 手目の '\\x1b[1m' は手として読めません"},
      {"f5 d\x7f", "2 手目の 'd\\x7f' は手として読めません"},
      // A lone continuation byte, a cut sequence, an overlong form, a surrogate, a C1 control.
      {"f5 \x80"
       "d6",
       "2 手目の '\\x80d6' は手として読めません"},
      {"f5 \xE3\x80", "2 手目の '\\xe3\\x80' は手として読めません"},
      {"f5 \xC0\xAF", "2 手目の '\\xc0\\xaf' は手として読めません"},
      {"f5 \xED\xA0\x80", "2 手目の '\\xed\\xa0\\x80' は手として読めません"},
      {"f5 \xC2\x85", "2 手目の '\\xc2\\x85' は手として読めません"},
      // A blank inside a character does not join its bytes into one.
      {"f5 \xE2\x86 \x92", "2 手目の '\\xe2\\x86' は手として読めません"},
      {"f5 \\x00", "2 手目の '\\x00' は手として読めません"},
      {"f5 →é\U0001F600", "2 手目の '→é\U0001F600' は手として読めません"},
      // An escape counts as one shown character.
      {"f5 \0\0\0\0\0\0\0\0\0"s,
       "2 手目の '\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00…' は手として読めません"},
  };
  for (const BadTranscript& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;
}

// Every failure also comes in English, with the values of the Japanese message.
TEST(TranscriptParse, EachFailureHasItsEnglishForm) {
  using namespace std::string_literals;
  const std::string pass(kPassGame.substr(0, 16));
  const BadTranscript cases[] = {
      {"", "There is no transcript to paste"},
      {"f5d6c3e9", "Move 4: 'e9' is off the board"},
      {"f5 D5", "Move 2: 'D5' is already taken"},
      {"a1", "Move 1: 'a1' is not a legal move for Black"},
      {pass + "a1", "Move 9: 'a1' is not a legal move for White"},
      {"PASS f5", "Move 1: 'PASS': Black has a legal move and cannot pass"},
      {"f5 -- d6", "Move 2: '--': White has a legal move and cannot pass"},
      {std::string(kWipeout) + "f5", "Move 10: 'f5' comes after the end of the game"},
      {"f5 d6 xyz c3", "Move 3: 'xyz' cannot be read as a move"},
      {"f5 %s", "Move 2: '%s' cannot be read as a move"},
      {"f5 \0d6"s, "Move 2: '\\x00d6' cannot be read as a move"},
      {"f5 ａ１", "Move 2: 'ａ１' cannot be read as a move"},
  };
  for (const BadTranscript& c : cases) EXPECT_EQ(EnglishError(c.text), c.message) << c.text;
}

// An English form takes the values of its Japanese message in the same order.
TEST(TranscriptParse, EnglishFormsHaveTheJapanesePlaceholders) {
  const auto placeholders = [](std::string_view text) {
    std::string found;
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 1))
      found += text.substr(i, 2);
    return found;
  };
  for (const TranscriptText& t : kTranscriptTexts)
    EXPECT_EQ(placeholders(t.english), placeholders(t.japanese)) << t.english;
}

TEST(TranscriptFormat, TheEmptyListIsTheEmptyTranscript) {
  MoveList list;
  EXPECT_EQ(FormatTranscript(list), "");
  list.AddMove(true, 5, 3);
  EXPECT_EQ(FormatTranscript(list), "f5");
  list.TruncateRecord(0);
  EXPECT_EQ(FormatTranscript(list), "");
}

TEST(TranscriptFormat, TheFirstRowThatIsNotTheGameIsNamed) {
  std::vector<Row> gap = Rows("B53 W32 B25");
  gap.insert(gap.begin() + 1, Row{});
  std::vector<Row> afterEnd = ParsedRows(kWipeout);
  afterEnd.push_back({"10", kWhiteMark, "5", "3"});
  const std::pair<std::vector<Row>, std::string> cases[] = {
      {Rows("B53 W32 B2x"), "3 行目は盤上の着手ではないので棋譜にできません"},
      {Rows("B53 W38"), "2 行目は盤上の着手ではないので棋譜にできません"},
      {{{"1", "黒", "5", "3"}}, "1 行目は盤上の着手ではないので棋譜にできません"},
      {gap, "2 行目は盤上の着手ではないので棋譜にできません"},
      {Rows("W53"), "1 行目の手は手番か位置がルールに合わないので棋譜にできません"},
      {Rows("B53 B32"), "2 行目の手は手番か位置がルールに合わないので棋譜にできません"},
      {Rows("B53 W00"), "2 行目の手は手番か位置がルールに合わないので棋譜にできません"},
      {Rows("B53 W53"), "2 行目の手は手番か位置がルールに合わないので棋譜にできません"},
      {afterEnd, "10 行目の手は手番か位置がルールに合わないので棋譜にできません"},
      // The number cell is not part of the game.
      {{{"7", kBlackMark, "5", "3"}}, "(written) f5"},
  };
  for (const auto& [rows, message] : cases) EXPECT_EQ(FormatError(rows), message) << message;

  const std::pair<std::vector<Row>, std::string> english[] = {
      {Rows("B53 W38"),
       "Row 2 is not a placement on the board, so the game cannot be written as a transcript"},
      {Rows("W53"),
       "Row 1 breaks the rules (color or position), so the game cannot be written as a "
       "transcript"},
  };
  for (const auto& [rows, message] : english) {
    MoveList list;
    list.ReplaceRows(rows);
    try {
      FormatTranscript(list);
      ADD_FAILURE() << "written: " << message;
    } catch (const TranscriptError& e) {
      EXPECT_EQ(e.English(), message);
    }
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
