/*
 * Reads decimal text strictly into 32-bit integers: TryStrToInt reports failure by its result and
 * leaves value untouched, while StrToInt turns that failure into an Error quoting the text.
 */
#include "record/convert.h"

#include <charconv>

namespace vtl {

bool TryStrToInt(std::string_view text, std::int32_t& value) {
  if (text.empty()) return false;
  const std::size_t digits = text.front() == '-' ? 1 : 0;
  if (digits == text.size()) return false;
  for (std::size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // 2147483647 passes; 2147483648 is out of range and fails here.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = v;
  return true;
}

std::int32_t StrToInt(const std::string& text) {
  std::int32_t value = 0;
  if (!TryStrToInt(text, value)) throw Error(Message(kNotAnIntegerMessage, {text}));
  return value;
}

}  // namespace vtl
