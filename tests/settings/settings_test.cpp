#include "settings/settings.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "record/convert.h"
#include "support/test_support.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

const std::string kExample =
    "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=2\r\n[MainForm]\r\nXPos=120\r\nYPos=80\r\n"
    "RecordShow=1\r\n[FormRecord]\r\nXPos=530\r\nYPos=60\r\n";
const std::string kDefaultsFile =
    "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
    "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n";
const std::string kCannotCreate = FormatText(kCannotCreateMessage, "Vtl.ini");
const std::string kCannotOpen = FormatText(kCannotOpenMessage, "Vtl.ini");
const std::string kCannotWrite = FormatText(kCannotWriteMessage, "Vtl.ini");

struct Loaded {
  MainFormSettings main;
  FormRecordSettings record;
};

Loaded LoadBoth() {
  return {LoadMainFormSettings(), LoadFormRecordSettings()};
}

// What a shutdown shows, in order: the two destroy handlers with their error boxes, and the
// messages in between.
struct Shutdown {
  std::int32_t recordLeft = 500, recordTop = 50;
  std::int32_t mainLeft = 50, mainTop = 50;
  bool mark = false;
  GameFixture f;

  std::string Stage1(SettingsFile& file = DiskSettingsFile()) {
    try {
      SaveFormRecordSettings(
          recordLeft, recordTop, [this](const std::string& m) { log += "[" + m + "]"; }, file);
      log += "stage1 ok;";
    } catch (const Error& e) {
      log += std::string("stage1 box: ") + e.what() + ";";
    }
    return log;
  }
  std::string Stage2(SettingsFile& file = DiskSettingsFile()) {
    try {
      SaveMainFormSettings(mainLeft, mainTop, mark, f.game, file);
      log += "stage2 ok;";
    } catch (const Error& e) {
      log += std::string("stage2 box: ") + e.what() + ";";
    }
    return log;
  }
  std::string Both() {
    Stage1();
    return Stage2();
  }
  std::string log;
};

class SettingsTest : public ::testing::Test {
 protected:
  TempDir dir;
};

// --- reading at start-up -------------------------------------------------------------

struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // none: no Vtl.ini at all
  MainFormSettings main;
  FormRecordSettings record;
};
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

