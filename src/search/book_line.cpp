// The line the book expects from a position: its best move at each step while it holds the
// position reached.
#include "search/book.h"

namespace vtl::ai::book {

std::vector<int> Line(const Book& book, const Position& p) {
  std::vector<int> line;
  Position at = p;
  // A game has at most 60 placements; the bound also ends a book that loops on itself.
  while (line.size() < 64) {
    const std::vector<BookMove> moves = book.Moves(at);
    if (moves.empty()) break;
    line.push_back(moves.front().move);
    const Next next = After(at, moves.front().move);
    if (next.over) break;
    if (next.passed) line.push_back(kPass);
    at = next.position;
  }
  return line;
}

}  // namespace vtl::ai::book

namespace vtl::ai::book {

std::vector<int> BalancedOpening(const Book& book, int plies, int within,
                                 const std::function<int(int)>& below) {
  // A walk that strays into a lopsided corner starts again; the book's main lines make a dead
  // end rare, so a few walks suffice.
  for (int walk = 0; walk < 100; ++walk) {
    std::vector<int> line;
    Position at = OpeningPosition();
    while (static_cast<int>(line.size()) < plies) {
      std::vector<int> even;
      for (const BookMove& m : book.Moves(at)) {
        const Next next = After(at, m.move);
        if (m.inBook && !next.over && !next.passed && m.value >= -within && m.value <= within)
          even.push_back(m.move);
      }
      if (even.empty()) break;
      const int move = even[static_cast<std::size_t>(below(static_cast<int>(even.size())))];
      line.push_back(move);
      at = After(at, move).position;
    }
    if (static_cast<int>(line.size()) == plies) return line;
  }
  return {};
}

}  // namespace vtl::ai::book
