/*
 * Copies the template into a new string and swaps in the values by position, whichever placeholder
 * letter stands there.
 */
#include "game/message.h"

namespace vtl {

std::string Message::Text() const {
  std::string text;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                             (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
    if (placeholder && next < values.size()) {
      text += values[next++];
      // Steps over the letter too: "%d of %s" with the single value "3" gives "3 of %s".
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace vtl
