#include "frontends/cli/args.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <system_error>

namespace vtl::cli {

namespace {

template <typename T>
bool Refuse(std::string_view option, const char* text, T low, T high, std::string& error) {
  std::ostringstream message;
  message << option;
  if (text)
    message << " takes " << low << " to " << high << ", not '" << text << "'";
  else
    message << " needs a value";
  error = message.str();
  return false;
}

// The whole of text as a T: no blank, sign "+" or trailing character around the digits.
template <typename T>
bool ReadWhole(const char* text, T& value) {
  const char* end = text + std::strlen(text);
  const auto [stop, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && stop == end;
}

}  // namespace

bool ParseInteger(std::string_view option, const char* text, long long low, long long high,
                  long long& value, std::string& error) {
  long long read = 0;
  // Out of long long's range is out of the option's too.
  if (!text || !ReadWhole(text, read) || read < low || read > high)
    return Refuse(option, text, low, high, error);
  value = read;
  return true;
}

bool ParseNumber(std::string_view option, const char* text, double low, double high, double& value,
                 std::string& error) {
  double read = 0;
  if (!text || !ReadWhole(text, read) || !std::isfinite(read) || read < low || read > high)
    return Refuse(option, text, low, high, error);
  value = read;
  return true;
}

}  // namespace vtl::cli
