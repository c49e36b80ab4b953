// The settings file when reading or writing fails: injected failures of single steps, and real
// files that cannot be read, created or written.
#include "settings/settings_test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

namespace fs = std::filesystem;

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
           std::to_string(record.top) + " " + main.error.Text() + "|" + record.error.Text();
  });
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(log, "0 1 50 50 0 500 50 " + kCannotOpen + "|" + kCannotOpen);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
