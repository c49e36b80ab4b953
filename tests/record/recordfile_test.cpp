/*
 * Checks the binary record file, in which each move takes 16 bytes. The expected bytes come from
 * Rec, which shares no code with the encoder, so a mistake in the format cannot cancel itself out
 * between saving and loading. Streams test the format and read failures, while files test what can
 * be opened, created and written. A load either throws and leaves the list as it was, or replaces
 * the rows and returns a message, empty if all went well, about a cut-off record or a failed read.
 */
#include "record/recordfile.h"
#include "record/transcript.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "record/convert.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using Row = MoveList::Row;

// The 16 bytes of one record, spelt out independently of the encoder.
std::string Rec(std::int64_t number, int colour, std::int64_t x, std::int64_t y, int padding = 0) {
  // The layout is the number at offset 0, the colour byte at 4, three padding bytes at 5 to 7, x
  // at 8 and y at 12, with the integers in little-endian order.
  std::string b;
  const auto le = [&b](std::int64_t v) {
    // The unsigned cast keeps the low 32 bits in two's complement, so -1 becomes FF FF FF FF and
    // the shifts below work on plain bits.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  };
  le(number);
  b.push_back(static_cast<char>(colour));
  for (int i = 0; i < 3; ++i) b.push_back(static_cast<char>(padding));
  le(x);
  le(y);
  return b;
}

// A list without moves still has one blank row under the header, so this is what DataRows gives
// for it.
const std::vector<Row> kEmptyRows = {Row{}};

MoveList RecordListOf(const std::vector<Row>& rows) {
  MoveList list;
  list.ReplaceRows(rows);
  return list;
}

TEST(RecordFileFormat, ThreeMoveGameIs48BytesByteForByte) {
  MoveList list;
  list.AddMove(true, 2, 4);
  list.AddMove(false, 2, 5);
  list.AddMove(true, 3, 5);
  std::ostringstream out;
  SaveRecord(list, out);
  // The length must be passed, because a string built from the pointer alone would end at the
  // first zero byte, after one byte.
  const std::string expected(
      "\x01\0\0\0"
      "\0\0\0\0"
      "\x02\0\0\0"
      "\x04\0\0\0"
      "\x02\0\0\0"
      "\x01\0\0\0"
      "\x02\0\0\0"
      "\x05\0\0\0"
      "\x03\0\0\0"
      "\0\0\0\0"
      "\x03\0\0\0"
      "\x05\0\0\0",
      48);
  EXPECT_EQ(out.str(), expected);
}

TEST(RecordFileFormat, NegativeAndExtremeValuesAreLittleEndianTwosComplement) {
  const MoveList list = RecordListOf({{"-1", "○", "2147483647", "-2147483648"}});
  std::ostringstream out;
  SaveRecord(list, out);
  EXPECT_EQ(out.str(), std::string("\xFF\xFF\xFF\xFF\x01\0\0\0\xFF\xFF\xFF\x7F\0\0\0\x80", 16));
}

TEST(RecordFileFormat, ColourByteIsOneOnlyForTheWhiteMark) {
  const MoveList list = RecordListOf({{"1", "●", "0", "0"},
                                      {"2", "○", "0", "0"},
                                      {"3", "x", "0", "0"},
                                      {"4", "", "0", "0"},
                                      {"5", "○○", "0", "0"}});
  std::ostringstream out;
  SaveRecord(list, out);
  const std::string bytes = out.str();
  // Guards the indexing below, which reads offset 4 of each 16-byte record.
  ASSERT_EQ(bytes.size(), 5 * kMoveRecordSize);
  // Only a cell that is exactly one white mark gives 1. Two marks, other text and an empty cell
  // are all written as 0, the same as Black, without an error.
  const int expected[] = {0, 1, 0, 0, 0};
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(static_cast<unsigned char>(bytes[16 * i + 4]), expected[i]) << "row " << i + 1;
}

struct LoadCase {
  const char* name;
  std::string bytes;
  std::vector<Row> rows;
  int fragment;  // trailing bytes reported, 0 for none
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

class RecordLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(RecordLoad, FillsTheListWithTheWholeRecords) {
  const LoadCase& c = GetParam();
  MoveList list;
  // Four moves are more than some cases load, so a row left over from the old list would show.
  for (int i = 0; i < 4; ++i) list.AddMove(i % 2 == 0, i, i);  // replaced by the load
  std::istringstream in(c.bytes);
  const std::string message = LoadRecord(list, in, "game.vtl").Text();
  EXPECT_EQ(DataRows(list), c.rows);
  // The header adds one to the row count. For an empty file that makes 2, since the blank row is
  // counted as well.
  EXPECT_EQ(list.RowCount(), static_cast<int>(c.rows.size()) + 1);
  EXPECT_EQ(list.Cell(0, 0), "手数");
  if (c.fragment == 0) {
    EXPECT_EQ(message, "");
  } else {
    EXPECT_EQ(message, "ファイル game.vtl は途中で切れたレコードで終わっています（末尾の " +
                           std::to_string(c.fragment) + " バイトは読み込みませんでした）");
  }
}

// A colour byte other than 0 loads as White, and padding is ignored. A fragment is what remains
// after the whole records: 16 + 5 bytes give one row and a report of 5, while 15 bytes alone give
// the blank row and a report of 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLoad,
    ::testing::Values(
        LoadCase{"ZeroLength", "", kEmptyRows, 0},
        LoadCase{"OneRecord", Rec(1, 0, 2, 4), {{"1", "●", "2", "4"}}, 0},
        LoadCase{"ColourBytes",
                 Rec(1, 0, 0, 0) + Rec(2, 1, 0, 0) + Rec(3, 2, 0, 0) + Rec(4, 255, 0, 0),
                 {{"1", "●", "0", "0"},
                  {"2", "○", "0", "0"},
                  {"3", "○", "0", "0"},
                  {"4", "○", "0", "0"}},
                 0},
        LoadCase{"NumbersAsStored",
                 Rec(10, 0, 2, 4) + Rec(11, 1, 2, 5),
                 {{"10", "●", "2", "4"}, {"11", "○", "2", "5"}},
                 0},
        LoadCase{"PositionsOffTheBoard", Rec(1, 0, 9, -1), {{"1", "●", "9", "-1"}}, 0},
        LoadCase{"Extremes",
                 Rec(INT32_MIN, 0, INT32_MAX, 0),
                 {{"-2147483648", "●", "2147483647", "0"}},
                 0},
        LoadCase{"PaddingIgnored", Rec(1, 0, 3, 3, 0xAB), {{"1", "●", "3", "3"}}, 0},
        LoadCase{"FragmentAfterRecords",
                 Rec(1, 0, 2, 4) + Rec(2, 1, 2, 5).substr(0, 5),
                 {{"1", "●", "2", "4"}},
                 5},
        LoadCase{"FragmentOfOneByte", Rec(1, 0, 2, 4) + "\x07", {{"1", "●", "2", "4"}}, 1},
        LoadCase{"FragmentAlone", Rec(1, 0, 2, 4).substr(0, 15), kEmptyRows, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// The name has to be inserted as plain text; if it were used as a format string, its %d and %s
// would be expanded.
TEST(RecordLoadErrors, FragmentMessageKeepsPercentSignsOfTheName) {
  std::istringstream in(Rec(1, 0, 2, 4).substr(0, 3));
  MoveList list;
  EXPECT_EQ(LoadRecord(list, in, "100%d%s.vtl").Text(),
            "ファイル 100%d%s.vtl は途中で切れたレコードで終わっています（末尾の 3 "
            "バイトは読み込みませんでした）");
}

// Hands out its bytes, then fails the way a file stream does on a failed read.
class FailingBuf : public std::streambuf {
 public:
  explicit FailingBuf(std::string bytes) : bytes_(std::move(bytes)) {
    // The read area points into bytes_, so the string must stay unchanged for as long as the
    // buffer is read.
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
  }

 protected:
  // Called once the read area is used up. The istream's unformatted reads catch the exception and
  // set badbit, which sets this apart from a normal end of data.
  int_type underflow() override { throw std::runtime_error("read failed"); }

 private:
  std::string bytes_;
};

TEST(RecordLoadErrors, ReadErrorKeepsTheWholeRecordsReadAndReportsIt) {
  // These are 40 bytes: two whole records and 8 bytes of a third. The two are kept, and the read
  // error is reported instead of a fragment.
  FailingBuf buf(Rec(1, 0, 2, 4) + Rec(2, 1, 2, 5) + Rec(3, 0, 3, 5).substr(0, 8));
  std::istream in(&buf);
  MoveList list;
  const std::string message = LoadRecord(list, in, "a.vtl").Text();
  EXPECT_EQ(message, "ファイル a.vtl の読み込み中にエラーが発生しました");
  EXPECT_EQ(DataRows(list), (std::vector<Row>{{"1", "●", "2", "4"}, {"2", "○", "2", "5"}}));
}

TEST(RecordLoadErrors, StreamFailedBeforeReadingIsAReadError) {
  std::istringstream in(Rec(1, 0, 2, 4));
  // The bytes are good, but a stream already in a failed state delivers none of them, and that
  // must not pass for an empty file.
  in.setstate(std::ios::failbit);
  MoveList list;
  EXPECT_EQ(LoadRecord(list, in, "a.vtl").Text(),
            "ファイル a.vtl の読み込み中にエラーが発生しました");
  EXPECT_EQ(DataRows(list), kEmptyRows);
}

TEST(RecordFile, RoundTripsAPlayedListCellForCell) {
  TempDir dir;
  GameFixture f;
  f.game.BlackIsComputer = true;
  f.game.WhiteIsComputer = true;
  f.game.StartGame();
  // Makes sure a game of real length was played, so the round trip does not pass on a nearly empty
  // list.
  ASSERT_GT(f.moves.RowCount(), 40);
  SaveRecordFile(f.moves, "game.vtl");
  EXPECT_EQ(ReadFile("game.vtl").size(),
            static_cast<std::size_t>(f.moves.RowCount() - 1) * kMoveRecordSize);
  MoveList loaded;
  EXPECT_EQ(LoadRecordFile(loaded, "game.vtl").Text(), "");
  EXPECT_EQ(DataRows(loaded), DataRows(f.moves));
}

TEST(RecordFile, LoadedFileSavesBackItsNumbersWithPaddingAndColourNormalised) {
  TempDir dir;
  // The repeated number 11 and the position 9, -1 must survive as they are. The padding 0x55 comes
  // back as 0, and the colours 2 and 255 come back as 1, because the list remembers only Black or
  // White.
  WriteFile("in.vtl", Rec(10, 0, 9, -1, 0x55) + Rec(11, 2, 0, 7) + Rec(11, 255, 3, 3));
  MoveList list;
  ASSERT_EQ(LoadRecordFile(list, "in.vtl").Text(), "");
  SaveRecordFile(list, "out.vtl");
  EXPECT_EQ(ReadFile("out.vtl"), Rec(10, 0, 9, -1) + Rec(11, 1, 0, 7) + Rec(11, 1, 3, 3));
}

TEST(RecordFile, LoadLeavesSelectedRowAlone) {
  TempDir dir;
  WriteFile("in.vtl", Rec(1, 0, 2, 4));
  MoveList list;
  // Row 7 lies beyond the single row loaded below; the load does not clamp the choice to the new
  // length.
  list.StringGrid1Click(7);
  LoadRecordFile(list, "in.vtl");
  EXPECT_EQ(list.GetSelectedRow(), 7);
}

TEST(RecordFile, SavingTheEmptyListTruncatesToLengthZeroWithoutError) {
  TempDir dir;
  WriteFile("old.vtl", Rec(1, 0, 2, 4) + Rec(2, 1, 2, 5));
  // The blank row of the empty list must be skipped when saving: its cells are no integers and
  // would otherwise raise the error that a bad cell does.
  MoveList list;
  EXPECT_NO_THROW(SaveRecordFile(list, "old.vtl"));
  EXPECT_TRUE(std::filesystem::exists("old.vtl"));
  EXPECT_EQ(ReadFile("old.vtl"), "");
}

TEST(RecordFile, SaveReplacesALongerFile) {
  TempDir dir;
  WriteFile("old.vtl", std::string(100, 'x'));
  MoveList list;
  list.AddMove(true, 2, 4);
  SaveRecordFile(list, "old.vtl");
  EXPECT_EQ(ReadFile("old.vtl"), Rec(1, 0, 2, 4));
}

struct BadCellCase {
  const char* name;
  // Placed between two good rows, so the test can tell what was written before it from what comes
  // after.
  Row badRow;
  std::string message;
};
void PrintTo(const BadCellCase& c, std::ostream* os) {
  *os << c.name;
}

class RecordSaveBadCell : public ::testing::TestWithParam<BadCellCase> {};

TEST_P(RecordSaveBadCell, StopsAtTheRowAfterWritingTheRowsBefore) {
  const BadCellCase& c = GetParam();
  TempDir dir;
  const MoveList list = RecordListOf({{"1", "●", "2", "4"}, c.badRow, {"3", "●", "3", "5"}});
  try {
    SaveRecordFile(list, "game.vtl");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
  // Only the first record is in the file. Nothing of the bad row is written even when its last
  // cell is the faulty one, and the third row is never reached.
  EXPECT_EQ(ReadFile("game.vtl"), Rec(1, 0, 2, 4));
}

// Cells are checked in the order number, x, y, and the first bad one is named, even if all three
// are bad. A full-width digit, a leading space, an empty cell and 2147483648, one above the 32-bit
// maximum, are all refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSaveBadCell,
    ::testing::Values(
        BadCellCase{"Number", {"２", "○", "2", "5"}, "'２' は整数ではありません"},
        BadCellCase{"X", {"2", "○", "a", "5"}, "'a' は整数ではありません"},
        BadCellCase{"Y", {"2", "○", "2", ""}, "'' は整数ではありません"},
        BadCellCase{"NumberBeforeX", {"n", "○", "q", "r"}, "'n' は整数ではありません"},
        BadCellCase{"XBeforeY", {"2", "○", " 1", "r"}, "' 1' は整数ではありません"},
        BadCellCase{
            "Overflow", {"2147483648", "○", "2", "5"}, "'2147483648' は整数ではありません"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordFileErrors, CannotCreateWritesNothing) {
  TempDir dir;
  // A directory already has the name, so no file can be created there.
  std::filesystem::create_directory("taken.vtl");
  MoveList list;
  list.AddMove(true, 2, 4);
  try {
    SaveRecordFile(list, "taken.vtl");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "ファイル taken.vtl を作成できません");
  }
  EXPECT_TRUE(std::filesystem::is_empty("taken.vtl"));
}

// The file holds moves from the opening position alone: a game from a set-up start is refused
// before the file is touched, and a load makes the list a game from the opening again.
TEST(RecordFileErrors, ASetUpStartIsRefusedAndTheOldFileStays) {
  TempDir dir;
  WriteFile("old.vtl", Rec(1, 0, 2, 4));
  MoveList list;
  list.WriteHeader();
  StartPosition start;
  // Black and White side by side let Black play x 2 in the same row, so the game itself is legal
  // and the start is the only reason for the refusal.
  start.cells[CellIndex(0, 0)] = CellState::Black;
  start.cells[CellIndex(1, 0)] = CellState::White;
  list.ReplaceGame(start, {{1, 2, 0, MoveRow::Kind::Black}});
  try {
    SaveRecordFile(list, "old.vtl");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), kTranscriptSetUpMessage);
  }
  EXPECT_EQ(ReadFile("old.vtl"), Rec(1, 0, 2, 4));
  LoadRecordFile(list, "old.vtl");
  EXPECT_EQ(list.Start(), nullptr);
}

TEST(RecordFileErrors, FailedWriteIsReported) {
  // On Linux this device can be opened but fails each write for lack of space. With buffered
  // output a single 16-byte record may reach it only on a flush, so the error can come later than
  // the write call.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  MoveList list;
  list.AddMove(true, 2, 4);
  try {
    SaveRecordFile(list, "/dev/full");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "ファイル /dev/full の書き込み中にエラーが発生しました");
  }
}

// The list a failed load must leave alone, with a chosen row.
MoveList ListBeforeLoad() {
  MoveList list;
  list.AddMove(true, 2, 4);
  list.AddMove(false, 2, 5);
  list.StringGrid1Click(2);
  return list;
}

// The list must come from ListBeforeLoad, because the check at the end expects row 2 to be chosen.
void ExpectLoadError(MoveList& list, const std::string& path, const std::string& message) {
  const std::vector<Row> before = DataRows(list);
  try {
    LoadRecordFile(list, path);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
  EXPECT_EQ(DataRows(list), before);
  EXPECT_EQ(list.GetSelectedRow(), 2);
}

// Whatever the open dialog may hand over that is no regular file: a device never ends (and
// /dev/null is no record file either), and opening a FIFO would wait for a writer.
TEST(RecordFileErrors, AnythingButARegularFileCannotBeOpenedAndKeepsTheList) {
  TempDir dir;
  std::filesystem::create_directory("folder.vtl");
  ASSERT_EQ(mkfifo("pipe.vtl", 0600), 0);
  // The link has an ordinary file name, so the kind of file has to be judged by what the link
  // leads to.
  std::filesystem::create_symlink("/dev/zero", "zero.vtl");
  for (const char* name :
       {"missing.vtl", "folder.vtl", "pipe.vtl", "zero.vtl", "/dev/zero", "/dev/null"}) {
    SCOPED_TRACE(name);
    // Systems without these devices skip them; the link above stays in the test, as it cannot be
    // opened if it leads nowhere.
    if (std::string_view(name).starts_with("/dev/") && !std::filesystem::exists(name)) continue;
    MoveList list = ListBeforeLoad();
    ExpectLoadError(list, name, "ファイル " + std::string(name) + " は開けません");
  }
}

// Files under /proc are regular but report length 0 whatever they deliver.
TEST(RecordFile, LoadStopsAtTheLengthTheFileReports) {
  if (!std::filesystem::exists("/proc/self/status")) GTEST_SKIP() << "no /proc";
  MoveList list = ListBeforeLoad();
  // A reported length of 0 counts as an empty file: the two moves give way to the blank row and no
  // message is returned, although reading on would have delivered text.
  EXPECT_EQ(LoadRecordFile(list, "/proc/self/status").Text(), "");
  EXPECT_EQ(DataRows(list), kEmptyRows);
}

// A stream that reports an end before its last bytes is read up to that end.
TEST(RecordLoad, StreamIsReadUpToTheEndItReports) {
  // Reports the length it was given, whatever more it holds.
  class ShortBuf : public std::stringbuf {
   public:
    ShortBuf(const std::string& bytes, std::streamoff length)
        : std::stringbuf(bytes, std::ios::in), length_(length) {}

   protected:
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode which) override {
      // A seek from the end is turned into one from the beginning at the given length, so asking
      // for the end of the buffer below answers 20.
      if (dir == std::ios::end) return std::stringbuf::seekoff(length_ + off, std::ios::beg, which);
      return std::stringbuf::seekoff(off, dir, which);
    }

   private:
    std::streamoff length_;
  };
  // The buffer holds 48 bytes but reports 20, which is one whole record and 4 bytes over. The
  // second and third records must not be read.
  ShortBuf buf(Rec(1, 0, 2, 4) + Rec(2, 1, 2, 5) + Rec(3, 0, 3, 5), 20);
  std::istream in(&buf);
  MoveList list;
  EXPECT_EQ(LoadRecord(list, in, "a.vtl").Text(),
            "ファイル a.vtl は途中で切れたレコードで終わっています（末尾の 4 "
            "バイトは読み込みませんでした）");
  EXPECT_EQ(DataRows(list), (std::vector<Row>{{"1", "●", "2", "4"}}));
}

const std::string kTooLarge = "ファイル big.vtl は大きすぎて読み込めません";

// Judged by the length alone, before anything is allocated: the file is sparse.
TEST(RecordFileErrors, AFileOfMoreThanTheLargestRecordCountIsTooLarge) {
  TempDir dir;
  { std::ofstream create("big.vtl"); }
  // One record above the limit is the smallest whole-record file that must be refused.
  std::filesystem::resize_file("big.vtl", (kMaxRecords + 1) * kMoveRecordSize);
  MoveList list = ListBeforeLoad();
  ExpectLoadError(list, "big.vtl", kTooLarge);
}

// The same message when memory runs out below the largest record count, here in a child
// process whose address space is capped a little above what it uses already.
TEST(RecordFileErrors, RunningOutOfMemoryIsTooLargeAndKeepsTheList) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the cap allows";
#endif
  TempDir dir;
  // Memory that earlier tests freed stays in the heap and would serve the load below the
  // cap: the list must need more than all of it.
  const std::size_t bytes = mallinfo2().fordblks + (64u << 20);
  // Above kMaxRecords the file would be refused for its length with the same message, and the test
  // would pass without memory ever running out.
  if (bytes / kMoveRecordSize > kMaxRecords) GTEST_SKIP() << "too much free memory in the heap";
  { std::ofstream create("big.vtl"); }
  // Rounded down to whole records, so that no fragment comes into play.
  std::filesystem::resize_file("big.vtl", bytes - bytes % kMoveRecordSize);
  long pages = 0;
  // The first number in statm is the total size of the address space in pages, the same quantity
  // that RLIMIT_AS limits in bytes.
  std::ifstream("/proc/self/statm") >> pages;
  ASSERT_GT(pages, 0);
  // The cap leaves 32 MiB of room, enough for small allocations but less than the 64 MiB the load
  // needs beyond the free heap.
  const rlim_t cap =
      static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (32u << 20);

  // The limit is set in the child alone, so the tests that follow in this process keep their
  // memory.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Exit codes: 0 as it should be, 1 no error, 2 another message, 3 list changed, 4 other.
    int code = 4;
    try {
      // The list and the copy to compare with are built before the cap, so only the load itself
      // has to run short.
      MoveList list = ListBeforeLoad();
      const std::vector<Row> before = DataRows(list);
      const rlimit limit{cap, cap};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(5);
      try {
        LoadRecordFile(list, "big.vtl");
        code = 1;
      } catch (const Error& e) {
        code = std::string(e.what()) != kTooLarge ? 2 : DataRows(list) != before ? 3 : 0;
      }
    } catch (...) {
      code = 4;  // a raw std::bad_alloc among them
    }
    // _exit runs no destructors or exit handlers and flushes no stdio buffers, all of which the
    // child copied from the parent and must leave to it.
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child ended by a signal has no exit code, so this is checked before the code is read.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
