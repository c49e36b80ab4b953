// The book's builder (tools/book) on books small enough to build in a test: shallow searches,
// few plies.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <random>
#include <set>
#include <string>

#include "builder.h"
#include "search/book.h"
#include "support/search_support.h"

namespace vtl {
namespace VTL_TEST_FILE {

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

// The exact final disc difference for p's side to move, passes and ended games included.
int Exact(ai::Searcher& searcher, const Position& p) {
  if (ai::LegalMoves(p)) return searcher.Solve(p).score;
  const Position back = ai::Play(p, ai::kPass);
  if (ai::LegalMoves(back)) return -searcher.Solve(back).score;
  const int diff = std::popcount(p.own) - std::popcount(p.opp);
  const int empties = 64 - std::popcount(p.own | p.opp);
  return diff > 0 ? diff + empties : diff < 0 ? diff - empties : 0;
}

// A game played out from q that searches one move and then solves ends at the exact value,
// for q's side, of one of the moves open to the first side that can move: the signs of passes
// and of the solver's answer are the fault to catch.
TEST(BookBuilder, PlayOutEndsAtTheSolvedValueOfTheMovePlayed) {
  std::mt19937 rng(5);
  std::vector<Position> cases;
  while (cases.size() < 10) {
    const auto line = test::RandomGame(rng, 12);
    cases.push_back(line.back().position);
  }
  // Positions whose side to move must pass, and ones where the move made forces a pass.
  for (int found = 0; found < 2;)
    for (const auto& r : test::RandomGame(rng))
      if (64 - std::popcount(r.position.own | r.position.opp) >= 8 && found < 2 &&
          !ai::LegalMoves(r.position) && !ai::GameOver(r.position))
        cases.push_back(r.position), ++found;
  ai::Searcher searcher(4);
  for (const Position& q : cases) {
    const int empties = 64 - std::popcount(q.own | q.opp);
    EXPECT_EQ(bookbuild::PlayOut(searcher, q, 4, 60, nullptr), Exact(searcher, q));

    const bool passes = !ai::LegalMoves(q);
    const Position mover = passes ? ai::Play(q, ai::kPass) : q;
    std::set<int> open;
    for (std::uint64_t m = ai::LegalMoves(mover); m; m &= m - 1) {
      const int v = -Exact(searcher, ai::Play(mover, std::countr_zero(m)));
      open.insert(passes ? -v : v);
    }
    const auto played = bookbuild::PlayOut(searcher, q, 4, empties - 1, nullptr);
    ASSERT_TRUE(played);
    EXPECT_TRUE(open.count(*played)) << *played << " at " << empties << " empties";
  }
}

// Valuing every leaf by played-out games keeps the book a negamax, changes values, gives the
// same book on one thread or two, and a stop leaves the book as it was.
TEST(BookBuilder, RevaluesLeavesByPlayedOutGames) {
  const Book searched = Build({});
  const std::string before = ai::book::Serialize(searched);
  bookbuild::Options playout = kSmall;
  playout.leafValue = bookbuild::LeafValue::kPlayout;
  playout.playoutDepth = 2;
  playout.playoutExact = 12;

  std::atomic<bool> stop{true};
  bookbuild::Builder stopped(searched, playout, 4);
  EXPECT_FALSE(stopped.RevalueLeaves(2, &stop, nullptr));
  EXPECT_EQ(ai::book::Serialize(stopped.book()), before);

  std::string bytes[2];
  for (int threads : {1, 2}) {
    bookbuild::Builder builder(searched, playout, 4);
    int told = 0;
    ASSERT_TRUE(
        builder.RevalueLeaves(threads, nullptr, [&](const Position&, int, int) { ++told; }));
    int leaves = 0;
    builder.book().ForEach(
        [&](const Position&, const ai::book::Entry& e) { leaves += e.leafMove != ai::kPass; });
    EXPECT_EQ(told, leaves);
    ExpectNegamax(builder.book());
    bytes[threads - 1] = ai::book::Serialize(builder.book());
  }
  EXPECT_EQ(bytes[0], bytes[1]);
  EXPECT_NE(bytes[0], before);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl
