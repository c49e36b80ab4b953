// The opening book's entries: lookup under the board's symmetries, the moves it values and
// the choice among them.
#include "search/book.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <stdexcept>

#include "rules/symmetry.h"
#include "search/book_record.h"

namespace vtl::ai::book {

Next After(const Position& p, int move) {
  Next n{Play(p, move)};
  if (LegalMoves(n.position)) return n;
  // The opponent cannot move, so passing returns the view to the mover; if the mover has no
  // placement either, the game is over.
  const Position back = Play(n.position, kPass);
  if (LegalMoves(back)) return {back, true, false};
  n.over = true;
  return n;
}

Canonical CanonicalOf(const Position& p) {
  Canonical c{p, 0};
  for (int t = 1; t < sym::kCount; ++t) {
    const Position image{sym::Apply(t, p.own), sym::Apply(t, p.opp)};
    // The strict comparison keeps the lowest symmetry when a symmetric position has several equal
    // smallest images.
    if (record::Less(image, c.key)) c = {image, t};
  }
  return c;
}

// Finds the first record whose key is not less than `key`. The result may equal the record count,
// so callers check it before reading.
std::size_t Book::LowerBound(const Position& key) const {
  std::size_t lo = 0, hi = records_.size() / record::kSize;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (record::Less(record::Key(records_.data() + mid * record::kSize), key))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

std::optional<Entry> Book::Find(const Position& p) const {
  const Canonical c = CanonicalOf(p);
  const std::size_t i = LowerBound(c.key);
  if (i * record::kSize >= records_.size()) return std::nullopt;
  const char* at = records_.data() + i * record::kSize;
  if (record::Key(at) != c.key) return std::nullopt;
  Entry e = record::Read(at);
  // The stored move is in the key's orientation. Under symmetry 5, b1 (1) is stored as h2 (15),
  // and the inverse brings 15 back to 1.
  e.leafMove = sym::InverseSquare(c.symmetry, e.leafMove);
  return e;
}

void Book::Put(const Position& p, const Entry& e) {
  const std::uint64_t moves = LegalMoves(p);
  if (!moves) throw std::invalid_argument("a position without a legal move");
  // The range is tested before the shift. All checks come before records_ is touched, so a refused
  // entry leaves the book as it was.
  if (e.leafMove != kPass && (e.leafMove < 0 || e.leafMove > 63 || !(moves >> e.leafMove & 1)))
    throw std::invalid_argument("a leaf move that is not legal");
  if (std::abs(e.value) > kMaxValue || std::abs(e.leafValue) > kMaxValue)
    throw std::invalid_argument("a value outside -64..64");
  if (e.depth < 0 || e.depth > kMaxDepth) throw std::invalid_argument("a depth outside 0..60");
  const Canonical c = CanonicalOf(p);
  Entry stored = e;
  stored.leafMove = sym::Square(c.symmetry, e.leafMove);
  const std::size_t i = LowerBound(c.key);
  const std::size_t at = i * record::kSize;
  // A new key gets a blank record opened at its sorted place, which keeps the binary search valid;
  // a known key is overwritten.
  if (at >= records_.size() || record::Key(records_.data() + at) != c.key)
    records_.insert(at, record::kSize, '\0');
  record::Write(records_.data() + at, c.key, stored);
}

std::vector<BookMove> Book::Moves(const Position& p) const {
  std::vector<BookMove> out;
  const std::optional<Entry> here = Find(p);
  if (!here) return out;
  const bool leaf = here->leafMove != kPass;
  // Comparing canonical keys lets moves that are mirror images of the leaf move share its value,
  // as Black's four opening moves do.
  const Position leafKey = leaf ? CanonicalOf(Play(p, here->leafMove)).key : Position{};
  for (std::uint64_t moves = LegalMoves(p); moves; moves &= moves - 1) {
    const int move = std::countr_zero(moves);
    const Next next = After(p, move);
    const std::optional<Entry> child = next.over ? std::nullopt : Find(next.position);
    // The child's value is for its side to move: 6 there is -6 here, but stays 6 when a forced
    // pass gives the mover the turn again.
    if (child)
      out.push_back({move, next.passed ? child->value : -child->value, true});
    else if (leaf && CanonicalOf(Play(p, move)).key == leafKey)
      out.push_back({move, here->leafValue, false});
  }
  // Moves were collected in rising square order, so a stable sort leaves equal values ordered by
  // square.
  std::stable_sort(out.begin(), out.end(),
                   [](const BookMove& a, const BookMove& b) { return a.value > b.value; });
  return out;
}

std::size_t Book::size() const {
  return records_.size() / record::kSize;
}

void Book::ForEach(const std::function<void(const Position&, const Entry&)>& visit) const {
  for (std::size_t at = 0; at < records_.size(); at += record::kSize)
    visit(record::Key(records_.data() + at), record::Read(records_.data() + at));
}

int Pick(const std::vector<BookMove>& moves, int margin, const std::function<int(int)>& below) {
  if (moves.empty()) return kPass;
  int best = moves.front().value;
  for (const BookMove& m : moves) best = std::max(best, m.value);
  // Values 4, 3 and 1 with margin 1 give a floor of 3, so the first two are drawn from. A negative
  // margin counts as 0.
  const int floor = best - std::max(margin, 0);
  std::vector<int> near;
  for (const BookMove& m : moves)
    if (m.value >= floor) near.push_back(m.move);
  // `below` is not called when there is nothing to draw.
  if (margin <= 0 || near.size() == 1) return *std::min_element(near.begin(), near.end());
  const int n = static_cast<int>(near.size());
  // The clamp keeps the index inside `near` whatever `below` returns.
  return near[std::clamp(below(n), 0, n - 1)];
}

}  // namespace vtl::ai::book