class LoadTest : public SettingsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, ReadsTheKeysOrTheirDefaults) {
  const auto& c = GetParam();
  if (c.file) WriteFile("Vtl.ini", *c.file);
  const auto [main, record] = LoadBoth();
  EXPECT_EQ(main.black, c.main.black);
  EXPECT_EQ(main.white, c.main.white);
  EXPECT_EQ(main.left, c.main.left);
  EXPECT_EQ(main.top, c.main.top);
  EXPECT_EQ(main.show, c.main.show);
  EXPECT_EQ(main.error, "");
  EXPECT_EQ(record.left, c.record.left);
  EXPECT_EQ(record.top, c.record.top);
  EXPECT_EQ(record.error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(
        LoadCase{"NoFile", std::nullopt, {0, 1, 50, 50, 0, ""}, {500, 50, ""}},
        LoadCase{"EmptyFile", "", {0, 1, 50, 50, 0, ""}, {500, 50, ""}},
        LoadCase{"Example", kExample, {0, 2, 120, 80, 1, ""}, {530, 60, ""}},
        LoadCase{"HandEditedHexAndCase",
                 "[ mainform ]\r\nxpos = 0x20\r\n",
                 {0, 1, 32, 50, 0, ""},
                 {500, 50, ""}},
        LoadCase{"GarbageAndInnerBlank",
                 "[MainForm]\r\nXPos=12abc\r\nYPos=1 2\r\n",
                 {0, 1, 50, 50, 0, ""},
                 {500, 50, ""}},
        LoadCase{"NegativePosition",
                 "[MainForm]\r\nXPos=-30\r\n",
                 {0, 1, -30, 50, 0, ""},
                 {500, 50, ""}},
        // Out-of-range player values come back as they are; the window makes them a person.
        LoadCase{"PlayerValuesAsRead",
                 "[Players]\r\nBlackPlayer=4\r\nWhitePlayer=-1\r\n",
                 {4, -1, 50, 50, 0, ""},
                 {500, 50, ""}},
        LoadCase{"WhitePlayerMissing",
                 "[Players]\r\nBlackPlayer=3\r\n",
                 {3, 1, 50, 50, 0, ""},
                 {500, 50, ""}},
        LoadCase{"RecordShowAsRead",
                 "[MainForm]\r\nRecordShow=2\r\n",
                 {0, 1, 50, 50, 2, ""},
                 {500, 50, ""}},
        LoadCase{"TwoPlayersSections",
                 "[Players]\r\nBlackPlayer=3\r\nWhitePlayer=2\r\n[Players]\r\nWhitePlayer=3\r\n",
                 {0, 3, 50, 50, 0, ""},
                 {500, 50, ""}},
        LoadCase{"LinesBeforeSectionCommentsNoEquals",
                 "XPos=1\r\n; note\r\n[MainForm]\r\n;XPos=2\r\njunk\r\nXPos=7\r\n",
                 {0, 1, 7, 50, 0, ""},
                 {500, 50, ""}},
        LoadCase{"SameKeysInTwoSections",
                 "[FormRecord]\nXPos=1\n[MainForm]\nXPos=2\n",
                 {0, 1, 2, 50, 0, ""},
                 {1, 50, ""}},
        LoadCase{"LoneCrLines",
                 "[MainForm]\rXPos=3\r[FormRecord]\rYPos=4\r",
                 {0, 1, 3, 50, 0, ""},
                 {500, 4, ""}},
        LoadCase{"ByteOrderMark", "\xEF\xBB\xBF" + kExample, {0, 2, 120, 80, 1, ""}, {530, 60, ""}},
        LoadCase{"NulEndsTheFile",
                 std::string("[MainForm]\nXPos=3\n\0[FormRecord]\nYPos=4\n", 38),
                 {0, 1, 3, 50, 0, ""},
                 {500, 50, ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a regular file is read: a device never ends, and opening a FIFO waits for a writer.
TEST_F(SettingsTest, AVtlIniThatIsNoRegularFileGivesDefaultsAndTheOpenError) {
  const std::function<void()> makers[] = {
      [] { fs::create_directory("Vtl.ini"); },
      [] { ASSERT_EQ(mkfifo("Vtl.ini", 0600), 0); },
      [] { fs::create_symlink("/dev/zero", "Vtl.ini"); },
      [] { fs::create_symlink("/dev/null", "Vtl.ini"); },
  };
  for (const auto& make : makers) {
    make();
    SCOPED_TRACE(fs::is_symlink("Vtl.ini")     ? fs::read_symlink("Vtl.ini").string()
                 : fs::is_directory("Vtl.ini") ? "folder"
                                               : "FIFO");
    const auto [main, record] = LoadBoth();
    EXPECT_EQ(main.black, 0);
    EXPECT_EQ(main.white, 1);
    EXPECT_EQ(main.left, 50);
    EXPECT_EQ(main.top, 50);
    EXPECT_EQ(main.show, 0);
    EXPECT_EQ(main.error, "ファイル Vtl.ini は開けません");
    EXPECT_EQ(record.left, 500);
    EXPECT_EQ(record.top, 50);
    EXPECT_EQ(record.error, main.error);
    fs::remove("Vtl.ini");
  }
}

// --- writing at shutdown -------------------------------------------------------------

TEST_F(SettingsTest, ExampleRunWritesTheTenLines) {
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
  s.mainTop = -2147483647 - 1;
  s.recordLeft = 2147483647;
  s.recordTop = -1;
  s.mark = false;
  s.Both();
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=-30\r\n"
            "YPos=-2147483648\r\nRecordShow=0\r\n[FormRecord]\r\nXPos=2147483647\r\nYPos=-1\r\n");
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
    EXPECT_EQ(s.Stage1(),
              (start ? "stage2 ok;" : "stage2 box: " + kCannotOpen + ";") + "stage1 ok;");
    EXPECT_EQ(ReadFile("Vtl.ini"), "[FormRecord]\r\nXPos=530\r\nYPos=60\r\n");
    const auto [main, record] = LoadBoth();
    EXPECT_EQ(main.white, 1);
    EXPECT_EQ(main.show, 0);
    EXPECT_EQ(record.left, 530);
  }
}

struct StageTwoCase {
  const char* name;
  std::string before;
  std::string behind;  // what follows the eight lines of stage 2
};
void PrintTo(const StageTwoCase& c, std::ostream* os) {
  *os << c.name;
}

class StageTwoTest : public SettingsTest, public ::testing::WithParamInterface<StageTwoCase> {};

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

// --- failures, through a file that fails one chosen step -----------------------------

// Passes everything to the real file except the n-th read or write (counted from 0), which
// reports the given status; a failing read first hands over `before` lines.
class FailingFile : public SettingsFile {
 public:
  int failRead = -1, failWrite = -1;
  Status readStatus = Status::Ok, writeStatus = Status::Ok;
  int before = 0;
  int reads = 0, writes = 0;

  Status ReadLines(const std::function<bool(const std::string&)>& take) override {
    if (reads++ != failRead) return DiskSettingsFile().ReadLines(take);
    if (readStatus == Status::CannotOpen) return readStatus;
    int n = 0;
    DiskSettingsFile().ReadLines([&](const std::string& line) {
      if (n++ == before) return false;
      return take(line);
    });
    return readStatus;
  }
  Status WriteLines(const std::vector<std::string>& lines) override {
    if (writes++ != failWrite) return DiskSettingsFile().WriteLines(lines);
    return writeStatus;
  }
};

using Status = SettingsFile::Status;

struct FailCase {
  const char* name;
  bool stage1;  // else stage 2
  int failRead, failWrite;
  Status status;
  int before;
  std::string log;
  std::string file;  // Vtl.ini afterwards; it starts as the example
  int writes;        // write attempts made
};
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

class FailTest : public SettingsTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailTest, ShowsTheMessagesAndBoxesAndLeavesTheFile) {
  const auto& c = GetParam();
  WriteFile("Vtl.ini", kExample);
  FailingFile file;
  file.failRead = c.failRead;
  file.failWrite = c.failWrite;
  file.readStatus = file.writeStatus = c.status;
  file.before = c.before;
  Shutdown s;
  s.recordLeft = 1;
  s.recordTop = 2;
  EXPECT_EQ(c.stage1 ? s.Stage1(file) : s.Stage2(file), c.log);
  EXPECT_EQ(ReadFile("Vtl.ini"), c.file);
  EXPECT_EQ(file.writes, c.writes);
}

const std::string kRecordOnly = "[FormRecord]\r\nXPos=1\r\nYPos=2\r\n";
const std::string kStage2Of =
    "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\n"
    "XPos=50\r\nYPos=50\r\nRecordShow=0\r\n[FormRecord]\r\n";

INSTANTIATE_TEST_SUITE_P(
    Steps, FailTest,
    ::testing::Values(
        FailCase{"RecordSectionNotCreated", true, -1, 0, Status::CannotCreate, 0,
                 "stage1 box: " + kCannotCreate + ";", kExample, 1},
        FailCase{"RecordSectionNotWritten", true, -1, 0, Status::CannotWrite, 0,
                 "stage1 box: " + kCannotWrite + ";", kExample, 1},
        // The old platform's close of an unopened file ends the stage after the message.
        FailCase{"ReadBackNotOpened", true, 0, -1, Status::CannotOpen, 0,
                 "[Error02]stage1 box: " + kCannotOpen + ";", kRecordOnly, 1},
        FailCase{"ReadBackFailsAtOnce", true, 0, -1, Status::CannotRead, 0, "[Error02]stage1 ok;",
                 kRecordOnly, 2},
        FailCase{"ReadBackFailsAfterALine", true, 0, -1, Status::CannotRead, 1,
                 "[Error02]stage1 ok;", kRecordOnly, 2},
        FailCase{"RewriteNotCreated", true, -1, 1, Status::CannotCreate, 0,
                 "[Error01]stage1 box: " + kCannotCreate + ";", kRecordOnly, 2},
        FailCase{"RewriteNotWritten", true, -1, 1, Status::CannotWrite, 0, "[Error01]stage1 ok;",
                 kRecordOnly, 2},
        FailCase{"MainNotOpened", false, 0, -1, Status::CannotOpen, 0,
                 "stage2 box: " + kCannotOpen + ";", kExample, 0},
        FailCase{"MainReadFails", false, 0, -1, Status::CannotRead, 9,
                 "stage2 box: " + kCannotOpen + ";", kExample, 0},
        FailCase{"MainNotCreated", false, -1, 0, Status::CannotCreate, 0,
                 "stage2 box: " + kCannotCreate + ";", kExample, 1},
        FailCase{"MainNotWritten", false, -1, 0, Status::CannotWrite, 0,
                 "stage2 box: " + kCannotWrite + ";", kExample, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// When the read-back fails after some lines, the stage keeps them and adds the section line
// only if the last one read is not it.
TEST_F(SettingsTest, ReadBackFailureKeepsTheLinesReadSoFar) {
  WriteFile("Vtl.ini", "A\r\n[FormRecord]\r\nXPos=9\r\n");
  struct : SettingsFile {
    int writes = 0;
    Status ReadLines(const std::function<bool(const std::string&)>& take) override {
      take("first");
      take("second");
      return Status::CannotRead;
    }
    Status WriteLines(const std::vector<std::string>& lines) override {
      // The first write is the record section; let only the rewrite through.
      return writes++ == 0 ? Status::Ok : DiskSettingsFile().WriteLines(lines);
    }
  } file;
  Shutdown s;
  s.recordLeft = 3;
  s.recordTop = 4;
  EXPECT_EQ(s.Stage1(file), "[Error02]stage1 ok;");
  EXPECT_EQ(ReadFile("Vtl.ini"), "first\r\nsecond\r\n[FormRecord]\r\nXPos=3\r\nYPos=4\r\n");
}

// --- failures on the real file -------------------------------------------------------

TEST_F(SettingsTest, DirectoryNamedVtlIniFailsBothStagesAndStays) {
  fs::create_directory("Vtl.ini");
  Shutdown s;
  EXPECT_EQ(s.Both(), "stage1 box: " + kCannotCreate + ";stage2 box: " + kCannotOpen + ";");
  EXPECT_TRUE(fs::is_directory("Vtl.ini"));
}

// Neither stage may hang on a Vtl.ini that never ends or waits for a reader.
TEST_F(SettingsTest, ADeviceOrAFifoNamedVtlIniFailsBothStagesAndStays) {
  fs::create_symlink("/dev/zero", "Vtl.ini");
  Shutdown device;
  EXPECT_EQ(device.Both(), "[Error02]stage1 ok;stage2 box: " + kCannotOpen + ";");
  EXPECT_TRUE(fs::is_symlink("Vtl.ini"));
  fs::remove("Vtl.ini");

  ASSERT_EQ(mkfifo("Vtl.ini", 0600), 0);
  Shutdown fifo;
  EXPECT_EQ(fifo.Both(), "stage1 box: " + kCannotCreate + ";stage2 box: " + kCannotOpen + ";");
  EXPECT_TRUE(fs::is_fifo("Vtl.ini"));
}

TEST_F(SettingsTest, WriteErrorOfTheRecordSectionIsABox) {
  fs::create_symlink("/dev/full", "Vtl.ini");
  Shutdown s;
  EXPECT_EQ(s.Stage1(), "stage1 box: " + kCannotWrite + ";");
}

// Runs body in a child process as nobody (when we are root, whom permission bits do not
// stop) and returns what it reported.
std::string RunUnprivileged(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string out;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                           setresuid(65534, 65534, 65534) != 0))
      out = "cannot become nobody";
    else
      out = body();
    const ssize_t n = write(fds[1], out.data(), out.size());
    _exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (child failed)";
  return out;
}

struct PermissionCase {
  const char* name;
  fs::perms folder;
  std::optional<fs::perms> file;  // none: no Vtl.ini
  std::string log;
};
void PrintTo(const PermissionCase& c, std::ostream* os) {
  *os << c.name;
}

class PermissionTest : public SettingsTest, public ::testing::WithParamInterface<PermissionCase> {};

// Neither stage may damage a file it cannot write, and neither shows Error01 or Error02.
TEST_P(PermissionTest, BothStagesFailAndTheFileStays) {
  const auto& c = GetParam();
  if (c.file) {
    WriteFile("Vtl.ini", kExample);
    fs::permissions("Vtl.ini", *c.file);
  }
  fs::permissions(dir.path(), c.folder);
  const std::string log = RunUnprivileged([] {
    Shutdown s;
    s.recordLeft = 1;
    s.mainLeft = 2;
    return s.Both();
  });
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(log, c.log);
  if (c.file)
    EXPECT_EQ(ReadFile("Vtl.ini"), kExample);
  else
    EXPECT_FALSE(fs::exists("Vtl.ini"));
}

constexpr auto kOpenFolder = fs::perms::all;
constexpr auto kClosedFolder = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;
constexpr auto kReadOnlyFile =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

INSTANTIATE_TEST_SUITE_P(
    Unprivileged, PermissionTest,
    ::testing::Values(
        PermissionCase{"ReadOnlyFile", kOpenFolder, kReadOnlyFile,
                       "stage1 box: " + kCannotCreate + ";stage2 box: " + kCannotCreate + ";"},
        PermissionCase{"ReadOnlyFileInClosedFolder", kClosedFolder, kReadOnlyFile,
                       "stage1 box: " + kCannotCreate + ";stage2 box: " + kCannotCreate + ";"},
        PermissionCase{"NoFileInClosedFolder", kClosedFolder, std::nullopt,
                       "stage1 box: " + kCannotCreate + ";stage2 box: " + kCannotOpen + ";"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, UnreadableFileAtStartUpGivesDefaultsAndTheOpenError) {
  WriteFile("Vtl.ini", kExample);
  fs::permissions("Vtl.ini", fs::perms::owner_write);
  fs::permissions(dir.path(), kOpenFolder);
  const std::string log = RunUnprivileged([] {
    const auto [main, record] = LoadBoth();
    return std::to_string(main.black) + " " + std::to_string(main.white) + " " +
           std::to_string(main.left) + " " + std::to_string(main.top) + " " +
           std::to_string(main.show) + " " + std::to_string(record.left) + " " +
           std::to_string(record.top) + " " + main.error + "|" + record.error;
  });
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(log, "0 1 50 50 0 500 50 " + kCannotOpen + "|" + kCannotOpen);
}

}  // namespace
}  // namespace vtl::test
