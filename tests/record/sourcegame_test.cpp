#include "record/sourcegame.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "record/listggf.h"
#include "rules/notation.h"
#include "rules/rules.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// The list as a load from a file leaves it: the game's rows, from its start, with the game.
MoveList Loaded(const std::string& text) {
  std::string error;
  const auto game = ggf::ReadGame(text, &error);
  EXPECT_TRUE(game) << error;
  MoveList list;
  list.WriteHeader();
  if (!game) return list;
  ListedGame listed = ListOfGgf(*game);
  list.ReplaceGame(listed.start, listed.rows);
  list.SetSource(std::make_shared<ggf::Game>(*game));
  return list;
}

std::string Written(const MoveList& list) {
  return ggf::WriteGame(GgfToWrite(list, "Player", "Vantoli level 4", "2026.01.02_03:04:05.UTC"));
}

// The games here have no pass: Black's rows are the odd ones.
void Play(MoveList& list, std::string_view square) {
  const Move cell = ai::CellOfSquare(*ai::ParseSquare(square));
  const int row = list.Cell(0, 1).empty() ? 1 : list.RowCount();
  list.AddMove(row % 2 == 1, cell.x, cell.y);
}

constexpr std::string_view kOpeningBo =
    "BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- -------- *]";

// Written in the order WriteGame writes the tags, so that the text read and the text written
// can be compared whole.
TEST(SourceGame, AServerGameIsWrittenBackAsItWasRead) {
  const std::string games[] = {
      // Resigned before the end, with komi, ratings and clocks, each move's evaluation and time.
      "(;GM[Othello]PC[GGS/os]DT[2010.10.11_09:16:41.MDT]PB[ming]PW[ant]RE[-12.000:r]TY[8k]"
      "RB[1440.64]RW[1176.38]TI[15:00//02:00]KB[f5//0.90]KW[d6/-1.00]KM[-0.500]" +
          std::string(kOpeningBo) +
          "B[f5//0.90]W[d6/-16.47/0.24]B[c3//5.70]W[d3/-37.53/0.02]B[c4];)",
      // A set-up start where White must pass: the pass keeps its notes.
      "(;GM[Othello]PC[NBoard]DT[2024.05.01]PB[Ann]PW[Bob]RE[+64.00]TY[8r4]BO[8 *O------ "
      "-------- -------- -------- -------- -------- -------- -------- O]W[PA//0.01]B[c1/+64/2.5];)",
  };
  for (const std::string& text : games) {
    const MoveList list = Loaded(text);
    EXPECT_EQ(Written(list), text);
  }
}

// A komi game resigned after eight placements; e2 would have ended it with Black alone.
const std::string kKomiGame =
    "(;GM[Othello]PC[GGS/os]DT[2011.01.01_10:00:00.CET]PB[ann]PW[bob]RE[+20.00:r]TY[8k]KM[1.5]" +
    std::string(kOpeningBo) +
    "B[e6/1/1]W[f6/2/2]B[c4/3/3]W[c5/4/4]B[c6/5/5]W[d6/6/6]B[g6/7/7]W[e3/8/8];)";

TEST(SourceGame, OnlyWhatThePlayerChangedIsWrittenAnew) {
  const std::string head = "(;GM[Othello]PC[GGS/os]DT[2011.01.01_10:00:00.CET]PB[ann]PW[bob]";
  const std::string tags = "TY[8k]KM[1.5]" + std::string(kOpeningBo);
  const std::string six = "B[e6/1/1]W[f6/2/2]B[c4/3/3]W[c5/4/4]B[c6/5/5]W[d6/6/6]";
  {
    SCOPED_TRACE("taken back to its fifth placement: the result no longer holds");
    MoveList list = Loaded(kKomiGame);
    list.TruncateRecord(5);
    EXPECT_EQ(Written(list), head + tags + "B[e6/1/1]W[f6/2/2]B[c4/3/3]W[c5/4/4]B[c6/5/5];)");
  }
  {
    SCOPED_TRACE("played on to the end: the board's result less the komi");
    MoveList list = Loaded(kKomiGame);
    Play(list, "e2");
    EXPECT_EQ(Written(list), head + "RE[+62.50]" + tags + six + "B[g6/7/7]W[e3/8/8]B[e2];)");
  }
  {
    SCOPED_TRACE("another seventh placement: the notes up to it stay");
    MoveList list = Loaded(kKomiGame);
    list.TruncateRecord(6);
    const ai::Replayed played = ai::Replay(
        ai::OpeningPosition(), true,
        std::vector<int>{*ai::ParseSquare("e6"), *ai::ParseSquare("f6"), *ai::ParseSquare("c4"),
                         *ai::ParseSquare("c5"), *ai::ParseSquare("c6"), *ai::ParseSquare("d6")});
    std::uint64_t legal =
        ai::LegalMoves(played.end) & ~(std::uint64_t{1} << *ai::ParseSquare("g6"));
    ASSERT_NE(legal, 0u);
    const std::string other = ai::SquareName(std::countr_zero(legal));
    Play(list, other);
    EXPECT_EQ(Written(list), head + tags + six + "B[" + other + "];)");
  }
  {
    SCOPED_TRACE("the same placements again after a replay: the game as read");
    MoveList list = Loaded(kKomiGame);
    list.TruncateRecord(6);
    Play(list, "g6");
    Play(list, "e3");
    EXPECT_EQ(Written(list), kKomiGame);
  }
}

TEST(SourceGame, ANewGameIsOurOwnAgain) {
  const std::string own =
      "(;GM[Othello]PC[Vantoli]DT[2026.01.02_03:04:05.UTC]PB[Player]PW[Vantoli level 4]TY[8]" +
      std::string(kOpeningBo) + "B[f5];)";
  {
    SCOPED_TRACE("Start");
    MoveList list = Loaded(kKomiGame);
    list.SetStart(std::nullopt);
    list.TruncateRecord(0);
    Play(list, "f5");
    EXPECT_EQ(list.Source(), nullptr);
    EXPECT_EQ(Written(list), own);
  }
  {
    SCOPED_TRACE("another game in the list: a transcript, an opening, a record file");
    MoveList list = Loaded(kKomiGame);
    list.ReplaceGame(std::nullopt, {});
    Play(list, "f5");
    EXPECT_EQ(Written(list), own);
  }
}

// A komi that cannot be read gives no result rather than one off by the komi.
TEST(SourceGame, AKomiThatIsNoNumberLeavesTheResultUnsaid) {
  std::string text = kKomiGame;
  text.replace(text.find("KM[1.5]"), 7, "KM[x]");
  MoveList list = Loaded(text);
  Play(list, "e2");
  EXPECT_EQ(GgfToWrite(list, "", "", "").result, "");
  text.replace(text.find("KM[x]"), 5, "KM[0]");
  list = Loaded(text);
  Play(list, "e2");
  EXPECT_EQ(GgfToWrite(list, "", "", "").result, "+64.00");
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
