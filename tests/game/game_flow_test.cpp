// Turn control and the flow of a game, seen through the display and the move list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using Picture = std::vector<std::string>;
using Calls = std::vector<std::string>;

// Has to match the spelling of cells in the display's call log, such as "(3,0)", because expected
// calls are compared with it as plain strings.
std::string At(int x, int y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// A move list that also writes its changes into the display's call log, so a test sees
// whether a move is recorded before or after its judging.
class LoggedMoves : public MoveList {
 public:
  explicit LoggedMoves(Calls& log) : log_(log) {}
  // The entry is logged before the base class stores the move, so its place in the shared log is
  // the moment the game asked for the record. The base call keeps the real list working, so tests
  // can read rows and text from it as well.
  void AddMove(bool isBlack, std::int32_t x, std::int32_t y) override {
    log_.push_back("AddMove" + At(x, y) + (isBlack ? "B" : "W"));
    MoveList::AddMove(isBlack, x, y);
  }
  void TruncateRecord(std::int32_t n) override {
    log_.push_back("TruncateRecord" + std::to_string(n));
    MoveList::TruncateRecord(n);
  }

 private:
  // A reference to the display's own vector, not a copy: list changes and display calls share one
  // sequence, and clearing the display's calls clears these entries too. The vector has to outlive
  // this object.
  Calls& log_;
};

// Wires a real game to a recording display, a logging move list and a clock the test controls.
// Tests set up a position, click or start a game, then compare the log, the list and the turn.
class GameFlow : public ::testing::Test {
 protected:
  void Players(bool blackComputer, bool whiteComputer) {
    game.BlackIsComputer = blackComputer;
    game.WhiteIsComputer = whiteComputer;
  }
  // Takes the same route as a person's click: the cell goes into the game first, then HumanMove
  // reads it. Nothing is checked here, so tests can pass cells off the board, such as (8, 4) or
  // (-1, 4).
  void Click(int x, int y) {
    game.CellX = x;
    game.CellY = y;
    game.HumanMove();
  }
  // The calls that tell the story of a turn: placements, records, messages, turn changes.
  Calls Story() const {
    Calls story;
    for (const std::string& c : display.calls)
      if (c.starts_with("ShowDisc") || c.starts_with("AddMove") || c.starts_with("Message") ||
          c.starts_with("Turn"))
        story.push_back(c);
    return story;
  }
  int Count(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(display.calls.begin(), display.calls.end(),
                      [&](const std::string& c) { return c.starts_with(prefix); }));
  }
  // An empty list still has two rows, the heading and a blank one, and so does a list with one
  // move. The row count alone can't tell them apart, hence the look at the first number cell.
  int Moves() const { return moves.Cell(0, 1).empty() ? 0 : moves.RowCount() - 1; }

  // Declaration order matters here, since members are constructed in it: moves binds to
  // display.calls, and game is given display, moves and random, so each must come after what it
  // uses.
  RecordingDisplay display;
  LoggedMoves moves{display.calls};
  std::uint32_t millisecond = 12345;
  std::uint32_t tick = 0;  // added to the clock after each reading
  // Returns the reading from before the step, so the first reading is exactly the value a test put
  // in millisecond. With tick at 0 the clock stands still and each reseed starts from the same
  // value.
  Random random{[this] {
    const std::uint32_t now = millisecond;
    millisecond += tick;
    return now;
  }};
  Game game{display, moves, random};
};

// Black's placement leaves White with nothing while Black can still place at (2, 7).
const Picture kWhiteMustPass = {
    "BWW.....", "........", "........", "........", "........", "........", "........", "BW......",
};

