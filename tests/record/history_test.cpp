// Undo and redo through the replay's rebuild: which moves a step takes back, the position it
// leaves, and when the rows that a redo would bring back are gone for good.
#include "record/history.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "record/replay.h"
#include "rules/notation.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

std::optional<Move> FirstLegal(Game& game, bool last = false) {
  std::optional<Move> found;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (game.CheckMove(x, y, game.Turn, false) > 0) {
        if (!last) return Move{x, y};
        found = Move{x, y};
      }
  return found;
}

struct Snapshot {
  std::array<CellState, kCells> board;
  Side turn;
  std::string rows;
};

// Plays a script, one letter a step:
//   p  the person to move places on the first legal cell (scan order), q on the last one
//   e  p until the game is over
//   U  an undo that takes something back, u one that changes nothing; R and r likewise for redo
//   S  Start; L  a load of the same rows; X  a replay of row 2
//   T  the last row's colour typed over with the other side's mark (the game is not told)
// Every settled position is remembered by its number of rows; a successful step must land on
// the one remembered for the rows it leaves, with the person (if any) to move after an undo.
struct Script : GameFixture {
  Script(bool blackComputer, bool whiteComputer) {
    game.BlackIsComputer = blackComputer;
    game.WhiteIsComputer = whiteComputer;
  }

  int Rows() const { return moves.Cell(0, 1).empty() ? 0 : moves.RowCount() - 1; }
  void Remember() { seen[Rows()] = {game.Board, game.Turn, moves.CopyText()}; }
  void ExpectRemembered(const std::string& step) {
    ASSERT_TRUE(seen.count(Rows())) << step;
    const Snapshot& s = seen[Rows()];
    EXPECT_EQ(game.Board, s.board) << step;
    EXPECT_EQ(game.Turn, s.turn) << step;
    EXPECT_EQ(moves.CopyText(), s.rows) << step;
    const GameRecord& played = game.Played();
    EXPECT_EQ(played.Position(),
              ai::PositionOfBoard(game.Board, played.BlackToMove() ? Side::Black : Side::White))
        << step;
  }
  bool Place(bool last) {
    const auto m = FirstLegal(game, last);
    if (!m) return false;
    game.CellX = m->x;
    game.CellY = m->y;
    game.HumanMove();
    Remember();
    return true;
  }

  void Run(const std::string& script) {
    game.StartGame();
    Remember();
    for (std::size_t i = 0; i < script.size(); ++i) {
      const std::string step = script.substr(0, i + 1);
      const auto rowsBefore = moves.CopyText();
      const auto boardBefore = game.Board;
      switch (const char c = script[i]) {
        case 'p':
        case 'q':
          ASSERT_TRUE(Place(c == 'q')) << step;
          break;
        case 'e':
          while (Place(false)) {
          }
          break;
        case 'S':
          game.StartGame();
          Remember();
          break;
        case 'L': {
          std::vector<MoveList::Row> rows;
          for (int r = 1; r <= Rows(); ++r)
            rows.push_back(
                {moves.Cell(0, r), moves.Cell(1, r), moves.Cell(2, r), moves.Cell(3, r)});
          moves.ReplaceRows(rows);
          break;
        }
        case 'T':
          moves.SetCell(1, Rows(), moves.Cell(1, Rows()) == kBlackMark ? kWhiteMark : kBlackMark);
          break;
        case 'X':
          moves.StringGrid1Click(2);
          RePlayRecord(game, moves);
          Remember();
          break;
        case 'U':
        case 'R': {
          const int before = Rows();
          ASSERT_TRUE(c == 'U' ? history.Undo(game, moves) : history.Redo(game, moves)) << step;
          EXPECT_TRUE(c == 'U' ? Rows() < before : Rows() > before) << step;
          ExpectRemembered(step);
          if (c == 'U' && !(game.BlackIsComputer && game.WhiteIsComputer)) {
            EXPECT_FALSE(game.IsComputer(game.Turn)) << step << ": the person is to move";
          }
          break;
        }
        case 'u':
        case 'r':
          EXPECT_FALSE(c == 'u' ? history.Undo(game, moves) : history.Redo(game, moves)) << step;
          EXPECT_EQ(moves.CopyText(), rowsBefore) << step;
          EXPECT_EQ(game.Board, boardBefore) << step;
          break;
        default:
          FAIL() << "unknown step " << c;
      }
    }
  }

  History history;
  std::map<int, Snapshot> seen;
};

struct Case {
  const char* name;
  bool blackComputer, whiteComputer;
  const char* script;
  int rowsAtEnd;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name << " " << c.script;
}

class UndoRedo : public ::testing::TestWithParam<Case> {};

