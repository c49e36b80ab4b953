/*
 * Runs the settings code against a real Vtl.ini in a temporary folder and compares values and
 * bytes exactly. The loading tests put a file in place, or none, and check what both loaders
 * return. The saving tests fill a Shutdown, run its stages and read the file back. Stage 1 writes
 * the record window's section into a fresh file, then stage 2 puts its own lines in front and
 * keeps what follows the section line. The order therefore matters, and one test runs the stages
 * reversed to show the loss.
 */
#include "settings/settings_test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

namespace fs = std::filesystem;

// --- reading at start-up -------------------------------------------------------------

struct LoadCase {
  // Becomes the last part of the test's name, so it must be unique in the list and made of letters
  // and digits.
  const char* name;
  std::optional<std::string> file;  // none: no Vtl.ini at all
  // Expected values. Their error members stay empty and are not compared, as the test itself
  // demands an empty error from both loaders.
  MainFormSettings main;
  FormRecordSettings record;
};
// GoogleTest finds this by the argument's type and prints the name on failure instead of the
// struct's raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

class LoadTest : public SettingsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, ReadsTheKeysOrTheirDefaults) {
  const auto& c = GetParam();
  // An empty string still creates a file, so "NoFile" and "EmptyFile" are different cases that
  // must give the same defaults.
  if (c.file) WriteFile("Vtl.ini", *c.file);
  const auto [main, record] = LoadBoth();
  EXPECT_EQ(main.black, c.main.black);
  EXPECT_EQ(main.white, c.main.white);
  EXPECT_EQ(main.left, c.main.left);
  EXPECT_EQ(main.top, c.main.top);
  EXPECT_EQ(main.show, c.main.show);
  EXPECT_TRUE(main.error.empty());
  EXPECT_EQ(record.left, c.record.left);
  EXPECT_EQ(record.top, c.record.top);
  EXPECT_TRUE(record.error.empty());
}

