// The texts of the NBoard protocol: squares, lines of moves, values and depths as the GUI
// reads them. Plain C++ with no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtl::nboard {

// "A1".."H8", "PA" for a pass.
std::string MoveText(int square);
// The moves one after the other with nothing between ("F5D6PAC3"): the GUI takes the first
// blank to end the line.
std::string LineText(const std::vector<int>& line);
// A disc difference as the GUI's value, "+4.00" style without the sign of positives: "4.00".
std::string ValueText(int discs);
// Plies searched, or "100%" for a solved value.
std::string DepthText(int depth, bool exact);
// A move as the GUI sends it: "F5", "f5", "PA" or "pass", with "/eval/time" after it or not.
// Nothing for anything else.
std::optional<int> ParseMove(std::string_view text);
// A whole decimal number without a sign or blanks, at most `max`.
std::optional<int> ParseCount(std::string_view text, int max);

}  // namespace vtl::nboard
