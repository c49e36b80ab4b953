// Conversions between integers and decimal text, and the failures the error box shows.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vtl {

// A failure whose text is shown as it stands in the standard error box.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replaces the first "%s" of pattern with arg.
std::string FormatText(std::string_view pattern, std::string_view arg);
// Replaces the first occurrence of what in text with with; text as it is without one.
std::string ReplaceFirst(std::string_view text, std::string_view what, std::string_view with);

// Optional "-" and decimal digits within 32 bits; anything else fails with
// "'%s' は整数ではありません".
std::int32_t StrToInt(const std::string& text);
bool TryStrToInt(std::string_view text, std::int32_t& value);

inline constexpr std::string_view kNotAnIntegerMessage = "'%s' は整数ではありません";
inline constexpr std::string_view kCannotCreateMessage = "ファイル %s を作成できません";
inline constexpr std::string_view kCannotOpenMessage = "ファイル %s は開けません";

}  // namespace vtl
