// The opening book: positions from the standard start valued by deep searches, each stored
// once for its eight images under the board's symmetries, and the file that holds them.
// Plain C++ with no Qt. Values are final disc differences for the side to move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules.h"

namespace vtl::ai::book {

inline constexpr std::uint32_t kFileVersion = 1;
inline constexpr int kMaxValue = 64;
inline constexpr int kMaxDepth = 60;

struct Entry {
  int value = 0;  // negamax of the children in the book and the leaf move
  // The selective depth of the search that valued the leaf move (the last one made here when
  // every move is in the book).
  int depth = 0;
  int leafMove = kPass;  // the best move whose child is NOT in the book, kPass when none
  int leafValue = 0;     // that move's searched value, for the side to move here
  friend bool operator==(const Entry&, const Entry&) = default;
};

struct BookMove {
  int move;
  int value;
  bool inBook;  // the child is a book position
  friend bool operator==(const BookMove&, const BookMove&) = default;
};

// Where a move leads in the book's terms: a forced pass after it is played through, so that
// the book never holds a position without a move.
struct Next {
  Position position;    // the side to move's view
  bool passed = false;  // the mover of the move moves again: its value is position's, not -
  bool over = false;    // the game ended with the move: nothing to look up
};
Next After(const Position& p, int move);

// The smallest (own, opp) pair over the eight images, and which symmetry gives it.
struct Canonical {
  Position key;
  int symmetry = 0;
};
Canonical CanonicalOf(const Position& p);

class Book {
 public:
  // p or any of its seven images finds the same entry; the entry's leafMove is given back in
  // p's own orientation.
  std::optional<Entry> Find(const Position& p) const;
  // Stored once for all eight images, replacing what was there. Throws std::invalid_argument
  // for what a file may not hold: p without a legal move, a leafMove that is not legal in p
  // (nor kPass), a value outside -64..64 or a depth outside 0..60.
  void Put(const Position& p, const Entry& e);
  // Every move of p the book values, best first (ties by square): each legal move whose child
  // is in the book (its value from the child's) and the leaf move, with the moves whose
  // children are images of the leaf move's child, at leafValue. Empty when p is not in the
  // book.
  std::vector<BookMove> Moves(const Position& p) const;
  std::size_t size() const;
  // Every entry, in the orientation it is stored in, in the file's order.
  void ForEach(const std::function<void(const Position&, const Entry&)>& visit) const;

 private:
  friend std::string Serialize(const Book& book);
  friend std::optional<Book> Parse(std::string_view bytes, std::string* error);
  std::size_t LowerBound(const Position& key) const;
  // The entries as the file holds them, sorted by key: what Find searches.
  std::string records_;
};

std::string Serialize(const Book& book);
// Refuses, with the reason in *error, anything that is not a whole, undamaged book file.
std::optional<Book> Parse(std::string_view bytes, std::string* error = nullptr);
std::optional<Book> LoadFile(const std::string& path, std::string* error = nullptr);
// The book built into the program (data/book.vtlb), parsed on the first call. A damaged or
// absent book gives one line on standard error, once, and nullptr ever after.
const Book* Builtin();
// What Builtin() makes of the embedded bytes: the book, or nullopt and one line on `log`
// naming what is wrong (or that there is no book) and that the computer plays on without it.
std::optional<Book> ReadOrWarn(std::string_view bytes, std::ostream& log);

// The move to play from `moves` (as Moves gives them): one drawn with `below(n)` (0..n-1)
// among the moves whose value is within `margin` discs of the best; margin 0 is the best move
// (the lowest square among equals). kPass when `moves` is empty.
int Pick(const std::vector<BookMove>& moves, int margin, const std::function<int(int)>& below);

// The book's best line from p: its best move at each step while it holds the position reached,
// a forced pass in it as kPass. Empty when p is not in the book.
std::vector<int> Line(const Book& book, const Position& p);

// `plies` placements from the standard start, each drawn with `below` among the book moves
// that lead to a book position and are worth at most `within` discs either way; no passes.
// Empty when the book has no such line.
std::vector<int> BalancedOpening(const Book& book, int plies, int within,
                                 const std::function<int(int)>& below);

}  // namespace vtl::ai::book
