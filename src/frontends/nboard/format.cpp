/*
 * Converts moves, values, depths and counts between the engine's numbers and NBoard text, with the
 * parsers giving nothing for input they can't read.
 */
#include "frontends/nboard/format.h"

#include <charconv>
#include <cstdio>

#include "rules/notation.h"
#include "rules/rules.h"

namespace vtl::nboard {

std::string MoveText(int square) {
  if (square == ai::kPass) return "PA";
  std::string name = ai::SquareName(square);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

std::string LineText(const std::vector<int>& line) {
  std::string text;
  for (int square : line) text += MoveText(square);
  return text;
}

std::string ValueText(int discs) {
  char text[16];
  // The longest int, -2147483648, gives 14 characters with ".00", so 16 bytes hold it and the
  // final zero.
  std::snprintf(text, sizeof text, "%d.00", discs);
  return text;
}

std::string DepthText(int depth, bool exact) {
  return exact ? "100%" : std::to_string(depth);
}

std::optional<int> ParseMove(std::string_view text) {
  // Drops what follows the first slash: "F5/1.2/3" leaves "F5".
  const std::string_view square = text.substr(0, text.find('/'));
  if (square == "PA" || square == "pa" || square == "Pa" || square == "pA") return ai::kPass;
  return ai::ParseSquare(square);
}

std::optional<int> ParseCount(std::string_view text, int max) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that doesn't fit, so "12x" fails the end check.
  if (text.empty() || error != std::errc() || at != end || value < 0 || value > max)
    return std::nullopt;
  return value;
}

}  // namespace vtl::nboard
