// Conversions between integers and decimal text, and the failures the error box shows.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "game/message.h"

namespace vtl {

// A failure shown in the standard error box: what() is its text, message() the same as a
// template and its values, which the windows translate.
class Error : public std::runtime_error {
 public:
  explicit Error(Message message)
      : std::runtime_error(message.Text()), message_(std::move(message)) {}
  // A fixed text.
  explicit Error(std::string_view text) : Error(Message(text)) {}
  const Message& message() const { return message_; }

 private:
  Message message_;
};

// Optional "-" and decimal digits within 32 bits; anything else fails with
// "'%s' は整数ではありません".
std::int32_t StrToInt(const std::string& text);
bool TryStrToInt(std::string_view text, std::int32_t& value);

inline constexpr std::string_view kNotAnIntegerMessage = "'%s' は整数ではありません";
inline constexpr std::string_view kCannotCreateMessage = "ファイル %s を作成できません";
inline constexpr std::string_view kCannotOpenMessage = "ファイル %s は開けません";

}  // namespace vtl