// The main values stand in the order black, white, left, top, show, the record values as left,
// top. A value that is not a whole number falls back to its default: 12abc and "1 2" both give 50,
// while 0x20 gives 32. A second [Players] section replaces the first one entirely, so
// BlackPlayer=3 is lost and black is 0 again. A lone CR ends a line here, unlike in stage 2. The
// NUL case passes a length because a plain literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(
        LoadCase{"NoFile", std::nullopt, {0, 1, 50, 50, 0, {}}, {500, 50, {}}},
        LoadCase{"EmptyFile", "", {0, 1, 50, 50, 0, {}}, {500, 50, {}}},
        LoadCase{"Example", kExample, {0, 2, 120, 80, 1, {}}, {530, 60, {}}},
        LoadCase{"HandEditedHexAndCase",
                 "[ mainform ]\r\nxpos = 0x20\r\n",
                 {0, 1, 32, 50, 0, {}},
                 {500, 50, {}}},
        LoadCase{"GarbageAndInnerBlank",
                 "[MainForm]\r\nXPos=12abc\r\nYPos=1 2\r\n",
                 {0, 1, 50, 50, 0, {}},
                 {500, 50, {}}},
        LoadCase{"NegativePosition",
                 "[MainForm]\r\nXPos=-30\r\n",
                 {0, 1, -30, 50, 0, {}},
                 {500, 50, {}}},
        // Out-of-range player values come back as they are; the window makes them a person.
        LoadCase{"PlayerValuesAsRead",
                 "[Players]\r\nBlackPlayer=4\r\nWhitePlayer=-1\r\n",
                 {4, -1, 50, 50, 0, {}},
                 {500, 50, {}}},
        LoadCase{"WhitePlayerMissing",
                 "[Players]\r\nBlackPlayer=3\r\n",
                 {3, 1, 50, 50, 0, {}},
                 {500, 50, {}}},
        LoadCase{"RecordShowAsRead",
                 "[MainForm]\r\nRecordShow=2\r\n",
                 {0, 1, 50, 50, 2, {}},
                 {500, 50, {}}},
        LoadCase{"TwoPlayersSections",
                 "[Players]\r\nBlackPlayer=3\r\nWhitePlayer=2\r\n[Players]\r\nWhitePlayer=3\r\n",
                 {0, 3, 50, 50, 0, {}},
                 {500, 50, {}}},
        LoadCase{"LinesBeforeSectionCommentsNoEquals",
                 "XPos=1\r\n; note\r\n[MainForm]\r\n;XPos=2\r\njunk\r\nXPos=7\r\n",
                 {0, 1, 7, 50, 0, {}},
                 {500, 50, {}}},
        LoadCase{"SameKeysInTwoSections",
                 "[FormRecord]\nXPos=1\n[MainForm]\nXPos=2\n",
                 {0, 1, 2, 50, 0, {}},
                 {1, 50, {}}},
        LoadCase{"LoneCrLines",
                 "[MainForm]\rXPos=3\r[FormRecord]\rYPos=4\r",
                 {0, 1, 3, 50, 0, {}},
                 {500, 4, {}}},
        LoadCase{"ByteOrderMark", "\xEF\xBB\xBF" + kExample, {0, 2, 120, 80, 1, {}}, {530, 60, {}}},
        LoadCase{"NulEndsTheFile",
                 std::string("[MainForm]\nXPos=3\n\0[FormRecord]\nYPos=4\n", 38),
                 {0, 1, 3, 50, 0, {}},
                 {500, 50, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a regular file is read: a device never ends, and opening a FIFO waits for a writer.
TEST_F(SettingsTest, AVtlIniThatIsNoRegularFileGivesDefaultsAndTheOpenError) {
  // Each maker is a void function because ASSERT_EQ returns from the function it stands in. A
  // failure there leaves only the maker, not the test.
  const std::function<void()> makers[] = {
      [] { fs::create_directory("Vtl.ini"); },
      [] { ASSERT_EQ(mkfifo("Vtl.ini", 0600), 0); },
      [] { fs::create_symlink("/dev/zero", "Vtl.ini"); },
      [] { fs::create_symlink("/dev/null", "Vtl.ini"); },
  };
  // All kinds share one name, so each pass must remove its entry before the next maker can create
  // its own.
  for (const auto& make : makers) {
    make();
    // The link question comes first because is_directory follows links. A link is traced by its
    // target, which tells the two device cases apart.
    SCOPED_TRACE(fs::is_symlink("Vtl.ini")     ? fs::read_symlink("Vtl.ini").string()
                 : fs::is_directory("Vtl.ini") ? "folder"
                                               : "FIFO");
    const auto [main, record] = LoadBoth();
    EXPECT_EQ(main.black, 0);
    EXPECT_EQ(main.white, 1);
    EXPECT_EQ(main.left, 50);
    EXPECT_EQ(main.top, 50);
    EXPECT_EQ(main.show, 0);
    EXPECT_EQ(main.error.Text(), "ファイル Vtl.ini は開けません");
    EXPECT_EQ(record.left, 500);
    EXPECT_EQ(record.top, 50);
    EXPECT_EQ(record.error, main.error);
    // Removes the link itself and not the device it points to.
    fs::remove("Vtl.ini");
  }
}

// --- writing at shutdown -------------------------------------------------------------

TEST_F(SettingsTest, ExampleRunWritesTheTenLines) {
  // White as a computer of level 2 becomes WhitePlayer=2 and the mark becomes RecordShow=1. Black
  // is left a person and becomes 0.
  Shutdown s;
  s.f.game.WhiteIsComputer = true;
  s.f.game.WhiteLevel = 2;
  s.mark = true;
  s.mainLeft = 120;
  s.mainTop = 80;
  s.recordLeft = 530;
  s.recordTop = 60;
  EXPECT_EQ(s.Both(), "stage1 ok;stage2 ok;");
  EXPECT_EQ(ReadFile("Vtl.ini"), kExample);
}

// Feeds the loaded positions and mark back into a shutdown. The loaded player values are not
// passed on, so the result also relies on the fixture's game matching the default players.
TEST_F(SettingsTest, DefaultsWithoutAFileAreWrittenBackUnchanged) {
  const auto [main, record] = LoadBoth();
  Shutdown s;  // the fixture's game starts as the defaults: person vs computer level 1
  s.mainLeft = main.left;
  s.mainTop = main.top;
  s.mark = main.show == 1;
  s.recordLeft = record.left;
  s.recordTop = record.top;
  EXPECT_EQ(s.Both(), "stage1 ok;stage2 ok;");
  EXPECT_EQ(ReadFile("Vtl.ini"), kDefaultsFile);
}

// The levels are set for persons too, so that a case can show they are ignored: a person with
// level 3 must still give 0.
struct PlayerCase {
  bool blackComputer;
  int blackLevel;
  bool whiteComputer;
  int whiteLevel;
  const char* lines;
};
void PrintTo(const PlayerCase& c, std::ostream* os) {
  *os << c.lines;
}

class PlayerValueTest : public SettingsTest, public ::testing::WithParamInterface<PlayerCase> {};

// A person is stored as 0 whatever level the colour had before.
TEST_P(PlayerValueTest, PersonIsZeroComputerIsItsLevel) {
  const auto& c = GetParam();
  Shutdown s;
  s.f.game.BlackIsComputer = c.blackComputer;
  s.f.game.BlackLevel = c.blackLevel;
  s.f.game.WhiteIsComputer = c.whiteComputer;
  s.f.game.WhiteLevel = c.whiteLevel;
  s.Both();
  // Compares only the part before [MainForm]. If that section were missing, find would return npos
  // and the whole file would be compared, which fails the test as it should.
  EXPECT_EQ(ReadFile("Vtl.ini").substr(0, ReadFile("Vtl.ini").find("[MainForm]")),
            std::string("[Players]\r\n") + c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Players, PlayerValueTest,
    ::testing::Values(PlayerCase{false, 3, false, 2, "BlackPlayer=0\r\nWhitePlayer=0\r\n"},
                      PlayerCase{true, 3, false, 2, "BlackPlayer=3\r\nWhitePlayer=0\r\n"},
                      PlayerCase{true, 1, true, 2, "BlackPlayer=1\r\nWhitePlayer=2\r\n"},
                      PlayerCase{false, 1, true, 3, "BlackPlayer=0\r\nWhitePlayer=3\r\n"}));

TEST_F(SettingsTest, MarkAndNegativePositionsAreWrittenAsDecimals) {
  Shutdown s;
  s.mainLeft = -30;
  // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int
  // before the minus sign is applied.
  s.mainTop = -2147483647 - 1;
  s.recordLeft = 2147483647;
  s.recordTop = -1;
  s.mark = false;
  s.Both();
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=-30\r\n"
            "YPos=-2147483648\r\nRecordShow=0\r\n[FormRecord]\r\nXPos=2147483647\r\nYPos=-1\r\n");
  // Reading the file back shows that both ends of the 32-bit range survive the way through decimal
  // text.
  const auto [main, record] = LoadBoth();
  EXPECT_EQ(main.left, -30);
  EXPECT_EQ(main.top, -2147483647 - 1);
  EXPECT_EQ(record.left, 2147483647);
  EXPECT_EQ(record.top, -1);
}

// Stage 1 rewrites the whole file, so every line the program does not write itself is gone
// after one run, and the record window's values replace the old ones.
TEST_F(SettingsTest, StageOneLeavesOnlyTheRecordSection) {
  WriteFile("Vtl.ini", "; mine\r\n" + kExample + "[Extra]\r\nA=1\r\n");
  Shutdown s;
  s.recordLeft = 7;
  s.recordTop = 8;
  EXPECT_EQ(s.Stage1(), "stage1 ok;");
  EXPECT_EQ(ReadFile("Vtl.ini"), "[FormRecord]\r\nXPos=7\r\nYPos=8\r\n");
}

// The reason the record window must be destroyed first: in the other order stage 1 comes
// last and throws away the players, the main window's position and the mark.
TEST_F(SettingsTest, WrongOrderKeepsOnlyTheRecordSection) {
  // The first pass starts without a file, so stage 2 has nothing to open and reports it. The
  // second starts from a complete file, where stage 2 succeeds and its lines are still lost.
  for (const std::optional<std::string>& start :
       {std::optional<std::string>(), std::optional(kExample)}) {
    fs::remove("Vtl.ini");
    if (start) WriteFile("Vtl.ini", *start);
    Shutdown s;
    s.f.game.WhiteLevel = 3;
    s.mark = true;
    s.recordLeft = 530;
    s.recordTop = 60;
    s.Stage2();
    // Stage1 returns the log of both stages, so the outcome of stage 2 is checked here as well.
    EXPECT_EQ(s.Stage1(),
              (start ? "stage2 ok;" : "stage2 box: " + kCannotOpen + ";") + "stage1 ok;");
    EXPECT_EQ(ReadFile("Vtl.ini"), "[FormRecord]\r\nXPos=530\r\nYPos=60\r\n");
    const auto [main, record] = LoadBoth();
    // Stage 2 was given level 3 and a set mark, yet the defaults 1 and 0 come back because their
    // sections are gone.
    EXPECT_EQ(main.white, 1);
    EXPECT_EQ(main.show, 0);
    EXPECT_EQ(record.left, 530);
  }
}

// A file as stage 2 finds it and what must remain of it after the rewrite.
struct StageTwoCase {
  const char* name;
  std::string before;
  std::string behind;  // what follows the eight lines of stage 2
};
void PrintTo(const StageTwoCase& c, std::ostream* os) {
  *os << c.name;
}

class StageTwoTest : public SettingsTest, public ::testing::WithParamInterface<StageTwoCase> {};

// Runs stage 2 alone on a prepared file. The expected head holds the untouched values of Shutdown,
// so a changed default there breaks every case.
TEST_P(StageTwoTest, KeepsTheLinesBehindTheFirstRecordSectionLine) {
  const auto& c = GetParam();
  WriteFile("Vtl.ini", c.before);
  Shutdown s;
  EXPECT_EQ(s.Stage2(), "stage2 ok;");
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
            "RecordShow=0\r\n[FormRecord]\r\n" +
                c.behind);
}

// Stage 2 looks for the exact line [FormRecord]: other case or a blank beside it does not count,
// although the loader accepts "[ mainform ]". Without a match nothing is kept, so A=1 disappears.
// Kept lines come out with CRLF whatever ended them before, and a last line without an end gets
// one. In the NUL case the 20 bytes stop after z, and the 8 expected bytes include the added CRLF.
INSTANTIATE_TEST_SUITE_P(
    Files, StageTwoTest,
    ::testing::Values(
        StageTwoCase{"NoRecordSection", "[MainForm]\r\nXPos=1\r\n", ""},
        StageTwoCase{"EmptyFile", "", ""},
        StageTwoCase{"OnlyExactLineCounts",
                     "[formrecord]\r\n [FormRecord]\r\n[FormRecord] \r\nA=1\r\n", ""},
        StageTwoCase{"VerbatimWithEmptyLines",
                     "x\r\n[FormRecord]\r\nXPos=1\r\n\r\n  ; c  \r\n\r\n[FormRecord]\r\nYPos=2\r\n",
                     "XPos=1\r\n\r\n  ; c  \r\n\r\n[FormRecord]\r\nYPos=2\r\n"},
        StageTwoCase{"LoneLfAndLastLineWithoutEnd", "[FormRecord]\nXPos=1\n\nYPos=2",
                     "XPos=1\r\n\r\nYPos=2\r\n"},
        // A CR ends no line; the last CR still makes a (then empty) line.
        StageTwoCase{"LoneCrDropped", "[Form\rRecord]\r\r\nXPos=1\r2\r\n\r", "XPos=12\r\n\r\n"},
        StageTwoCase{"TrailingEmptyLine", "[FormRecord]\r\nXPos=1\r\n\r\n", "XPos=1\r\n\r\n"},
        StageTwoCase{"NonAsciiAndNulKept", std::string("[FormRecord]\r\n\xe3\x81\x82=\0z\r\n", 20),
                     std::string("\xe3\x81\x82=\0z\r\n", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