TEST_F(GameFlow, PersonAgainstPersonPassThenWinByTakingTheLastDisc) {
  Players(false, false);
  PlaceDiscs(game, kWhiteMustPass);

  // Black brackets (2, 0) and (1, 0) against (0, 0): 2 black and 3 white discs become 5 and 1.
  // White's last disc at (1, 7) has Black's (0, 7) between it and the edge, so White can bracket
  // nothing.
  Click(3, 0);
  // Fixes the order for a person's move: flips, disc, counters, judging message, and then the
  // record. A pass shows as two turn changes in a row, to White and straight back.
  EXPECT_EQ(display.calls,
            (Calls{"ColorDisc(2,0)B", "ColorDisc(1,0)B", "ShowDisc(3,0)B", "Counters5/1/58",
                   "Message:Whiteがスキップします", "AddMove(3,0)B", "Turn:W", "Turn:B"}));
  EXPECT_EQ(display.events, std::vector{GameEvent::Passed(Side::White)});
  EXPECT_EQ(game.Turn, Side::Black);
  EXPECT_EQ(display.turnIndicator, static_cast<int>(Side::Black));

  display.Clear();
  Click(2, 7);
  // Taking the last white disc ends the game with 57 cells still empty. The turn changes once and
  // doesn't come back, unlike after a pass.
  EXPECT_EQ(display.calls, (Calls{"ColorDisc(1,7)B", "ShowDisc(2,7)B", "Counters7/0/57",
                                  "Message:黒の勝ちです", "AddMove(2,7)B", "Turn:W"}));
  EXPECT_EQ(moves.RowCount(), 3);
  EXPECT_EQ(moves.CopyText(), "手数\t色\tＸ位置\tＹ位置\r\n1\t●\t3\t0\r\n2\t●\t2\t7\r\n");
}

TEST_F(GameFlow, PersonAgainstComputerWhenTheComputerMustPass) {
  Players(false, true);
  PlaceDiscs(game, kWhiteMustPass);

  Click(3, 0);
  // The computer finds nothing, its judging announces nothing, and Black moves again.
  EXPECT_EQ(display.calls, (Calls{"ColorDisc(2,0)B", "ColorDisc(1,0)B", "ShowDisc(3,0)B",
                                  "Counters5/1/58", "Message:Whiteがスキップします",
                                  "AddMove(3,0)B", "Turn:W", "Counters5/1/58", "Turn:B"}));
  EXPECT_EQ(game.Turn, Side::Black);
  EXPECT_EQ(Moves(), 1);
}

TEST_F(GameFlow, PersonAgainstComputerWhenThePersonMustPassRepeatedly) {
  Players(false, true);
  // After Black's (4, 0) White has one placement at a time, and Black none, three times.
  PlaceDiscs(game, {
                       ".B......",
                       "B..W....",
                       "W.B.....",
                       "........",
                       "........",
                       "........",
                       "........",
                       "........",
                   });
  // Black flips (3, 1). White then takes (0, 0) flipping (0, 1), (2, 0) flipping (1, 0), (4, 2)
  // flipping (3, 1) and (1, 3) flipping (2, 2). Each flip opens the next placement, and the last
  // leaves Black (0, 4) on the long diagonal.
  Click(4, 0);
  // No turn change is logged between White's placements: while Black passes, the turn simply stays
  // with the computer.
  EXPECT_EQ(Story(),
            (Calls{"ShowDisc(4,0)B", "AddMove(4,0)B", "Turn:W", "ShowDisc(0,0)W", "AddMove(0,0)W",
                   "Message:Blackがスキップします", "ShowDisc(2,0)W", "AddMove(2,0)W",
                   "Message:Blackがスキップします", "ShowDisc(4,2)W", "AddMove(4,2)W",
                   "Message:Blackがスキップします", "ShowDisc(1,3)W", "AddMove(1,3)W", "Turn:B"}));
  EXPECT_EQ(game.Turn, Side::Black);
  EXPECT_TRUE(game.CanPlace(Side::Black));
  EXPECT_EQ(Moves(), 5);
  EXPECT_EQ(moves.Cell(1, 5), "○");
}

// The computer's reply fills the board: the turn still goes back to the person.
TEST_F(GameFlow, TheComputersReplyEndsTheGameAndTheTurnPassesOn) {
  Players(false, true);
  PlaceDiscs(game, {
                       "..WBBBBB",
                       "BBBBBBBB",
                       "WBBBBBBB",
                       "BBBBBBBB",
                       "BBBBBBBB",
                       "BBBBBBBB",
                       "BBBBBBBB",
                       "BBBBBBBB",
                   });
  // Black flips (2, 0), which leaves (0, 0) as the last empty cell. White can take it because (0,
  // 1) lies between it and the white disc at (0, 2).
  Click(1, 0);
  EXPECT_EQ(Story(), (Calls{"ShowDisc(1,0)B", "AddMove(1,0)B", "Turn:W", "ShowDisc(0,0)W",
                            "AddMove(0,0)W", "Message:黒の勝ちです", "Turn:B"}));
  EXPECT_EQ(game.Turn, Side::Black);
  EXPECT_EQ(display.turnIndicator, static_cast<int>(Side::Black));
  EXPECT_EQ(game.CountDiscs(CellState::Empty), 0);
}

struct EndCase {
  const char* name;
  // The position just before the final placement, which mover makes at (x, y).
  Picture picture;
  Side mover;
  int x, y;
  // Black, white and empty counts after that placement, as in "3/1/60".
  std::string counters;
  std::string message;
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

// GameFlow is already a test class, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class GameEnd : public GameFlow, public ::testing::WithParamInterface<EndCase> {};

// The other side is the computer: after the game is over it must not place.
TEST_P(GameEnd, ShowsExactlyOneResult) {
  const EndCase& c = GetParam();
  Players(c.mover == Side::White, c.mover == Side::Black);
  PlaceDiscs(game, c.picture);
  game.Turn = c.mover;
  // Recorded for the side that did not make the final placement, so the list holds two moves
  // afterwards. Clearing the display next drops the log entry this leaves.
  moves.AddMove(c.mover == Side::White, 5, 5);  // an earlier move of the game
  display.Clear();

  Click(c.x, c.y);
  EXPECT_EQ(display.messages, Calls{c.message});
  // The end carries the counts the board shows.
  EXPECT_EQ(display.events, std::vector{GameEvent::Ended(display.black, display.white)});
  // A second count would mean that the computer had still been given an attempt after the end.
  EXPECT_EQ(Count("Counters"), 1);
  // The log ends with counters, message, record and turn change, which puts the counters fourth
  // from the end.
  EXPECT_EQ(display.calls[display.calls.size() - 4], "Counters" + c.counters);
  EXPECT_EQ(Count("ShowDisc"), 1);
  EXPECT_EQ(Moves(), 2);
  EXPECT_FALSE(game.CanPlace(Side::Black));
  EXPECT_FALSE(game.CanPlace(Side::White));
}

// In the draw, Black flips (1, 0) and holds 3, 2, 24 and 3 discs in the top six rows, 32 in all.
// The White case swaps the colours, except that (7, 7) stays white, which makes 33 to 31.
INSTANTIATE_TEST_SUITE_P(
    Results, GameEnd,
    ::testing::Values(EndCase{"FullBoardDraw",
                              {".WBWWWWW", "BBWWWWWW", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB",
                               "BBBWWWWW", "WWWWWWWW", "WWWWWWWW"},
                              Side::Black,
                              0,
                              0,
                              "32/32/0",
                              "同点です"},
                      EndCase{"FullBoardWhiteWins",
                              {".BWBBBBB", "WWBBBBBB", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW",
                               "WWWBBBBB", "BBBBBBBB", "BBBBBBBW"},
                              Side::White,
                              0,
                              0,
                              "31/33/0",
                              "白の勝ちです"},
                      // Empty cells remain, but neither side can bracket anything.
                      EndCase{"NoPlacementLeftBlackWins",
                              {"BW......", "........", "........", "........", "........",
                               "........", "........", ".......W"},
                              Side::Black,
                              2,
                              0,
                              "3/1/60",
                              "黒の勝ちです"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both sides to the computer: plays one game through StartGame and checks it against a
// replay of its move list on a second board.
class ComputerGame : public GameFlow {
 protected:
  // Worked out by the replay on the second board, apart from placements, which is the length of
  // the move list.
  struct Outcome {
    int placements = 0;
    int passes = 0;
    bool over = false;
  };

  // Hands its result back through out because the ASSERT macros need a function returning void. A
  // failed ASSERT leaves just this function, so callers have to check HasFatalFailure before they
  // trust out.
  void Play(int blackLevel, int whiteLevel, std::uint32_t start, std::uint32_t step, Outcome& out) {
    display.Clear();
    Players(true, true);
    game.BlackLevel = blackLevel;
    game.WhiteLevel = whiteLevel;
    millisecond = start;
    tick = step;
    game.StartGame();

    NullDisplay quiet;
    MoveList scratch;
    Random unused;
    // A separate game with a silent display serves as referee: it applies the recorded moves by
    // the rules and never chooses one, so its generator isn't drawn from.
    Game check{quiet, scratch, unused};
    check.ResetBoard();
    Side toMove = Side::Black;
    Calls expected;
    out = Outcome{Moves(), 0, false};
    ASSERT_GE(out.placements, 1);
    for (int row = 1; row <= out.placements; ++row) {
      ASSERT_FALSE(out.over) << "a placement after the end, row " << row;
      const Side side = moves.Cell(1, row) == "●" ? Side::Black : Side::White;
      // After a pass toMove is left unchanged, so this check also proves that the same side really
      // placed again.
      ASSERT_EQ(side, toMove) << "row " << row;
      const int x = std::stoi(moves.Cell(2, row)), y = std::stoi(moves.Cell(3, row));
      // A positive result means the placement brackets something. The second call, with true,
      // turns the discs, and the placed disc itself has to be set separately.
      ASSERT_GT(check.CheckMove(x, y, side, false), 0) << "row " << row;
      check.CheckMove(x, y, side, true);
      check.Board[CellIndex(x, y)] = OwnState(side);
      expected.push_back("AddMove" + At(x, y) + (side == Side::Black ? "B" : "W"));
      const bool nextCan = check.CanPlace(Opponent(side));
      // The end is tested before the pass: when neither side can place, nextCan is false too, and
      // the wrong message would be expected otherwise.
      if (check.CountDiscs(CellState::Empty) == 0 || (!nextCan && !check.CanPlace(side))) {
        const int b = check.CountDiscs(CellState::Black), w = check.CountDiscs(CellState::White);
        expected.push_back(std::string("Message:") + (b > w   ? "黒の勝ちです"
                                                      : w > b ? "白の勝ちです"
                                                              : "同点です"));
        out.over = true;
      } else if (!nextCan) {
        // Names the side that is skipped, which is the opponent of the one that just placed.
        expected.push_back(std::string("Message:") + (side == Side::Black ? "White" : "Black") +
                           "がスキップします");
        ++out.passes;
      } else {
        toMove = Opponent(side);
      }
    }
    // The repetition that ends the game still hands the turn on.
    if (out.over) {
      const Side last = moves.Cell(1, out.placements) == "●" ? Side::Black : Side::White;
      EXPECT_EQ(game.Turn, Opponent(last));
      EXPECT_EQ(display.turnIndicator, static_cast<int>(Opponent(last)));
    }
    Calls said;
    for (const std::string& c : display.calls)
      if (c.starts_with("AddMove") || c.starts_with("Message")) said.push_back(c);
    // The computer's placement is recorded before its judging speaks, the reverse of a person's
    // click, so each AddMove precedes the message it caused.
    EXPECT_EQ(said, expected);
    EXPECT_EQ(game.Board, check.Board);
    // One judging per attempt: the opening placement, then one per repetition, where each
    // pass costs a repetition of its own; an unfinished game used all 64.
    const int attempts = out.over ? out.placements + out.passes : 1 + 64;
    // The extra one is the count shown when StartGame resets the board. A game of 60 placements
    // and 2 passes would give 63.
    EXPECT_EQ(Count("Counters"), 1 + attempts);
  }
};

TEST_F(ComputerGame, PlaysToTheEndAndAnnouncesEveryPass) {
  int passesSeen = 0;
  for (int level = 1; level <= 3; ++level)
    for (std::uint32_t start = 0; start < 40; ++start) {
      SCOPED_TRACE("level " + std::to_string(level) + " start " + std::to_string(start));
      Outcome out;
      // Pairs the levels 1-3, 2-2 and 3-1 over 40 starting times each, with a clock that stands
      // still or moves by 1 or 2 per reading.
      Play(level, 4 - level, start * 1009, start % 3, out);
      if (HasFatalFailure()) return;
      EXPECT_TRUE(out.over);
      passesSeen += out.passes;
    }
  EXPECT_GT(passesSeen, 0) << "no game had a pass, so the pass rule went untested";
}

// Found by search: with this clock, level 1 against itself passes six times and the
// 64 repetitions run out one placement before the end.
TEST_F(ComputerGame, StopsAfterSixtyFourRepetitions) {
  Outcome out;
  Play(1, 1, 3'286'884, 1, out);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(out.passes, 6) << "the clock no longer gives the long game; search for another";
  EXPECT_FALSE(out.over);
  // 59 placements and 6 passes make 65 attempts, the opening one plus 64 repetitions. With the
  // four opening discs, 63 cells are filled and one is left.
  EXPECT_EQ(out.placements, 59);
  EXPECT_TRUE(game.CanPlace(Side::Black) || game.CanPlace(Side::White));
}

TEST_F(GameFlow, StartGameEmptiesTheListAndResetsTheBoard) {
  const struct {
    bool blackComputer, whiteComputer;
    int moves;
    Side turn;
  } cases[] = {
      {false, false, 0, Side::Black},
      {false, true, 0, Side::Black},
      // The computer opens for Black and White answers: nothing to announce.
      {true, false, 1, Side::White},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.blackComputer) + std::to_string(c.whiteComputer));
    // Board, turn and list are all made wrong first, so a reset that StartGame left out would
    // show.
    game.FillBoard(CellState::White);
    game.Turn = Side::White;
    for (int i = 0; i < 3; ++i) moves.AddMove(i % 2 == 0, i, i);
    display.Clear();
    Players(c.blackComputer, c.whiteComputer);

    game.StartGame();
    ASSERT_GE(display.calls.size(), 3u);
    EXPECT_EQ(display.calls[0], "ShowRecordAtStart");
    EXPECT_EQ(display.calls[1], "TruncateRecord0");
    EXPECT_TRUE(display.messages.empty());
    EXPECT_EQ(Count("HideDisc"), 64);
    EXPECT_EQ(game.Turn, c.turn);
    EXPECT_EQ(display.turnIndicator, static_cast<int>(c.turn));
    EXPECT_EQ(Moves(), c.moves);
    EXPECT_EQ(moves.RowCount(), 2);
    // The opening position leaves 60 cells empty, and the computer's first move takes one of them.
    EXPECT_EQ(game.CountDiscs(CellState::Empty), 60 - c.moves);
    if (c.moves == 1) {
      EXPECT_EQ(moves.Cell(0, 1), "1");
      EXPECT_EQ(moves.Cell(1, 1), "●");
      // Black's four openings are (2, 4), (3, 5), (4, 2) and (5, 3), so x may be any of these,
      // whichever the draw picks.
      const std::set<std::string> opening = {"2", "3", "4", "5"};
      EXPECT_TRUE(opening.count(moves.Cell(2, 1)));
      EXPECT_EQ(game.CountDiscs(CellState::Black), 4);
    } else {
      EXPECT_EQ(display.calls.back(), "Counters2/2/60");
      EXPECT_EQ(moves.Cell(2, 1), "");
    }
  }
}

TEST_F(GameFlow, ResetBoardPutsTheOpeningPositionAndLeavesTheList) {
  game.FillBoard(CellState::Black);
  game.Turn = Side::White;
  moves.AddMove(true, 2, 4);
  display.Clear();

  game.ResetBoard();
  Calls hidden;
  // Cells are hidden column by column, with y running fastest, and the comparison below holds the
  // game to that order.
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) hidden.push_back("HideDisc" + At(x, y));
  ASSERT_EQ(display.calls.size(), 64u + 4 + 2);
  EXPECT_EQ(Calls(display.calls.begin(), display.calls.begin() + 64), hidden);
  // Compared as a set because the order in which the four opening discs appear doesn't matter.
  EXPECT_EQ(std::set<std::string>(display.calls.begin() + 64, display.calls.begin() + 68),
            (std::set<std::string>{"ShowDisc(3,3)B", "ShowDisc(4,4)B", "ShowDisc(3,4)W",
                                   "ShowDisc(4,3)W"}));
  EXPECT_EQ(Calls(display.calls.begin() + 68, display.calls.end()),
            (Calls{"Turn:B", "Counters2/2/60"}));
  EXPECT_EQ(game.Turn, Side::Black);
  EXPECT_EQ(game.CountDiscs(CellState::Empty), 60);
  EXPECT_EQ(game.Board[CellIndex(3, 3)], CellState::Black);
  EXPECT_EQ(game.Board[CellIndex(4, 4)], CellState::Black);
  EXPECT_EQ(game.Board[CellIndex(3, 4)], CellState::White);
  EXPECT_EQ(game.Board[CellIndex(4, 3)], CellState::White);
  // The move added above survives: emptying the list belongs to StartGame, not to ResetBoard.
  EXPECT_EQ(Moves(), 1);
}

// After a game of the computer against itself stopped, a click still plays for the side
// to move, and the flow goes on as after a person's placement.
TEST_F(GameFlow, ClickForASideSetToTheComputer) {
  game.ResetBoard();
  Players(true, true);
  display.Clear();

  Click(2, 4);
  EXPECT_EQ(Count("ShowDisc"), 2);
  EXPECT_EQ(Moves(), 2);
  EXPECT_EQ(moves.Cell(1, 1), "●");
  EXPECT_EQ(moves.Cell(2, 1), "2");
  EXPECT_EQ(moves.Cell(3, 1), "4");
  EXPECT_EQ(moves.Cell(1, 2), "○");
  // Black is the computer too, but it waits for the next hand-over.
  EXPECT_EQ(game.Turn, Side::Black);
  EXPECT_EQ(game.CountDiscs(CellState::Empty), 58);
}

TEST_F(GameFlow, ComputerMoveWithoutAPlacementChangesNothing) {
  Players(false, true);
  PlaceDiscs(game, kWhiteMustPass);
  game.Turn = Side::White;
  moves.AddMove(true, 4, 4);
  display.Clear();
  const auto board = game.Board;

  // Without a placement there is no count, no message and no turn change. Handing the turn back
  // after a pass is therefore up to the flow that calls this.
  game.ComputerMove();
  EXPECT_TRUE(display.calls.empty());
  EXPECT_EQ(game.Board, board);
  EXPECT_EQ(moves.RowCount(), 2);
  EXPECT_EQ(game.Turn, Side::White);
}

// Column 3 brackets upwards from just below the board, as if there were a row 8.
const Picture kBelowTheBoard = {
    "........", "........", "........", "...BW...", "...WB...", "........", "...B....", "...W....",
};

// What the board holds before the first game.
const Picture kAllWhite(8, "WWWWWWWW");

TEST_F(GameFlow, RefusedClicksChangeNothingAndShowNothing) {
  const struct {
    const char* name;
    const Picture* picture;  // the opening when null
    int x, y;
  } cases[] = {
      {"occupied", nullptr, 3, 3},
      {"brackets nothing", nullptr, 2, 2},
      {"legal only for White", nullptr, 2, 3},
      {"last pixel column", nullptr, 8, 4},
      {"last pixel row", &kBelowTheBoard, 3, 8},
      {"both", nullptr, 8, 8},
      {"left of board", nullptr, -1, 4},
      {"before the first game", &kAllWhite, 2, 4},
  };
  // With White as the computer, a refused click that still passed the turn on would show up as a
  // reply or a count.
  Players(false, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.picture)
      PlaceDiscs(game, *c.picture);
    else
      game.ResetBoard();
    game.Turn = Side::Black;
    display.Clear();
    const auto board = game.Board;

    // For (3, 8) the discs at (3, 7) and (3, 6) would form a valid bracket for Black, so nothing
    // but the board's limit can refuse it.
    Click(c.x, c.y);
    EXPECT_TRUE(display.calls.empty());
    EXPECT_EQ(game.Board, board);
    EXPECT_EQ(game.Turn, Side::Black);
    EXPECT_EQ(Moves(), 0);
  }
}

TEST_F(GameFlow, ChangeTurn) {
  const struct {
    bool initializing;
    Side before, after;
    const char* call;
  } cases[] = {
      {true, Side::Black, Side::Black, "FrameBrush0"},
      {true, Side::White, Side::Black, "FrameBrush0"},
      {false, Side::Black, Side::White, "Turn:W"},
      {false, Side::White, Side::Black, "Turn:B"},
  };
  for (const auto& c : cases) {
    // While this is set, ChangeTurn gives the turn to Black whoever had it; otherwise it switches
    // sides. Starting from both sides tells setting from switching.
    game.Initializing = c.initializing;
    game.Turn = c.before;
    display.Clear();
    game.ChangeTurn();
    EXPECT_EQ(game.Turn, c.after);
    EXPECT_EQ(display.calls, Calls{c.call});
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
