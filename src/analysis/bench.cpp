/*
 * Each entry of a fixed table is parsed from board text, searched or solved under limits chosen by
 * its kind, and handed to the caller's callback with its move, score and node count. The node
 * counts are also summed into the return value. Entries run in table order on the one searcher
 * passed in, and RunBench does not clear it between them, so anything the searcher carries from
 * call to call makes the order part of the measurement.
 */
#include "analysis/bench.h"

#include <stdexcept>

#include "analysis/obf.h"
#include "search/search.h"

namespace vtl::ai {

namespace {

// The first three go through Searcher::Search and differ only in the limits set; Solve calls
// Searcher::Solve instead.
enum class Kind { Search, Selective, SearchThenSolve, Solve };

struct BenchCase {
  const char* name;
  const char* board;  // Othello Board Format, without scores
  Kind kind;
  // Plies for the kinds that search; the Solve rows hold 0 and their label leaves the depth out.
  int depth;
};

// The opening, middle games of 24 to 34 empties (two of them searched selectively too), the
// hand-over to the solver from 14 to 20
// empties, and exact solves of 20 to 24 empties.
constexpr BenchCase kCases[] = {
    {"opening", "---------------------------OX------XO--------------------------- X", Kind::Search,
     12},
    {"fforum-60", "---OOOO----OOO----XOXOXX--XOOXXX--XOOXXX--XOOOXX--OXXX-X--XXXX-- X",
     Kind::Search, 12},
    {"fforum-61", "-XXXX---X-XXOX--XXXXOXX-XOOXOOOOXOOOOOO-XXOOOO--X---O----------- O",
     Kind::Search, 12},
    {"fforum-62", "--OOOO----OOXX----OXXXXXXXOXXOOO-XXXXOO-OXXXXXXO----X----------- O",
     Kind::Search, 12},
    {"fforum-41", "-OOOOO----OOOOX--OOOOOO-XXXXXOO--XXOOX--OOXOXX----OXXO---OOO--O- X",
     Kind::Search, 12},
    {"fforum-60", "---OOOO----OOO----XOXOXX--XOOXXX--XOOXXX--XOOOXX--OXXX-X--XXXX-- X",
     Kind::Selective, 14},
    {"fforum-41", "-OOOOO----OOOOX--OOOOOO-XXXXXOO--XXOOX--OOXOXX----OXXO---OOO--O- X",
     Kind::Selective, 14},
    {"fforum-1", "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X",
     Kind::SearchThenSolve, 8},
    {"fforum-2", "-XXXXXX---XOOOO--XOXXOOX-OOOOOOOOOOOXXOOOOOXXOOX--XXOO----XXXXX- X",
     Kind::SearchThenSolve, 8},
    {"fforum-3", "----OX----OOXX---OOOXX-XOOXXOOOOOXXOXXOOOXXXOOOOOXXXXOXO--OOOOOX X",
     Kind::SearchThenSolve, 8},
    {"fforum-23", "--O-------OOX---OOOXXXO-OOOOXOXXXXXOOXOXXXXXXOOXX-XXXXOX--XXXX-- X", Kind::Solve,
     0},
    {"fforum-24", "--O--O-----OOOX--X-XOXOO--XXXOOOXXXXOOOOXXXOXXOOXXXXXX--XOXX-O-- O", Kind::Solve,
     0},
    {"fforum-40", "O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X-------- X", Kind::Solve,
     0},
    {"fforum-21", "OOOOOOOOXOOXXX--XXOOXOO-XOXOOO--XOOOOX--XOOXOO--XOOOOO--XXXX---- O", Kind::Solve,
     0},
    {"fforum-22", "--OOOO--X-OOOOO-XXOOXOXXXOXOXXXXXXXOXXXX-XXOXOXX--OXXX-X----X--- O", Kind::Solve,
     0},
};

}  // namespace

std::uint64_t RunBench(Searcher& searcher, const std::function<void(const BenchLine&)>& report) {
  std::uint64_t total = 0;
  for (const BenchCase& c : kCases) {
    std::string error;
    const auto obf = ParseObfLine(c.board, &error);
    // The boards are constants of this table, so a parse error is a mistake in the program: it
    // ends the whole run and names the entry.
    if (!obf) throw std::logic_error(std::string("bench position ") + c.name + ": " + error);
    // Built afresh for each entry, so that probcut or exactEmpties set for one does not leak into
    // the next.
    Limits limits;
    limits.depth = c.depth;
    std::string how;
    Result r;
    switch (c.kind) {
      case Kind::Search:
        r = searcher.Search(obf->position, limits);
        how = " depth " + std::to_string(c.depth);
        break;
      case Kind::Selective:
        limits.probcut = true;
        r = searcher.Search(obf->position, limits);
        how = " depth " + std::to_string(c.depth) + " selective";
        break;
      case Kind::SearchThenSolve:
        // A board has 64 squares, so any position is within this threshold, whatever its empties.
        limits.exactEmpties = 64;
        r = searcher.Search(obf->position, limits);
        how = " depth " + std::to_string(c.depth) + " then exact";
        break;
      case Kind::Solve:
        r = searcher.Solve(obf->position, limits);
        how = " exact";
        break;
    }
    total += r.nodes;
    // The suffix tells apart entries that share a board: "fforum-60 depth 12" and "fforum-60 depth
    // 14 selective".
    report({c.name + how, r.move, r.score, r.nodes});
  }
  return total;
}

}  // namespace vtl::ai