TEST_P(UndoRedo, StepsLandOnPositionsOfTheGame) {
  const Case c = GetParam();
  Script s(c.blackComputer, c.whiteComputer);
  s.Run(c.script);
  if (c.rowsAtEnd >= 0) {
    EXPECT_EQ(s.Rows(), c.rowsAtEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UndoRedo,
    ::testing::Values(
        // Between persons a step is one move.
        Case{"PersonsOneMoveEach", false, false, "ppppUUURRRr", 4},
        Case{"PersonsBackToTheOpening", false, false, "ppUUuRR", 2},
        // Against the computer a step is the person's move and the replies after it.
        Case{"AgainstWhiteComputer", false, true, "pppUURUURRRr", 6},
        Case{"PersonWhiteAfterTheComputersOpening", true, false, "upUuRr", 3},
        Case{"NothingBeforeTheFirstMove", false, true, "ur", 0},
        // Two computers: nothing is taken back.
        Case{"TwoComputers", true, true, "u", -1},
        // A finished game can be taken back and played back to its end.
        Case{"AfterTheEnd", false, true, "eUURR", -1},
        Case{"PersonsAfterTheEnd", false, false, "eURUUR", -1},
        // A redo brings back what the undo took until the list changes in some other way.
        Case{"CutByADifferentMove", false, false, "pppUqr", 3},
        Case{"CutByTheSameMovePlayedAgain", false, true, "pppUpr", 6},
        Case{"CutByStart", false, false, "pUSr", 0}, Case{"CutByALoad", false, true, "ppULr", 2},
        Case{"CutByAReplay", false, false, "pppUXr", 2},
        Case{"UndoAfterAReplay", false, true, "pppXUR", 2},
        Case{"UndoAgainAfterARedo", false, false, "pppUURUR", 2},
        // The step follows the moves as they were played, whatever the rows say now.
        Case{"ARowTypedOverKeepsTheStep", false, true, "pppTU", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The person passed, the computer placed twice: one undo takes back the person's move before
// the pass and both of the computer's moves.
TEST(UndoRedoPass, TakesBackBothOfTheComputersMoves) {
  for (unsigned seed = 1; seed < 500; ++seed) {
    const PersonGame g = PlayPersonGame(seed);
    const int n = static_cast<int>(g.rows.size());
    // Rows i and i + 1 (numbered from 1) by one side, with a move of the other side after them.
    int i = 0;
    for (int r = 1; r + 2 <= n && i == 0; ++r)
      if (g.rows[r - 1][1] == g.rows[r][1] && g.rows[r + 1][1] != g.rows[r][1]) i = r;
    if (i == 0) continue;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", double move at row " + std::to_string(i));
    const bool computerIsBlack = g.rows[i - 1][1] == kBlackMark;
    int personRow = i - 1;
    while (personRow >= 1 && g.rows[personRow - 1][1] == g.rows[i - 1][1]) --personRow;
    ASSERT_GE(personRow, 1);

    GameFixture f;
    f.game.BlackIsComputer = computerIsBlack;
    f.game.WhiteIsComputer = !computerIsBlack;
    f.moves.ReplaceRows(std::vector<MoveList::Row>(g.rows.begin(), g.rows.begin() + i + 1));
    f.moves.StringGrid1Click(i + 1);
    RePlayRecord(f.game, f.moves);
    ASSERT_EQ(f.moves.RowCount() - 1, i + 1) << "the person is to move: the computer waits";

    History h;
    ASSERT_TRUE(h.Undo(f.game, f.moves));
    EXPECT_EQ(f.moves.Cell(0, 1).empty() ? 0 : f.moves.RowCount() - 1, personRow - 1);
    EXPECT_EQ(f.game.Board, g.boards[personRow - 1]);
    EXPECT_FALSE(f.game.IsComputer(f.game.Turn));
    ASSERT_TRUE(h.Redo(f.game, f.moves));
    EXPECT_EQ(f.moves.RowCount() - 1, i + 1);
    EXPECT_EQ(f.game.Board, g.boards[i + 1]);
    EXPECT_FALSE(f.game.IsComputer(f.game.Turn));
    return;
  }
  FAIL() << "no game with a pass among the seeds";
}

// A computer that never answers by itself.
class Silent : public MoveRequester {
 public:
  std::optional<Move> RequestMove(Side, int) override {
    ++requests;
    return std::nullopt;
  }
  void CancelRequest() override { ++cancels; }
  int requests = 0, cancels = 0;
};

TEST(UndoRedoThinking, UndoStopsTheComputerAndRedoAsksItAgain) {
  GameFixture f;
  Silent computer;
  f.game.SetRequester(&computer);
  f.game.WhiteLevel = kStrongLevel;
  f.game.StartGame();
  f.game.CellX = 2;
  f.game.CellY = 4;
  f.game.HumanMove();
  ASSERT_TRUE(f.game.Thinking());

  History h;
  ASSERT_TRUE(h.Undo(f.game, f.moves));
  EXPECT_EQ(computer.cancels, 1);
  EXPECT_FALSE(f.game.Thinking());
  EXPECT_EQ(f.moves.Cell(0, 1), "");
  EXPECT_EQ(f.game.Turn, Side::Black);
  EXPECT_EQ(f.game.CountDiscs(CellState::Empty), 60);
  EXPECT_EQ(f.game.LastMove, kNoMove);

  ASSERT_TRUE(h.Redo(f.game, f.moves));
  EXPECT_EQ(f.moves.RowCount(), 2);
  EXPECT_EQ(f.game.LastMove, (Move{2, 4}));
  EXPECT_TRUE(f.game.Thinking()) << "White is to move again and is asked";
  EXPECT_EQ(computer.requests, 2);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
