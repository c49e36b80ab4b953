// The opening book: lookup under the board's symmetries, the moves it values, the choice among
// them and its file with every refusal of a damaged one.
#include "search/book.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rules/symmetry.h"
#include "support/search_support.h"

namespace vtl {
namespace VTL_TEST_FILE {

using ai::Position;
using ai::book::Book;
using ai::book::BookMove;
using ai::book::Entry;

Position Image(int t, const Position& p) {
  return {ai::sym::Apply(t, p.own), ai::sym::Apply(t, p.opp)};
}

// A position with no symmetry of its own: its eight images are eight positions.
Position Asymmetric() {
  std::mt19937 rng(7);
  for (;;) {
    const auto line = test::RandomGame(rng, 50);
    const Position p = line.back().position;
    std::set<std::pair<std::uint64_t, std::uint64_t>> images;
    for (int t = 0; t < ai::sym::kCount; ++t) images.insert({Image(t, p).own, Image(t, p).opp});
    if (images.size() == 8 && ai::LegalMoves(p)) return p;
  }
}

int FirstMove(const Position& p) {
  return std::countr_zero(ai::LegalMoves(p));
}

TEST(BookSymmetry, SquaresAndBitboardsMoveAlike) {
  std::set<std::uint64_t> images;
  for (int t = 0; t < ai::sym::kCount; ++t) {
    for (int sq = 0; sq < 64; ++sq) {
      const int to = ai::sym::Square(t, sq);
      EXPECT_EQ(ai::sym::Apply(t, std::uint64_t{1} << sq), std::uint64_t{1} << to) << t << sq;
      EXPECT_EQ(ai::sym::InverseSquare(t, to), sq) << t << sq;
    }
    images.insert(ai::sym::Apply(t, 0x0000000000000107ULL));  // a1 b1 c1 a2: no symmetry
  }
  EXPECT_EQ(images.size(), 8u);
}

TEST(BookSymmetry, EveryImageFindsTheOneEntryWithItsOwnLeafMove) {
  for (const Position& p : {Asymmetric(), ai::OpeningPosition()}) {
    Book book;
    // The highest legal move, so that a wrong mapping cannot land on the first by chance.
    const int leaf = 63 - std::countl_zero(ai::LegalMoves(p));
    const Entry e{3, 12, leaf, -2};
    book.Put(Image(5, p), {3, 12, ai::sym::Square(5, leaf), -2});
    for (int t = 0; t < ai::sym::kCount; ++t) {
      const Position image = Image(t, p);
      const auto found = book.Find(image);
      ASSERT_TRUE(found) << t;
      EXPECT_EQ(found->value, e.value);
      EXPECT_EQ(found->depth, e.depth);
      EXPECT_EQ(found->leafValue, e.leafValue);
      // The same move seen in the image: legal there, leading to the image of p's child (any
      // of them when p is symmetric).
      ASSERT_TRUE(ai::LegalMoves(image) >> found->leafMove & 1) << t;
      EXPECT_EQ(ai::book::CanonicalOf(ai::Play(image, found->leafMove)).key,
                ai::book::CanonicalOf(ai::Play(p, leaf)).key)
          << t;
      book.Put(image, *found);  // replaces, never adds
    }
    EXPECT_EQ(book.size(), 1u);
    const auto again = book.Find(p);
    ASSERT_TRUE(again);
    EXPECT_EQ(ai::book::CanonicalOf(ai::Play(p, again->leafMove)).key,
              ai::book::CanonicalOf(ai::Play(p, leaf)).key);
  }
}

TEST(BookPut, RefusesWhatAFileMayNotHold) {
  const Position p = ai::OpeningPosition();
  const Position noMove{0x1, 0x0};  // one disc: nobody can move
  struct Case {
    const char* what;
    Position p;
    Entry e;
  };
  const Case cases[] = {
      {"no legal move", noMove, {0, 1, ai::kPass, 0}},
      {"occupied leaf", p, {0, 1, 27, 0}},
      {"off-board leaf", p, {0, 1, 64, 0}},
      {"value", p, {65, 1, ai::kPass, 0}},
      {"leaf value", p, {0, 1, 19, -65}},
      {"depth", p, {0, 61, ai::kPass, 0}},
  };
  for (const Case& c : cases) {
    Book book;
    EXPECT_THROW(book.Put(c.p, c.e), std::invalid_argument) << c.what;
    EXPECT_EQ(book.size(), 0u) << c.what;
  }
}

// A move after which the other side must pass, found in random games.
struct PassingMove {
  Position p;
  int move;
};
PassingMove FindPassingMove() {
  std::mt19937 rng(11);
  for (;;)
    for (const auto& r : test::RandomGame(rng))
      for (std::uint64_t m = ai::LegalMoves(r.position); m; m &= m - 1) {
        const int move = std::countr_zero(m);
        const auto next = ai::book::After(r.position, move);
        if (next.passed) return {r.position, move};
      }
}

TEST(BookMoves, ValuesChildrenLeafAndItsImagesBestFirst) {
  // The start's four moves lead to images of one position: the leaf d3 values them all.
  const Position root = ai::OpeningPosition();
  Book book;
  EXPECT_TRUE(book.Moves(root).empty());
  book.Put(root, {0, 10, 19, 0});
  const std::vector<BookMove> opening = {
      {19, 0, false}, {26, 0, false}, {37, 0, false}, {44, 0, false}};
  EXPECT_EQ(book.Moves(root), opening);

  // After f5, White's d6 (43), f4 (29) and f6 (45) are three different openings: f6 in the
  // book at +2 for Black to move there, the leaf d6 at -1 for White, f4 not valued.
  const Position afterF5 = ai::Play(root, 37);
  book.Put(afterF5, {-1, 10, 43, -1});
  book.Put(ai::Play(afterF5, 45), {2, 10, FirstMove(ai::Play(afterF5, 45)), 2});
  const std::vector<BookMove> expected = {{43, -1, false}, {45, -2, true}};
  EXPECT_EQ(book.Moves(afterF5), expected);

  // A child reached through the other side's pass keeps its sign: the mover moves again.
  const PassingMove pm = FindPassingMove();
  Book passing;
  const auto next = ai::book::After(pm.p, pm.move);
  passing.Put(pm.p, {5, 10, ai::kPass, 0});
  passing.Put(next.position, {5, 10, ai::kPass, 0});
  const std::vector<BookMove> viaPass = passing.Moves(pm.p);
  ASSERT_EQ(viaPass.size(), 1u);
  EXPECT_EQ(viaPass.front(), (BookMove{pm.move, 5, true}));
}

TEST(BookPick, StaysWithinTheMarginAndCanDrawEachMoveThere) {
  const std::vector<BookMove> moves = {
      {20, 4, true}, {44, 4, false}, {19, 2, true}, {37, -3, true}};
  const auto never = [](int) -> int {
    ADD_FAILURE() << "no draw is needed";
    return 0;
  };
  EXPECT_EQ(ai::book::Pick({}, 3, never), ai::kPass);
  EXPECT_EQ(ai::book::Pick(moves, 0, never), 20);
  // The lowest square among equals even when a higher one comes first.
  EXPECT_EQ(ai::book::Pick({{44, 4, false}, {20, 4, true}}, 0, never), 20);
  struct Case {
    int margin;
    std::set<int> within;
  };
  const Case cases[] = {{1, {20, 44}}, {2, {20, 44, 19}}, {7, {20, 44, 19, 37}}};
  for (const Case& c : cases) {
    std::set<int> drawn;
    for (int i = 0; i < static_cast<int>(c.within.size()); ++i)
      drawn.insert(ai::book::Pick(moves, c.margin, [&](int n) {
        EXPECT_EQ(n, static_cast<int>(c.within.size())) << c.margin;
        return i;
      }));
    EXPECT_EQ(drawn, c.within) << c.margin;
  }
}

// The file's own checksum, so that a test can damage an entry and still pass that check.
std::uint64_t Fnv1a64(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
  return h;
}

void PutLe(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

struct Raw {
  Position key;
  int value = 0, depth = 10, leafMove = ai::kPass, leafValue = 0;
};

std::string FileOf(const std::vector<Raw>& entries, std::uint32_t count,
                   std::uint32_t version = 1) {
  std::string out = "VTLB";
  PutLe(out, version, 4);
  PutLe(out, count, 4);
  for (const Raw& r : entries) {
    PutLe(out, r.key.own, 8);
    PutLe(out, r.key.opp, 8);
    for (int b : {r.value, r.depth, r.leafMove, r.leafValue}) out.push_back(static_cast<char>(b));
  }
  PutLe(out, Fnv1a64(out), 8);
  return out;
}

std::string FileOf(const std::vector<Raw>& entries) {
  return FileOf(entries, static_cast<std::uint32_t>(entries.size()));
}

TEST(BookFile, RefusesEachDamageWithItsReason) {
  const Position a = ai::book::CanonicalOf(ai::OpeningPosition()).key;
  const Position b = ai::book::CanonicalOf(Asymmetric()).key;
  const auto [lo, hi] =
      ai::book::CanonicalOf(a).key.own < b.own ? std::pair{a, b} : std::pair{b, a};
  const Raw good{lo, 1, 10, FirstMove(lo), 1};
  const Raw other{hi, -2, 10, FirstMove(hi), -2};
  // An image of `lo` that is not the smallest.
  Position notSmallest = lo;
  for (int t = 1; t < ai::sym::kCount; ++t)
    if (Image(t, lo) != lo) notSmallest = Image(t, lo);
  const int occupied = std::countr_zero(lo.own);
  ASSERT_TRUE(ai::book::Parse(FileOf({good, other})));

  std::string badChecksum = FileOf({good});
  badChecksum[14] ^= 1;  // inside the entry
  std::string badMagic = FileOf({good});
  badMagic[0] = 'X';
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "no data"},
      {"short", "VTLB\1\0\0\0", "too short"},
      {"magic", badMagic, "magic"},
      {"version", FileOf({good}, 1, 2), "version 2"},
      {"count above the size", FileOf({good}, 2), "entry count 2"},
      {"count below the size", FileOf({good, other}, 1), "entry count 1"},
      {"cut short", FileOf({good}).substr(0, 35), "entry count"},
      {"checksum", badChecksum, "checksum"},
      {"out of order", FileOf({other, good}), "entry 1: the key is out of order"},
      {"repeated", FileOf({good, good}), "entry 1: the key is repeated"},
      {"overlap", FileOf({{{lo.own, lo.opp | lo.own}}}), "share a square"},
      {"not the smallest image", FileOf({{notSmallest}}), "smallest of its images"},
      {"no legal move", FileOf({{{0x1, 0}}}), "no legal move"},
      {"value", FileOf({{lo, 65}}), "value outside"},
      {"leaf value", FileOf({{lo, 0, 10, FirstMove(lo), -65}}), "value outside"},
      {"depth", FileOf({{lo, 0, 61}}), "depth"},
      {"leaf on a disc", FileOf({{lo, 0, 10, occupied, 0}}), "is not legal"},
      {"leaf off the board", FileOf({{lo, 0, 10, -7, 0}}), "is not legal"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ai::book::Parse(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(BookFile, RoundTripsAndFindsWhatWasPut) {
  Book book;
  std::mt19937 rng(3);
  std::vector<std::pair<Position, Entry>> put;
  for (const auto& r : test::RandomGame(rng, 30)) {
    if (!ai::LegalMoves(r.position)) continue;
    const Entry e{static_cast<int>(rng() % 129) - 64, static_cast<int>(rng() % 61),
                  FirstMove(r.position), -3};
    book.Put(r.position, e);
    put.emplace_back(r.position, e);
  }
  const std::string bytes = ai::book::Serialize(book);
  std::string error;
  const auto back = ai::book::Parse(bytes, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->size(), put.size());
  EXPECT_EQ(ai::book::Serialize(*back), bytes);
  for (const auto& [p, e] : put) EXPECT_EQ(back->Find(p), e);
  EXPECT_FALSE(back->Find(ai::Play(put.back().first, put.back().second.leafMove)));
}

TEST(BookBuiltin, ReportsAMissingOrDamagedBookOnceAndGoesOn) {
  struct Case {
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {{"", "without an opening book"}, {"VTLB", "too short"}};
  for (const Case& c : cases) {
    std::ostringstream log;
    EXPECT_FALSE(ai::book::ReadOrWarn(c.bytes, log));
    const std::string text = log.str();
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_NE(text.find("plays on without it"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
  ai::book::Builtin();
  testing::internal::CaptureStderr();
  const Book* again = ai::book::Builtin();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(again, ai::book::Builtin());
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl
