// One line of an Othello Board Format file: 64 squares a1..h8 ('X' Black, 'O' White, '-'
// empty), the side to move, then moves with their exact scores, best first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/search.h"

namespace vtl::ai {

struct ObfMove {
  int square = kPass;
  int score = 0;
};

struct ObfLine {
  Position position;  // from the side to move's point of view
  bool blackToMove = true;
  std::vector<ObfMove> moves;  // as listed

  // The listed moves that reach the best listed score; empty when nothing is listed.
  std::vector<int> BestMoves() const;
};

// Nothing for a malformed line; `error` then says why.
std::optional<ObfLine> ParseObfLine(std::string_view line, std::string* error = nullptr);

}  // namespace vtl::ai
