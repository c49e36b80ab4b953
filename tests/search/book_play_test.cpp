// Play, values and review from the opening book: a search answers from it within the margin,
// the move values and the review take its values and mark them, and a balanced opening keeps
// to its even lines. A small book made here shows each.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "analysis/deepen.h"
#include "analysis/openings.h"
#include "analysis/review.h"
#include "rules/notation.h"
#include "search/book.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

int Sq(const char* name) {
  return *ai::ParseSquare(name);
}

ai::Position After(std::initializer_list<const char*> moves) {
  ai::Position p = ai::OpeningPosition();
  for (const char* m : moves) p = ai::Play(p, Sq(m));
  return p;
}

// The start, whose four first moves are one entry; after f5, d6 (-1) and f6 (-3) in the book
// and the leaf move f4 (-4); after f5 d6 and f5 f6 their leaf moves.
ai::book::Book SmallBook() {
  ai::book::Book book;
  book.Put(After({"f5", "d6"}), {1, 16, Sq("c3"), 1});
  book.Put(After({"f5", "f6"}), {3, 16, Sq("e6"), 3});
  book.Put(After({"f5"}), {-1, 16, Sq("f4"), -4});
  book.Put(ai::OpeningPosition(), {1, 16, ai::kPass, 0});
  return book;
}

TEST(BookPlay, SearchAnswersFromTheBookWithinItsMarginAndSearchesOutside) {
  const ai::book::Book book = SmallBook();
  ai::Searcher searcher(1);
  ai::Limits limits;
  limits.depth = 4;
  limits.book = &book;
  struct Case {
    ai::Position p;
    int margin;
    int varied;  // placements drawn within the margin
    std::set<int> allowed;
  };
  const Case cases[] = {
      {After({"f5"}), 0, 60, {Sq("d6")}},
      {After({"f5"}), 1, 60, {Sq("d6")}},
      {After({"f5"}), 2, 60, {Sq("d6"), Sq("f6")}},
      {After({"f5"}), 3, 60, {Sq("d6"), Sq("f6"), Sq("f4")}},
      // After f5 comes the second placement.
      {After({"f5"}), 3, 2, {Sq("d6"), Sq("f6"), Sq("f4")}},
      {After({"f5"}), 3, 1, {Sq("d6")}},
      // The first move's four images are equal: margin 0 takes the first square, any other
      // draws among them.
      {ai::OpeningPosition(), 0, 60, {Sq("d3")}},
      {ai::OpeningPosition(), 1, 60, {Sq("d3"), Sq("c4"), Sq("f5"), Sq("e6")}},
      {ai::OpeningPosition(), 1, 0, {Sq("d3")}},
  };
  for (const Case& c : cases) {
    limits.bookMargin = c.margin;
    limits.bookVaried = c.varied;
    std::set<int> drawn;
    for (std::uint32_t draw = 0; draw < 16; ++draw) {
      limits.bookDraw = draw;
      const ai::Result r = searcher.Search(c.p, limits);
      EXPECT_TRUE(r.book);
      EXPECT_TRUE(c.allowed.count(r.move)) << ai::SquareName(r.move);
      EXPECT_EQ(r.nodes, 0u);
      drawn.insert(r.move);
    }
    EXPECT_EQ(drawn.size(), c.allowed.size()) << "margin " << c.margin << ", varied " << c.varied;
  }
  const ai::Result out = searcher.Search(After({"f5", "d6", "c3"}), limits);
  EXPECT_FALSE(out.book);
  EXPECT_GT(out.nodes, 0u);
}

TEST(BookPlay, MoveValuesTakeTheBooksValuesAndItsLine) {
  const ai::book::Book book = SmallBook();
  ai::Searcher searcher(1);
  std::atomic<bool> stop{false};
  std::vector<ai::RoundValues> rounds;
  ai::DeepenMoveValues(searcher, After({"f5"}), stop, 0,
                       ai::RoundReport([&](const ai::RoundValues& r) { rounds.push_back(r); }),
                       &book);
  ASSERT_FALSE(rounds.empty());
  for (const ai::RoundValues& r : rounds) {
    ASSERT_FALSE(r.values.moves.empty());
    EXPECT_EQ(r.values.moves.front(), (ai::MoveValue{Sq("d6"), -1, false, true}));
    EXPECT_EQ(r.values.line, (std::vector<int>{Sq("d6"), Sq("c3")}));
    for (const ai::MoveValue& v : r.values.moves) {
      if (v.move == Sq("f6")) {
        EXPECT_EQ(v, (ai::MoveValue{Sq("f6"), -3, false, true}));
      } else if (v.move == Sq("f4")) {
        EXPECT_EQ(v, (ai::MoveValue{Sq("f4"), -4, false, true}));
      } else if (v.move != Sq("d6")) {
        EXPECT_FALSE(v.book) << ai::SquareName(v.move);
      }
    }
  }
}

