// A text the core shows, kept as its template and values: the windows translate the template
// and fill the values in, so that nothing has to read values back out of a filled text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vtl {

struct Message {
  Message() = default;
  // A fixed text, or a template whose "%s" and "%d" take the values in their order.
  explicit Message(std::string_view pattern, std::vector<std::string> values = {})
      : pattern(pattern), values(std::move(values)) {}

  // The template with its values filled in, in one pass, so that a value holding "%d" stays
  // as it is; a placeholder without a value stays too.
  std::string Text() const;
  bool empty() const { return pattern.empty(); }

  std::string pattern;
  std::vector<std::string> values;

  friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace vtl
