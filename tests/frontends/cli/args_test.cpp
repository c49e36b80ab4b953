// The command-line programs' numeric arguments: the whole argument is the number, within the
// option's range, or the message names the option, the range and the argument.
#include "frontends/cli/args.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vtl::cli {
namespace VTL_TEST_FILE {

struct IntegerCase {
  const char* text;  // null: the option came last
  long long low, high;
  bool ok;
  long long value;    // when ok
  const char* error;  // when not
};

TEST(CliArgs, IntegersAreWholeAndInRange) {
  const IntegerCase cases[] = {
      {"1", 1, 60, true, 1, ""},
      {"60", 1, 60, true, 60, ""},
      {"007", 1, 60, true, 7, ""},
      {"-5", -5, 5, true, -5, ""},
      {"0", 1, 60, false, 0, "--n takes 1 to 60, not '0'"},
      {"61", 1, 60, false, 0, "--n takes 1 to 60, not '61'"},
      {"-1", 0, 30, false, 0, "--n takes 0 to 30, not '-1'"},
      // Past long long itself: out of the option's range all the same, not a crash.
      {"99999999999999999999999", 0, 1000, false, 0,
       "--n takes 0 to 1000, not '99999999999999999999999'"},
      {"-99999999999999999999999", -10, 10, false, 0,
       "--n takes -10 to 10, not '-99999999999999999999999'"},
      // Nothing but the digits: no blank, sign "+", base prefix, exponent or unit.
      {"", 1, 60, false, 0, "--n takes 1 to 60, not ''"},
      {" 5", 1, 60, false, 0, "--n takes 1 to 60, not ' 5'"},
      {"5 ", 1, 60, false, 0, "--n takes 1 to 60, not '5 '"},
      {"+5", 1, 60, false, 0, "--n takes 1 to 60, not '+5'"},
      {"5x", 1, 60, false, 0, "--n takes 1 to 60, not '5x'"},
      {"0x10", 0, 60, false, 0, "--n takes 0 to 60, not '0x10'"},
      {"1e1", 1, 60, false, 0, "--n takes 1 to 60, not '1e1'"},
      {"2.0", 1, 60, false, 0, "--n takes 1 to 60, not '2.0'"},
      {nullptr, 1, 60, false, 0, "--n needs a value"},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(none)");
    long long value = -42;
    std::string error;
    ASSERT_EQ(ParseInteger("--n", c.text, c.low, c.high, value, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(value, -42) << "a refused argument leaves the value as it was";
    }
  }
}

// Into a narrower type, the range checked before the value is narrowed.
TEST(CliArgs, NarrowIntegersAreCheckedInTheirRange) {
  int value = 3;
  std::string error;
  EXPECT_TRUE(ParseInteger("--depth", "12", 1, 60, value, error));
  EXPECT_EQ(value, 12);
  // 2^32 + 5 would be 5 as a 32-bit int.
  EXPECT_FALSE(ParseInteger("--depth", "4294967301", 1, 60, value, error));
  EXPECT_EQ(error, "--depth takes 1 to 60, not '4294967301'");
  EXPECT_EQ(value, 12);
}

struct NumberCase {
  const char* text;
  bool ok;
  double value;
  const char* error;
};

TEST(CliArgs, NumbersAreWholeFiniteAndInRange) {
  const NumberCase cases[] = {
      {"2.5", true, 2.5, ""},
      {"1e-3", true, 0.001, ""},
      {"86400", true, 86400, ""},
      {"3", true, 3, ""},
      {"0", false, 0, "--time takes 0.001 to 86400, not '0'"},
      {"-1", false, 0, "--time takes 0.001 to 86400, not '-1'"},
      {"86400.5", false, 0, "--time takes 0.001 to 86400, not '86400.5'"},
      {"inf", false, 0, "--time takes 0.001 to 86400, not 'inf'"},
      {"nan", false, 0, "--time takes 0.001 to 86400, not 'nan'"},
      {"1e400", false, 0, "--time takes 0.001 to 86400, not '1e400'"},
      {"2,5", false, 0, "--time takes 0.001 to 86400, not '2,5'"},
      {"2.5s", false, 0, "--time takes 0.001 to 86400, not '2.5s'"},
      {"", false, 0, "--time takes 0.001 to 86400, not ''"},
      {nullptr, false, 0, "--time needs a value"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(none)");
    double value = -42;
    std::string error;
    ASSERT_EQ(ParseNumber("--time", c.text, 0.001, 86400, value, error), c.ok) << error;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value);
    } else {
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(value, -42);
    }
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::cli
