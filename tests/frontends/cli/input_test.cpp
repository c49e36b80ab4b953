// The command-line programs' bounded input: lines and whole inputs up to the bound, and an
// input without end cut at the bound rather than read into memory.
#include "frontends/cli/input.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frontends/cli/test_inputs.h"

namespace vtl::cli {
namespace VTL_TEST_FILE {

// Each read of ReadLine over the text, with a bound of 4 bytes, as "line" or "LONG:line",
// skipping the rest of a long line.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> reads;
  std::string line;
  for (LineRead r; (r = ReadLine(in, line, 4)) != LineRead::kEnd;) {
    if (r == LineRead::kTooLong) {
      reads.push_back("LONG:" + line);
      SkipLine(in);
    } else {
      reads.push_back(line);
    }
  }
  return reads;
}

TEST(CliInput, LinesUpToTheBoundAreReadWhole) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"ab\ncd\n", {"ab", "cd"}},
      {"ab\ncd", {"ab", "cd"}},  // the last line without its line end
      {"\n\nx\n", {"", "", "x"}},
      {"abcd\nefgh", {"abcd", "efgh"}},  // exactly the bound, with and without a line end
      {"abcde\nxy\n", {"LONG:abcd", "xy"}},
      {"abcdefghij\nxy", {"LONG:abcd", "xy"}},
      {"abcdefghij", {"LONG:abcd"}},
      {"ab\r\n", {"ab\r"}},  // bytes are bytes: a CR is the caller's to drop
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(Lines(text), lines) << text;
}

TEST(CliInput, AnInputWithoutEndIsCutAtTheBound) {
  // Sixty-four times the bound stands for /dev/zero: reading it whole would mean failure.
  test::ZeroInput zeros(64 * kMaxInputBytes);
  std::istream in(&zeros);
  std::string line;
  ASSERT_EQ(ReadLine(in, line), LineRead::kTooLong);
  EXPECT_EQ(line, std::string(kMaxInputBytes, '\0'));
  EXPECT_EQ(zeros.Taken(), kMaxInputBytes) << "nothing is read past the bound";

  test::ZeroInput more(64 * kMaxInputBytes);
  std::istream whole(&more);
  std::string text;
  EXPECT_FALSE(ReadAll(whole, text));
  EXPECT_EQ(text.size(), kMaxInputBytes);
  EXPECT_LE(more.Taken(), kMaxInputBytes + 1);
}

// A read error (a folder given as the input, a failing device) ends the input, and the stream
// says so: it must not escape as an exception.
TEST(CliInput, AReadErrorEndsTheInput) {
  test::FailingInput failing("ab\ncd");
  std::istream in(&failing);
  std::string line;
  ASSERT_EQ(ReadLine(in, line), LineRead::kLine);
  EXPECT_EQ(line, "ab");
  EXPECT_FALSE(in.bad());
  EXPECT_EQ(ReadLine(in, line), LineRead::kEnd);
  EXPECT_TRUE(in.bad());
  EXPECT_EQ(ReadLine(in, line), LineRead::kEnd);

  test::FailingInput whole("abc");
  std::istream all(&whole);
  std::string text;
  EXPECT_TRUE(ReadAll(all, text));
  EXPECT_TRUE(all.bad());
}

TEST(CliInput, AWholeInputUpToTheBoundIsRead) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kMaxInputBytes}) {
    std::istringstream in(std::string(size, 'x'));
    std::string text = "left over";
    EXPECT_TRUE(ReadAll(in, text)) << size;
    EXPECT_EQ(text, std::string(size, 'x'));
  }
  std::istringstream in(std::string(kMaxInputBytes + 1, 'x'));
  std::string text;
  EXPECT_FALSE(ReadAll(in, text));
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::cli