TEST(BookPlay, ReviewTakesTheBooksValuesWhileBothAreInIt) {
  const ai::book::Book book = SmallBook();
  ai::Searcher searcher(1);
  ai::Limits limits = ai::ReviewLimits();
  limits.depth = 4;
  limits.book = &book;
  const std::vector<int> game = {Sq("f5"), Sq("f6"), Sq("e6"), Sq("f4")};
  const auto review = ai::ReviewGame(searcher, game, {}, nullptr, limits);
  ASSERT_TRUE(review);
  ASSERT_EQ(review->size(), 4u);
  // f5: one of the book's equal best moves, so the best shown. f6: 2 below d6. e6: the leaf
  // after f5 f6.
  const struct {
    int best, bestValue, played;
  } expected[] = {{Sq("f5"), 1, 1}, {Sq("d6"), -1, -3}, {Sq("e6"), 3, 3}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ai::ReviewedMove& r = (*review)[static_cast<std::size_t>(i)];
    EXPECT_TRUE(r.book);
    EXPECT_FALSE(r.exact);
    EXPECT_EQ(r.best, expected[i].best);
    EXPECT_EQ(r.bestValue, expected[i].bestValue);
    EXPECT_EQ(r.played, expected[i].played);
    EXPECT_EQ(r.loss, expected[i].bestValue - expected[i].played);
  }
  // Out of the book: searched.
  EXPECT_FALSE((*review)[3].book);
  limits.book = nullptr;
  const auto searched = ai::ReviewGame(searcher, game, {}, nullptr, limits);
  ASSERT_TRUE(searched);
  for (const ai::ReviewedMove& r : *searched) EXPECT_FALSE(r.book);
}

TEST(BookPlay, BalancedOpeningsKeepToEvenBookMoves) {
  const ai::book::Book book = SmallBook();
  std::set<std::vector<int>> seen;
  for (int draw = 0; draw < 8; ++draw) {
    const std::vector<int> line =
        ai::book::BalancedOpening(book, 2, 1, [draw](int n) { return draw % n; });
    ASSERT_EQ(line.size(), 2u);
    ai::Position p = ai::OpeningPosition();
    for (const int m : line) {
      ASSERT_TRUE(ai::LegalMoves(p) >> m & 1);
      p = ai::Play(p, m);
    }
    // Only the first moves and d6's images are even; f6 and the leaf f4 never come.
    const auto entry = book.Find(p);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->value, 1);
    seen.insert(line);
  }
  EXPECT_GT(seen.size(), 1u);
  // Past the book's even positions there is no balanced line of that length.
  EXPECT_TRUE(ai::book::BalancedOpening(book, 3, 1, [](int) { return 0; }).empty());
}

// The book built into the program holds balanced lines for Game → Start from an opening.
TEST(BookPlay, TheBuiltInBookGivesRandomBalancedOpenings) {
  const ai::book::Book* book = ai::book::Builtin();
  ASSERT_NE(book, nullptr) << "data/book.vtlb is built into the program";
  for (int draw = 0; draw < 5; ++draw) {
    const std::vector<int> line = ai::RandomBalancedOpening([draw](int n) { return draw % n; });
    ASSERT_EQ(line.size(), 8u) << "draw " << draw;
    ai::Position p = ai::OpeningPosition();
    for (const int m : line) {
      int value = 99;
      for (const ai::book::BookMove& k : book->Moves(p))
        if (k.move == m) value = k.value;
      EXPECT_LE(std::abs(value), 2) << ai::SquareName(m);
      p = ai::Play(p, m);
    }
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
