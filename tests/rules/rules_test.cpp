// The one replay of a list of squares that the review, the transcripts and the kept game share:
// forced passes made where they fall, and the first square that cannot be played named.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "rules/notation.h"
#include "rules/rules.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using ai::ReplayFault;

std::vector<int> Squares(std::string_view transcript) {
  std::vector<int> squares;
  for (std::size_t i = 0; i + 1 < transcript.size(); i += 2)
    squares.push_back(*ai::ParseSquare(transcript.substr(i, 2)));
  return squares;
}

struct ReplayCase {
  const char* what;
  std::vector<int> squares;
  const char* players;  // of the squares played, 'B' or 'W'
  ReplayFault fault;
  bool blackAtEnd;
};

// Black must pass before White's b4; the wipeout ends at move 9 with no white disc left.
const std::string kPassGame = "d3c3f5d2d1e1b3c1b4";
const std::string kWipeout = "e6f6c4c5c6d6g6e3e2";

TEST(RulesReplay, PassesAreMadeAndTheFirstSquareThatCannotBePlayedStopsIt) {
  const auto with = [](std::string transcript, std::vector<int> more) {
    std::vector<int> squares = Squares(transcript);
    squares.insert(squares.end(), more.begin(), more.end());
    return squares;
  };
  const ReplayCase cases[] = {
      {"no square", {}, "", ReplayFault::kNone, true},
      {"forced pass in the middle", Squares(kPassGame + "b5f6"), "BWBWBWBWWBW", ReplayFault::kNone,
       true},
      {"forced pass as the last move", Squares(kPassGame), "BWBWBWBWW", ReplayFault::kNone, true},
      {"a square after the game's end", Squares(kWipeout + "a1"), "BWBWBWBWB",
       ReplayFault::kAfterEnd, false},
      {"an occupied square after the game's end", Squares(kWipeout + "e6"), "BWBWBWBWB",
       ReplayFault::kOccupied, false},
      {"an illegal square", Squares("f5a1"), "B", ReplayFault::kIllegal, false},
      {"an occupied square", Squares("f5d6f5"), "BW", ReplayFault::kOccupied, true},
      // Out of range is judged after the pass, so that the side it names is the one to move.
      {"an out-of-range square after a pass", with(kPassGame.substr(0, 16), {64}), "BWBWBWBW",
       ReplayFault::kOffBoard, false},
      {"a negative square", with("f5", {-5}), "B", ReplayFault::kOffBoard, false},
      {"a pass given as a square", {ai::kPass}, "", ReplayFault::kOffBoard, true},
  };
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ai::Replayed r = ai::Replay(ai::OpeningPosition(), true, c.squares);
    std::string players;
    for (const ai::ReplayedMove& m : r.moves) players += m.black ? 'B' : 'W';
    EXPECT_EQ(players, c.players);
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_EQ(r.black, c.blackAtEnd);
    // Each square was legal where it was played, and led to the next one's position or its
    // forced pass.
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
      const ai::Position after = ai::Play(r.moves[i].before, c.squares[i]);
      EXPECT_NE(ai::Flips(r.moves[i].before, c.squares[i]), 0u) << i;
      const ai::Position next = i + 1 < r.moves.size() ? r.moves[i + 1].before : r.end;
      const bool nextBlack = i + 1 < r.moves.size() ? r.moves[i + 1].black : r.black;
      if (nextBlack != r.moves[i].black)
        EXPECT_EQ(next, after) << i;
      else
        EXPECT_EQ(next, ai::Play(after, ai::kPass)) << i;
    }
  }
  // The last placement's position, as it stands when nothing failed: no pass after it.
  const ai::Replayed wipeout = ai::Replay(ai::OpeningPosition(), true, Squares(kWipeout));
  EXPECT_EQ(wipeout.fault, ReplayFault::kNone);
  EXPECT_TRUE(ai::GameOver(wipeout.end));
  EXPECT_EQ(wipeout.end.own, 0u) << "White, to move, has no disc";
  EXPECT_FALSE(wipeout.black);
}

TEST(RulesReplay, StartsFromAnyPositionWithEitherSideToMove) {
  const ai::Position afterF5 = ai::Play(ai::OpeningPosition(), *ai::ParseSquare("f5"));
  const ai::Replayed r = ai::Replay(afterF5, false, Squares("d6c3"));
  ASSERT_EQ(r.moves.size(), 2u);
  EXPECT_EQ(r.moves[0].before, afterF5);
  EXPECT_FALSE(r.moves[0].black);
  EXPECT_TRUE(r.moves[1].black);
  EXPECT_EQ(r.end, ai::Replay(ai::OpeningPosition(), true, Squares("f5d6c3")).end);
  EXPECT_FALSE(r.black);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
