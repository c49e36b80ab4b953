/*
 * Checks how integers are read from INI text, in two layers. The number tables feed single strings
 * to ParseIniInteger, which reports success and hands back the value through a reference. The read
 * table gives whole texts to IniFile and looks up one key, so that splitting into lines, trimming,
 * choosing among repeated sections and keys, and number parsing are tested together. Both layers
 * use a default that no case expects as a real value, which makes a fallback visible. The last
 * tests cover raw values, a reader without text and the limits of 32 bits.
 */
#include "settings/ini.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace vtl::test {
namespace VTL_TEST_FILE {

using namespace std::string_view_literals;

constexpr std::int32_t kDef = 777;  // a default no case below reads by accident

// One string for the parser. When ok is false the value column is not looked at, so the zeros in
// the refused rows mean nothing.
struct NumberCase {
  std::string_view text;
  bool ok;
  std::int32_t value;  // when ok
};
// GoogleTest finds this overload through the namespace of its argument and uses it to show the
// parameter in its output, in place of a dump of the object's bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << "'" << c.text << "'";
}

class ParseIniIntegerTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseIniIntegerTest, AcceptsOnlyTheIntegerForms) {
  const auto& c = GetParam();
  // Starts as the default so that the second check can prove a refused text leaves the caller's
  // variable untouched.
  std::int32_t value = kDef;
  EXPECT_EQ(ParseIniInteger(c.text, value), c.ok) << "'" << c.text << "'";
  EXPECT_EQ(value, c.ok ? c.value : kDef) << "'" << c.text << "'";
}

// Leading zeros neither switch to octal nor count towards the range: 007 is 7, and 2147483647
// behind twelve zeros is still accepted. One step past either limit is refused, not wrapped or
// clamped. A sign needs a digit right after it, and blanks around the number are refused here
// because trimming belongs to IniFile.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ParseIniIntegerTest,
    ::testing::Values(
        NumberCase{"0", true, 0}, NumberCase{"42", true, 42}, NumberCase{"+42", true, 42},
        NumberCase{"-30", true, -30}, NumberCase{"-0", true, 0}, NumberCase{"007", true, 7},
        NumberCase{"2147483647", true, 2147483647},
        NumberCase{"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        NumberCase{"0000000000002147483647", true, 2147483647}, NumberCase{"2147483648", false, 0},
        NumberCase{"-2147483649", false, 0}, NumberCase{"99999999999999999999", false, 0},
        NumberCase{"", false, 0}, NumberCase{"+", false, 0}, NumberCase{"-", false, 0},
        NumberCase{"+-1", false, 0}, NumberCase{"--1", false, 0}, NumberCase{"12abc", false, 0},
        NumberCase{"1 2", false, 0}, NumberCase{" 1", false, 0}, NumberCase{"1.5", false, 0},
        NumberCase{"1e3", false, 0}, NumberCase{"\xef\xbc\x91", false, 0}));

// The prefix is $, x or 0x, with x in either case, and at least one digit must follow. The digits
// are taken as a 32-bit pattern, so $FFFFFFFF is -1 and 0x80000000 is the lowest integer, while
// $100000000 needs a 33rd bit and is refused. No sign may stand before or after the prefix.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ParseIniIntegerTest,
    ::testing::Values(
        NumberCase{"$1F", true, 31}, NumberCase{"x1f", true, 31}, NumberCase{"X1F", true, 31},
        NumberCase{"0x20", true, 32}, NumberCase{"0XaB", true, 171},
        NumberCase{"$7FFFFFFF", true, 2147483647}, NumberCase{"$FFFFFFFF", true, -1},
        NumberCase{"0x80000000", true, std::numeric_limits<std::int32_t>::min()},
        NumberCase{"$00000000FF", true, 255},  // leading zeros add no bits
        NumberCase{"$100000000", false, 0}, NumberCase{"$", false, 0}, NumberCase{"x", false, 0},
        NumberCase{"0x", false, 0}, NumberCase{"0X", false, 0}, NumberCase{"-$1", false, 0},
        NumberCase{"+0x1", false, 0}, NumberCase{"$-1", false, 0}, NumberCase{"$1G", false, 0},
        NumberCase{"0x1 0", false, 0}, NumberCase{"$0x10", false, 0}, NumberCase{"h10", false, 0},
        NumberCase{"10h", false, 0}, NumberCase{"00x1", false, 0}));

// One lookup in one text. The name also becomes part of the test's name, where GoogleTest accepts
// only letters, digits and underscores and no duplicates. The text is a string_view so that a case
// can carry NUL bytes, which the sv suffix keeps in its length.
struct ReadCase {
  const char* name;
  std::string_view text;
  std::string_view section;
  std::string_view key;
  std::int32_t expected;  // kDef when the default must come out
};
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsTheValueOrTheDefault) {
  const auto& c = GetParam();
  EXPECT_EQ(IniFile(c.text).ReadInteger(c.section, c.key, kDef), c.expected);
}

// Where a section is repeated, the last one replaces the earlier ones whole, even when it is
// empty. Within a section the last line of a key wins, even when its number is bad: K=5 followed
// by K=bad gives the default, not 5. A NUL ends the text, so a section behind it is not found.
// Some literals are split in two because a hexadecimal or octal escape would otherwise swallow the
// digit that follows it.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[A]\r\nK=5\r\n", "A", "K", 5}, ReadCase{"EmptyText", "", "A", "K", kDef},
        ReadCase{"LastLineWithoutEnd", "[A]\r\nK=5", "A", "K", 5},
        ReadCase{"LoneLf", "[A]\nJ=1\nK=5\n", "A", "K", 5},
        ReadCase{"LoneCr", "[A]\rJ=1\rK=5\r", "A", "K", 5},
        ReadCase{"LfCrIsTwoLineEnds", "[A]\n\rK=5\n\r", "A", "K", 5},
        ReadCase{"MixedEnds", "[B]\rK=1\n[A]\r\nK=5", "A", "K", 5},
        ReadCase{"NulEndsTheText", "[A]\r\nK=5\0\r\nK=6\r\n"sv, "A", "K", 5},
        ReadCase{"NulInsideAValue",
                 "[A]\r\nK=5\0"
                 "9\r\n"sv,
                 "A", "K", 5},
        ReadCase{"NulBeforeTheSection", "\0[A]\r\nK=5\r\n"sv, "A", "K", kDef},
        ReadCase{"TabsAndBlanksTrimmed", " \t[A]\x01 \r\n\x1f K\t=\t5 \x02\r\n"sv, "A", "K", 5},
        ReadCase{"DelTrimmed",
                 "\x7f[A]\x7f\r\n\x7f"
                 "K\x7f=\x7f"
                 "5\x7f\r\n",
                 "A", "K", 5},
        ReadCase{"DelInsideAValueKept",
                 "[A]\r\nK=5\x7f"
                 "5\r\n",
                 "A", "K", kDef},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[A]\r\nK=5\r\n", "A", "K", 5},
        ReadCase{"EmptyLinesSkipped", "\r\n\r\n[A]\r\n\r\n   \r\nK=5\r\n", "A", "K", 5},
        ReadCase{"CommentSkipped", "[A]\r\n;K=9\r\nK=5\r\n;K=8\r\n", "A", "K", 5},
        ReadCase{"IndentedCommentSkipped", "[A]\r\nK=5\r\n  ;K=8\r\n", "A", "K", 5},
        ReadCase{"CommentedSectionIsNoSection", "[A]\r\nK=5\r\n;[B]\r\nK=6\r\n", "A", "K", 6},
        ReadCase{"SemicolonInsideAKey", "[A]\r\nK;=5\r\n", "A", "K;", 5},
        ReadCase{"SectionNameTrimmed", "[  A \t]\r\nK=5\r\n", "A", "K", 5},
        ReadCase{"SectionNameWithInnerBlank", "[Main Form]\r\nK=5\r\n", "Main Form", "K", 5},
        ReadCase{"UnclosedBracketIsAnEntry", "[A]\r\n[B\r\nK=5\r\n", "A", "K", 5},
        ReadCase{"BracketLineWithEqualsIsAnEntry", "[A]\r\n[B]=1\r\nK=5\r\n", "A", "K", 5},
        ReadCase{"EmptySectionName", "[]\r\nK=5\r\n", "", "K", 5},
        ReadCase{"LinesBeforeFirstSectionIgnored", "K=5\r\n[A]\r\nJ=1\r\n", "A", "K", kDef},
        ReadCase{"LinesBeforeFirstSectionNoSection", "K=5\r\n", "", "K", kDef},
        ReadCase{"SplitAtFirstEquals", "[A]\r\nK==5\r\n", "A", "K=", kDef},
        ReadCase{"KeyAndValueTrimmed", "[A]\r\n  K  =  5  \r\n", "A", "K", 5},
        ReadCase{"InnerBlankInKey", "[A]\r\nMy Key=5\r\n", "A", "My Key", 5},
        ReadCase{"LineWithoutEqualsHoldsNoKey", "[A]\r\nK\r\n", "A", "K", kDef},
        ReadCase{"LineWithoutEqualsDisturbsNothing", "[A]\r\nK=5\r\nK\r\n", "A", "K", 5},
        ReadCase{"SectionCaseInsensitive", "[players]\r\nK=5\r\n", "PLAYERS", "K", 5},
        ReadCase{"KeyCaseInsensitive", "[A]\r\nxpos=5\r\n", "A", "XPos", 5},
        ReadCase{"HandEditedHex", "[ mainform ]\r\nxpos = 0x20\r\n", "MainForm", "XPos", 32},
        ReadCase{"LastSectionOfANameWins", "[A]\r\nK=1\r\n[a]\r\nK=5\r\n", "A", "K", 5},
        ReadCase{"EarlierSectionNotConsulted", "[A]\r\nK=1\r\n[B]\r\n[A]\r\nJ=2\r\n", "A", "K",
                 kDef},
        ReadCase{"EmptyLaterSectionHidesEarlier", "[A]\r\nK=1\r\n[A]\r\n", "A", "K", kDef},
        ReadCase{"OtherSectionsKeptAcrossRepeat", "[B]\r\nK=5\r\n[A]\r\n[A]\r\n", "B", "K", 5},
        ReadCase{"LastKeyWins", "[A]\r\nK=1\r\nk=5\r\n", "A", "K", 5},
        ReadCase{"LastKeyWinsEvenWhenBad", "[A]\r\nK=5\r\nK=bad\r\n", "A", "K", kDef},
        ReadCase{"MissingSection", "[A]\r\nK=5\r\n", "B", "K", kDef},
        ReadCase{"MissingKey", "[A]\r\nK=5\r\n", "A", "J", kDef},
        ReadCase{"KeyOfAnotherSection", "[A]\r\nK=5\r\n[B]\r\nJ=1\r\n", "B", "K", kDef},
        ReadCase{"EmptyValue", "[A]\r\nK=\r\n", "A", "K", kDef},
        ReadCase{"BlankValue", "[A]\r\nK=   \r\n", "A", "K", kDef},
        ReadCase{"TrailingGarbage", "[A]\r\nXPos=12abc\r\n", "A", "XPos", kDef},
        ReadCase{"InnerBlank", "[A]\r\nXPos=1 2\r\n", "A", "XPos", kDef},
        ReadCase{"Negative", "[A]\r\nXPos=-30\r\n", "A", "XPos", -30},
        ReadCase{"HexHighBitNegative", "[A]\r\nK=$FFFFFFFF\r\n", "A", "K", -1},
        ReadCase{"OutOfRange", "[A]\r\nK=2147483648\r\n", "A", "K", kDef},
        ReadCase{"NonAsciiBytesKept", "[A]\r\n\xe3\x81\x82=5\r\n", "A", "\xe3\x81\x82", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Two sections Players: only the second is consulted, key by key.
TEST(IniFileTest, RepeatedSectionGivesDefaultsForKeysOnlyInTheEarlierOne) {
  const IniFile ini(
      "[Players]\r\nBlackPlayer=3\r\nWhitePlayer=2\r\n[MainForm]\r\nXPos=1\r\n"
      "[Players]\r\nWhitePlayer=3\r\n");
  // The default 0 differs from the 3 in the earlier section, so a reader that fell back to that
  // section would be caught. The next line likewise tells the later 3 from the earlier 2 and from
  // its default 1.
  EXPECT_EQ(ini.ReadInteger("Players", "BlackPlayer", 0), 0);
  EXPECT_EQ(ini.ReadInteger("Players", "WhitePlayer", 1), 3);
  EXPECT_EQ(ini.ReadInteger("MainForm", "XPos", 50), 1);
}

TEST(IniFileTest, ValueIsEverythingAfterTheFirstEqualsTrimmed) {
  const IniFile ini("[A]\r\n K = 5=6 \r\n");
  // The name and key are asked for in lower case while the text has capitals. The line splits at
  // its first equals sign, so the key is K and the second sign stays in the value.
  const std::string* value = ini.FindValue("a", "k");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, "5=6");
}

// A reader built without text has no sections at all: each number read gives its default, even for
// an empty section and key, and FindValue returns null.
TEST(IniFileTest, EmptyReaderGivesEveryDefault) {
  const IniFile ini;
  EXPECT_EQ(ini.ReadInteger("Players", "WhitePlayer", 1), 1);
  EXPECT_EQ(ini.ReadInteger("", "", -5), -5);
  EXPECT_EQ(ini.FindValue("Players", "WhitePlayer"), nullptr);
}

TEST(IniFileTest, DecimalTextOfEveryBoundaryRoundTrips) {
  // The loop runs in 64 bits and compares what comes back with the number that was written. The
  // default 12345 is none of the five values, so a limit refused by mistake, such as
  // K=-2147483648, cannot pass unnoticed.
  for (const std::int64_t v :
       {std::int64_t{std::numeric_limits<std::int32_t>::min()}, std::int64_t{-1}, std::int64_t{0},
        std::int64_t{1}, std::int64_t{std::numeric_limits<std::int32_t>::max()}}) {
    const IniFile ini("[S]\nK=" + std::to_string(v) + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "K", 12345), v);
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
