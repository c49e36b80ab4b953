/*
 * Checks a record of a disc game: moves go in, positions come out, and the two must agree. Sq and
 * Squares turn square names into numbers, and Played feeds them to a new game one placement at a
 * time from the opening. The tests then try the ways a move can enter: Play for the side that can
 * place, Pass, and PlayFor or Place for a named side. ai::Replay gives a second result to compare
 * the position with. Undo, Redo and SetCursor move within the kept moves, and a new move drops
 * those beyond the cursor.
 */
#include "game/game_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/notation.h"

namespace vtl {
namespace VTL_TEST_FILE {

int Sq(const char* name) {
  // Names must be valid squares, as the result is dereferenced without a test.
  return *ai::ParseSquare(name);
}

std::vector<int> Squares(std::initializer_list<const char*> names) {
  std::vector<int> squares;
  for (const char* n : names) squares.push_back(Sq(n));
  return squares;
}

// Black has no placement after these, White has: Black must pass.
const std::vector<int> kBeforePass = Squares({"f5", "f6", "d3", "g5", "h5", "h4", "g7", "h6"});

GameRecord Played(const std::vector<int>& squares) {
  GameRecord game;
  // EXPECT is used because ASSERT only compiles in functions that return void; a refused square is
  // printed by its number and the rest are still played.
  for (const int s : squares) EXPECT_EQ(game.Play(s), ai::ReplayFault::kNone) << s;
  return game;
}

TEST(GameRecordTest, PlaysFromTheOpeningAndKeepsEachPosition) {
  GameRecord game = Played(Squares({"f5", "d6", "c3"}));
  EXPECT_EQ(game.Cursor(), 3u);
  EXPECT_FALSE(game.BlackToMove());
  EXPECT_FALSE(game.MoverIsBlack());
  EXPECT_EQ(game.BlackDiscs(), 5);  // f5 turns e5, d6 takes d5 back, c3 turns d4
  const ai::Replayed replayed = ai::Replay(ai::OpeningPosition(), true, game.Squares());
  EXPECT_EQ(game.Position(), replayed.end);
  EXPECT_EQ(game.WhiteDiscs(), 2);
}

TEST(GameRecordTest, ASideWithoutPlacementPassesIntoTheMoves) {
  GameRecord game = Played(kBeforePass);
  EXPECT_TRUE(game.BlackToMove());
  EXPECT_FALSE(game.MoverIsBlack()) << "Black must pass, so White places next";
  ASSERT_EQ(game.Play(Sq("f8")), ai::ReplayFault::kNone);
  // Eight placements, Black's pass at index 8 and White's f8 at index 9 make ten moves. Squares()
  // leaves the pass out and has nine, so Replay must find the pass again by itself.
  ASSERT_EQ(game.Length(), 10u);
  EXPECT_EQ(game.Moves()[8], ai::kPass);
  EXPECT_FALSE(game.BlackMoves(9));
  EXPECT_EQ(game.Squares().size(), 9u);
  EXPECT_EQ(game.Position(), ai::Replay(ai::OpeningPosition(), true, game.Squares()).end);
}

TEST(GameRecordTest, AFaultChangesNothing) {
  struct Case {
    const char* what;
    std::vector<int> before;
    int square;
    ai::ReplayFault fault;
  };
  const std::vector<Case> cases = {
      {"occupied", {}, Sq("d4"), ai::ReplayFault::kOccupied},
      {"turns nothing", {}, Sq("a1"), ai::ReplayFault::kIllegal},
      {"off the board", {}, 64, ai::ReplayFault::kOffBoard},
      {"a pass is not a square", {}, ai::kPass, ai::ReplayFault::kOffBoard},
      {"illegal after a forced pass", kBeforePass, Sq("a1"), ai::ReplayFault::kIllegal},
  };
  for (const Case& c : cases) {
    GameRecord game = Played(c.before);
    game.Undo();  // something to redo, which a fault must keep
    const ai::Position position = game.Position();
    EXPECT_EQ(game.Play(c.square), c.fault) << c.what;
    EXPECT_EQ(game.Position(), position) << c.what;
    // Length() counts undone moves too: with eight played and one undone it must still be 8, so
    // the refused square has not cut off the redo.
    EXPECT_EQ(game.Length(), c.before.size()) << c.what;
  }
}

TEST(GameRecordTest, APassOnlyWhenForced) {
  GameRecord game;
  EXPECT_FALSE(game.Pass());
  game = Played(kBeforePass);
  EXPECT_TRUE(game.Pass());
  EXPECT_FALSE(game.BlackToMove());
  EXPECT_FALSE(game.Pass()) << "White has placements";
}

TEST(GameRecordTest, UndoAndRedoMoveTheCursorAndANewMoveEndsRedo) {
  GameRecord game = Played(Squares({"f5", "d6", "c3"}));
  const ai::Position afterTwo = Played(Squares({"f5", "d6"})).Position();
  ASSERT_TRUE(game.Undo());
  EXPECT_EQ(game.Position(), afterTwo);
  EXPECT_TRUE(game.BlackToMove());
  ASSERT_TRUE(game.Redo());
  EXPECT_FALSE(game.Redo());
  game.SetCursor(0);
  EXPECT_FALSE(game.Undo());
  EXPECT_EQ(game.Position(), ai::OpeningPosition());
  // The cursor stands at 0 with three moves ahead of it; d3 replaces them all, which leaves a
  // length of 1.
  ASSERT_EQ(game.Play(Sq("d3")), ai::ReplayFault::kNone);
  EXPECT_EQ(game.Length(), 1u);
  EXPECT_FALSE(game.Redo());
}

TEST(GameRecordTest, ANamedSideOutOfTurnPassesTheOtherFirst) {
  GameRecord game;
  // White's d3 is not legal after Black's pass: White's own moves are c5, d6, e3, f4.
  EXPECT_EQ(game.PlayFor(false, Sq("d3")), ai::ReplayFault::kIllegal);
  // Black could place here, yet naming White records a pass for Black before e3, hence two moves.
  // The count also shows that the refused d3 left no pass behind.
  ASSERT_EQ(game.PlayFor(false, Sq("e3")), ai::ReplayFault::kNone);
  ASSERT_EQ(game.Length(), 2u);
  EXPECT_EQ(game.Moves()[0], ai::kPass);
  EXPECT_TRUE(game.BlackToMove());
  // A pass by a side that has a placement is refused; by one that has none it is taken.
  EXPECT_EQ(game.PlayFor(true, ai::kPass), ai::ReplayFault::kIllegal);
  game = Played(kBeforePass);
  EXPECT_EQ(game.PlayFor(true, ai::kPass), ai::ReplayFault::kNone);
  EXPECT_FALSE(game.BlackToMove());
}

TEST(GameRecordTest, AStartOtherThanTheOpeningKeepsItsSide) {
  const ai::Position start = Played(Squares({"f5"})).Position();
  GameRecord game(start, false);
  EXPECT_FALSE(game.BlackToMove());
  ASSERT_EQ(game.Play(Sq("d6")), ai::ReplayFault::kNone);
  EXPECT_TRUE(game.BlackToMove());
  EXPECT_FALSE(game.BlackMoves(0));
  EXPECT_EQ(game.Start(), start);
  // Reset goes back to the opening with Black to move, not to the start given to the constructor.
  game.Reset();
  EXPECT_EQ(game.Position(), ai::OpeningPosition());
  EXPECT_TRUE(game.StartBlack());
}

TEST(GameRecordTest, APlacementAsARowStandsKeepsWhatTheRowSays) {
  struct Case {
    const char* what;
    std::vector<int> before;
    bool black;
    int square;
    std::size_t length;  // of the moves after it
    // -1 leaves both disc counts unchecked.
    int blackDiscs, whiteDiscs;
    bool blackToMove;
  };
  const std::vector<Case> cases = {
      {"the mover's legal move is played", {}, true, Sq("f5"), 1, 4, 1, false},
      {"with the pass it needs", kBeforePass, false, Sq("f8"), 10, -1, -1, true},
      {"out of turn, the other side moves next", {}, false, Sq("e3"), 1, 1, 4, true},
      {"bracketing nothing, the disc alone", {}, true, Sq("a1"), 1, 3, 2, false},
      {"on a taken square, the disc replaced", {}, true, Sq("d4"), 1, 3, 1, false},
  };
  for (const Case& c : cases) {
    GameRecord game = Played(c.before);
    // Unlike PlayFor, Place keeps White's e3 out of turn as one move, with no pass before it. The
    // disc still turns e4, so White has four discs and Black one.
    ASSERT_TRUE(game.Place(c.black, c.square)) << c.what;
    EXPECT_EQ(game.Length(), c.length) << c.what;
    EXPECT_EQ(game.BlackMoves(c.length - 1), c.black) << c.what;
    EXPECT_EQ(game.BlackToMove(), c.blackToMove) << c.what;
    if (c.blackDiscs >= 0) {
      EXPECT_EQ(game.BlackDiscs(), c.blackDiscs) << c.what;
      EXPECT_EQ(game.WhiteDiscs(), c.whiteDiscs) << c.what;
    }
  }
  GameRecord game;
  EXPECT_FALSE(game.Place(true, 64));
  EXPECT_EQ(game.Length(), 0u);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl
