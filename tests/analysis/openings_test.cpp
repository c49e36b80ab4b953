// The named openings: every line a legal game from the start, each once, and the longest line a
// game follows named in whichever orientation of the start it was played.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/openings.h"
#include "rules/notation.h"
#include "rules/rules.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Reads two characters at a time and steps by three to jump the separator: "f5 d6" is read at 0
// and 3. An empty transcript gives no squares. A bad square fails the test but is stored as 0, so
// the list keeps its length and the caller goes on.
std::vector<int> Squares(std::string_view transcript) {
  std::vector<int> squares;
  for (std::size_t at = 0; at + 1 < transcript.size(); at += 3) {
    const auto square = ai::ParseSquare(transcript.substr(at, 2));
    if (!square) ADD_FAILURE() << "bad square in " << transcript;
    squares.push_back(square.value_or(0));
  }
  return squares;
}

// The squares replayed from the start: how many could be played, and whether a side passed.
struct Played {
  // Less than the number of squares given when the replay stops early at a move that cannot be
  // played.
  std::size_t count;
  bool passed;
};
// Black starts, so without a pass Black has the even indices and White the odd ones. A move whose
// colour breaks that pattern shows that a side passed before it: Black at index 3, for example.
Played Play(const std::vector<int>& squares) {
  const ai::Replayed r = ai::Replay(ai::OpeningPosition(), true, squares);
  bool passed = false;
  for (std::size_t i = 0; i < r.moves.size(); ++i) passed |= r.moves[i].black != (i % 2 == 0);
  return {r.moves.size(), passed};
}

TEST(Openings, EveryLineIsALegalGameFromTheStartNamedOnce) {
  std::set<std::vector<int>> lines;
  std::set<std::string_view> english, japanese;
  for (std::size_t i = 0; i < ai::Openings().size(); ++i) {
    const ai::Opening& o = ai::Openings()[i];
    SCOPED_TRACE(o.moves);
    const std::vector<int>& squares = ai::OpeningSquares(i);
    // The squares the catalogue hands out must be the ones its own transcript spells.
    EXPECT_EQ(squares, Squares(o.moves));
    ASSERT_GE(squares.size(), 2u);
    // Lines are kept in one orientation, the one that begins with f5. Games that begin with e6, d3
    // or c4 are covered by the last test.
    EXPECT_EQ(squares.front(), *ai::ParseSquare("f5"));
    const Played played = Play(squares);
    EXPECT_EQ(played.count, squares.size()) << "stops at move " << played.count + 1;
    EXPECT_FALSE(played.passed);
    // insert reports false in second when the same list of squares is already there.
    EXPECT_TRUE(lines.insert(squares).second) << "the line is named twice";
    EXPECT_FALSE(o.english.empty());
    EXPECT_TRUE(english.insert(o.english).second) << o.english << " names two lines";
    // Several lines may lack a Japanese name, and their empty strings would count as duplicates of
    // each other, so they are left out of the set.
    if (!o.japanese.empty()) {
      EXPECT_TRUE(japanese.insert(o.japanese).second) << o.japanese << " names two lines";
    }
  }
}

TEST(Openings, TheJapaneseNameOrTheEnglishOneWithoutIt) {
  // Looks the line up by name, so the test does not depend on the order of the catalogue. An
  // unknown name is a failure, and index 0 is returned just to let the test carry on.
  const auto index = [](std::string_view english) -> std::size_t {
    for (std::size_t i = 0; i < ai::Openings().size(); ++i)
      if (ai::Openings()[i].english == english) return i;
    ADD_FAILURE() << english << " is not in the catalogue";
    return 0;
  };
  // The flag asks for the English name. Without it the Japanese one is given, or the English one
  // where the line has none, as with Rose-v-Toth below.
  EXPECT_EQ(ai::OpeningName(index("Tiger"), false), "虎");
  EXPECT_EQ(ai::OpeningName(index("Tiger"), true), "Tiger");
  EXPECT_EQ(ai::OpeningName(index("Rose-v-Toth"), false), "Rose-v-Toth");
  EXPECT_EQ(ai::OpeningName(index("Rose-v-Toth"), true), "Rose-v-Toth");
}

// Games written out as played in each orientation of the start (first moves f5, e6, d3, c4).
TEST(Openings, TheLongestLineFollowedInAnyOrientation) {
  // The cases sit on both sides of a line's end. Mainline Tiger has 18 moves: games of 20 moves
  // that go on from it, and one of exactly 18, get its name, while one that stops after 17 falls
  // back to the shorter Ishii. Leaving the line at move 15 gives Ishii as well, as the first 14
  // moves still follow it.
  const struct {
    const char* what;
    const char* game;
    const char* name;  // English; nullptr for none
  } cases[] = {
      {"Mainline Tiger and on, f5", "f5 d6 c3 d3 c4 f4 c5 b4 b5 c6 f3 e6 e3 g6 f6 g5 d7 g3 e7 f7",
       "Mainline Tiger"},
      {"Mainline Tiger and on, e6", "e6 f4 c3 c4 d3 d6 e3 d2 e2 f3 c6 f5 c5 f7 f6 e7 g4 c7 g5 g6",
       "Mainline Tiger"},
      {"Mainline Tiger and on, d3", "d3 c5 f6 f5 e6 e3 d6 e7 d7 c6 f3 c4 f4 c2 c3 d2 b5 f2 b4 b3",
       "Mainline Tiger"},
      {"Mainline Tiger and on, c4", "c4 e3 f6 e6 f5 c5 f4 g5 g4 f3 c6 d3 d6 b3 c3 b4 e2 b6 d2 c2",
       "Mainline Tiger"},
      {"Mainline Tiger to its last move, c4",
       "c4 e3 f6 e6 f5 c5 f4 g5 g4 f3 c6 d3 d6 b3 c3 b4 e2 b6", "Mainline Tiger"},
      {"Mainline Tiger left at move 15, e6", "e6 f4 c3 c4 d3 d6 e3 d2 e2 f3 c6 f5 c5 f7 e7",
       "Ishii"},
      {"Mainline Tiger one move short, f5", "f5 d6 c3 d3 c4 f4 c5 b4 b5 c6 f3 e6 e3 g6 f6 g5 d7",
       "Ishii"},
      {"Rose and on, c4", "c4 e3 f4 c5 d6 f3 e6 c3 d3 e2 b3", "Rose"},
      {"Tanida Buffalo left at its last move, d3", "d3 c3 c4 e3 f6 c5 f3 e6 d6 f7", "Buffalo"},
      {"Mouse and on, e6", "e6 d6 c5 f6 c4", "Mouse"},
      {"into Tiger, c4", "c4 e3 f6 e6", "Perpendicular Opening"},
      {"the diagonal reply, d3", "d3 c3", "Diagonal Opening"},
      {"one move", "f5", nullptr},
      {"no move", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int> game = Squares(c.game);
    // A mistake in a transcript above would otherwise show up as a wrong or missing name and be
    // blamed on the lookup.
    ASSERT_EQ(Play(game).count, game.size()) << "the game itself is legal";
    const std::optional<std::size_t> named = ai::NameOpening(game);
    if (!c.name) {
      // The message reads the optional, which is fine because gtest builds it only when the check
      // fails, and then a name is present.
      EXPECT_FALSE(named) << ai::Openings()[*named].english;
      continue;
    }
    ASSERT_TRUE(named);
    EXPECT_EQ(ai::Openings()[*named].english, c.name);
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
