// A fixed set of positions searched to fixed limits: its total node count changes exactly when
// the search does, so a change that should leave the search alone can be checked by it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vtl::ai {

class Searcher;

struct BenchLine {
  std::string name;  // what was searched, and how
  int move = 0;
  int score = 0;
  std::uint64_t nodes = 0;
};

// Runs every position on `searcher`, one thread, calling `report` after each; gives the total
// node count.
std::uint64_t RunBench(Searcher& searcher, const std::function<void(const BenchLine&)>& report);

}  // namespace vtl::ai
