// The named openings: the published lines of the opening with their English and Japanese
// names, and the longest of them that a game follows, in whichever of the four orientations of
// the start it was played. Plain C++ with no Qt.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vtl::ai {

struct Opening {
  std::string_view moves;     // from the standard start, first move f5: "f5 d6 c3 d3 c4"
  std::string_view english;   // its published English name, or its Japanese one translated
  std::string_view japanese;  // its published Japanese name; empty when it has none
};

// Every named line, each once; a line's index is its place here.
std::span<const Opening> Openings();

// The squares of a named line (a1 = 0 ... h8 = 63), first move f5.
const std::vector<int>& OpeningSquares(std::size_t index);

// The line's name in English, or in Japanese (the English one for a line without one).
std::string_view OpeningName(std::size_t index, bool english);

// The index of the longest named line that the game's placements (squares from the standard
// start) begin with, the game turned into the orientation whose first move is f5 (first moves
// d3, c4 and e6 are the same game reflected or turned); nothing when the game follows none.
std::optional<std::size_t> NameOpening(std::span<const int> squares);

// A random opening that leaves the game even, its squares from the standard start, chosen with
// `below(n)` (a number from 0 to n - 1) among the built-in book's even lines; empty without
// the book.
std::vector<int> RandomBalancedOpening(const std::function<int(int)>& below);

}  // namespace vtl::ai
