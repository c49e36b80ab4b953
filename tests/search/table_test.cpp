// The transposition table's choice of the entry to give up when a bucket is full.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "search/table.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using u64 = std::uint64_t;

u64 Mix(u64 x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

struct Replacement {
  const char* name;
  ai::Kind keptKind;  // one entry stored first ...
  int keptDepth;
  ai::Kind floodKind;  // ... then many others, enough to fill its bucket several times over
  int floodDepth;
  bool survives;
  friend void PrintTo(const Replacement& c, std::ostream* os) { *os << c.name; }
};

// An exact entry's depth counts empties, a middle-game one's plies: the two never compare.
// Exact entries, which cost a whole solve, stay before middle-game ones whatever the depths;
// among entries of one kind the deeper stays.
class SearchTableReplacement : public testing::TestWithParam<Replacement> {};

TEST_P(SearchTableReplacement, KeepsTheCostlierEntry) {
  const Replacement& c = GetParam();
  ai::Table table(1);  // 1 MB: 16384 buckets
  const u64 own = Mix(0), opp = Mix(1) & ~own;
  table.Store(own, opp, c.keptKind, c.keptDepth, -8, 8, 19);
  for (u64 i = 2; i < 2 + 16 * 32768; ++i) {
    const u64 o = Mix(2 * i);
    table.Store(o, Mix(2 * i + 1) & ~o, c.floodKind, c.floodDepth, 0, 0, 0);
  }
  const ai::Entry* e = table.Probe(own, opp);
  EXPECT_EQ(e != nullptr, c.survives);
  if (e && c.survives) {
    EXPECT_EQ(e->kind, c.keptKind);
    EXPECT_EQ(e->depth, c.keptDepth);
    EXPECT_EQ(e->move, 19);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTableReplacement,
    testing::Values(
        Replacement{"ShallowExactOverDeepMidgame", ai::kExact, 10, ai::kMidgame, 40, true},
        Replacement{"DeepMidgameUnderShallowExact", ai::kMidgame, 40, ai::kExact, 10, false},
        Replacement{"DeeperMidgame", ai::kMidgame, 30, ai::kMidgame, 10, true},
        Replacement{"ShallowerMidgame", ai::kMidgame, 10, ai::kMidgame, 30, false},
        Replacement{"DeeperExact", ai::kExact, 20, ai::kExact, 10, true},
        Replacement{"ShallowerExact", ai::kExact, 10, ai::kExact, 20, false}),
    [](const testing::TestParamInfo<Replacement>& info) { return info.param.name; });

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
