// The book's builder (tools/book) on books small enough to build in a test: shallow searches,
// few plies.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include "ai/book.h"
#include "builder.h"

namespace vtl {
namespace {

using ai::Position;
using ai::book::Book;

constexpr bookbuild::Options kSmall = {.depth = 3, .width = 2, .plies = 5};

int Ply(const Position& p) {
  return std::popcount(p.own | p.opp) - 4;
}

Book Build(Book start, int maxSteps = 1 << 20) {
  bookbuild::Builder builder(std::move(start), kSmall, 4);
  for (int i = 0; i < maxSteps; ++i)
    if (builder.Step(nullptr).kind == bookbuild::StepReport::kDone) break;
  return builder.book();
}

// Every entry is the negamax of its children in the book and its leaf move, and its leaf
// move is the best move outside the book, missing only when every move is in it.
void ExpectNegamax(const Book& book) {
  book.ForEach([&](const Position& p, const ai::book::Entry& e) {
    const auto moves = book.Moves(p);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().value, e.value) << std::hex << p.own << " " << p.opp;
    bool outside = false;
    for (std::uint64_t m = ai::LegalMoves(p); m; m &= m - 1) {
      const auto next = ai::book::After(p, std::countr_zero(m));
      outside |= next.over || !book.Find(next.position);
    }
    EXPECT_EQ(e.leafMove != ai::kPass, outside);
    if (e.leafMove != ai::kPass) {
      const auto leaf = ai::book::After(p, e.leafMove);
      EXPECT_TRUE(leaf.over || !book.Find(leaf.position));
    }
  });
}

// Every line from the start that loses at most the width in all, up to the plies, is in the
// book: no move that such a line may take is left outside.
void ExpectGrown(const Book& book) {
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Position, int>> layer;
  layer[{0, 0}] = {ai::OpeningPosition(), 0};
  int deepest = 0;
  while (!layer.empty()) {
    decltype(layer) next;
    for (const auto& [key, reached] : layer) {
      const auto& [p, loss] = reached;
      const auto e = book.Find(p);
      ASSERT_TRUE(e) << Ply(p);
      deepest = std::max(deepest, Ply(p));
      if (Ply(p) >= kSmall.plies) continue;
      for (const ai::book::BookMove& m : book.Moves(p)) {
        const int lineLoss = loss + e->value - m.value;
        if (lineLoss > kSmall.width) continue;
        const auto after = ai::book::After(p, m.move);
        EXPECT_TRUE(m.inBook || after.over) << Ply(p) << " " << m.move;
        if (!m.inBook) continue;
        const Position k = ai::book::CanonicalOf(after.position).key;
        auto [it, added] = next.try_emplace({k.own, k.opp}, after.position, lineLoss);
        if (!added) it->second.second = std::min(it->second.second, lineLoss);
      }
    }
    layer = std::move(next);
  }
  EXPECT_EQ(deepest, kSmall.plies);
}

TEST(BookBuilder, GrowsEveryNearLineWithNegamaxValuesAndTheSameBookEachTime) {
  const Book book = Build({});
  ExpectNegamax(book);
  ExpectGrown(book);
  const std::string bytes = ai::book::Serialize(book);
  EXPECT_EQ(ai::book::Serialize(Build({})), bytes);  // one thread: deterministic
  const auto back = ai::book::Parse(bytes);
  ASSERT_TRUE(back);
  ExpectNegamax(*back);
}

TEST(BookBuilder, ResumesFromAPartBookAndStopsWithoutChangingIt) {
  const Book part = Build({}, 12);
  ASSERT_GT(part.size(), 3u);
  const std::string partBytes = ai::book::Serialize(part);

  std::atomic<bool> stop{true};
  bookbuild::Builder stopped(*ai::book::Parse(partBytes), kSmall, 4);
  EXPECT_EQ(stopped.Step(&stop).kind, bookbuild::StepReport::kStopped);
  EXPECT_EQ(ai::book::Serialize(stopped.book()), partBytes);

  const Book resumed = Build(*ai::book::Parse(partBytes));
  EXPECT_GT(resumed.size(), part.size());
  ExpectNegamax(resumed);
  ExpectGrown(resumed);
}

}  // namespace
}  // namespace vtl
