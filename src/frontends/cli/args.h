// The numeric arguments of the command-line programs, read alike by all of them: the whole
// argument must be the number, within the option's range, or the message names the option.
#pragma once

#include <string>
#include <string_view>

namespace vtl::cli {

// A decimal integer from low to high. On failure gives false and "OPTION takes LOW to HIGH,
// not 'TEXT'", or "OPTION needs a value" when text is null (the option came last).
bool ParseInteger(std::string_view option, const char* text, long long low, long long high,
                  long long& value, std::string& error);

// A decimal number from low to high (finite: "inf" and "nan" are refused), with the same
// messages.
bool ParseNumber(std::string_view option, const char* text, double low, double high, double& value,
                 std::string& error);

// ParseInteger into a narrower integer, whose range [low, high] must fit it.
template <typename T>
bool ParseInteger(std::string_view option, const char* text, T low, T high, T& value,
                  std::string& error) {
  long long wide = 0;
  if (!ParseInteger(option, text, static_cast<long long>(low), static_cast<long long>(high), wide,
                    error))
    return false;
  value = static_cast<T>(wide);
  return true;
}

}  // namespace vtl::cli
