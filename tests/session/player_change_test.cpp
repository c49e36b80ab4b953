// A change of either side's player at any moment of the computer's turn: the game stays legal,
// the side to move is played by whom it is set to, and nothing stalls.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "rules/notation.h"
#include "rules/rules.h"
#include "session/session_fixture.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Leaves the opponent the fewest moves (the lowest square among equals), which brings passes.
int Choose(const ai::Position& p) {
  int best = -1, fewest = 65;
  for (std::uint64_t m = ai::LegalMoves(p); m; m &= m - 1) {
    const int square = std::countr_zero(m);
    const int left = std::popcount(ai::LegalMoves(ai::Play(p, square)));
    if (left < fewest) best = square, fewest = left;
  }
  return best;
}

Move ChooseOnBoard(Game& game) {
  return ai::CellOfSquare(Choose(ai::PositionOfBoard(game.Board, game.Turn)));
}

bool Over(Game& game) {
  return !game.CanPlace(Side::Black) && !game.CanPlace(Side::White);
}

// The list replays as a legal game: every row by the side that the rules give the move.
void ExpectLegalList(MoveList& moves) {
  std::vector<int> squares;
  std::vector<bool> black;
  for (int r = 1; r < moves.RowCount() && !moves.Cell(0, r).empty(); ++r) {
    squares.push_back(ai::SquareOfCell(std::stoi(moves.Cell(2, r)), std::stoi(moves.Cell(3, r))));
    black.push_back(moves.Cell(1, r) == kBlackMark);
  }
  const ai::Replayed played = ai::Replay(ai::OpeningPosition(), true, squares);
  ASSERT_EQ(played.fault, ai::ReplayFault::kNone) << "row " << played.moves.size() + 1;
  for (std::size_t i = 0; i < squares.size(); ++i)
    ASSERT_EQ(played.moves[i].black, black[i]) << "row " << i + 1 << " is the other side's";
}

enum class Kind { Computers, PersonAndComputer };
enum class Moment { Thinking, Arriving, PassBox };
enum class Target { Mover, Other };
enum class To { Person, OtherLevel, SameLevel, QuickLevel };

// A game and the moves of its players, one step at a time.
struct Play {
  Fixture f{0, 5};
  bool clicking = false;
  bool changed = false;
  int changes = 0;

  void Click() {
    const Move m = ChooseOnBoard(f.game());
    clicking = true;
    f.Click(m.x, m.y);
    clicking = false;
    f.Settle();
  }
  void Answer() {
    const auto& asked = f.worker->requests.at(f.Latest());
    f.worker->Answer(f.Latest(), ai::CellOfSquare(Choose(asked.position)));
  }
  void Change(Side side, To to) {
    Game& g = f.game();
    bool& computer = side == Side::Black ? g.BlackIsComputer : g.WhiteIsComputer;
    int& level = side == Side::Black ? g.BlackLevel : g.WhiteLevel;
    switch (to) {
      case To::Person:
        computer = false;
        break;
      case To::OtherLevel:
        computer = true;
        level = level == 5 ? 4 : 5;
        break;
      case To::SameLevel:
        computer = true;
        break;
      case To::QuickLevel:
        computer = true;
        level = 2;
        break;
    }
    f.session.PlayersChanged(side);
    changed = true;
    ++changes;
  }
  // One step of the game as its players would take it; false when it may not go on.
  bool Step() {
    Game& g = f.game();
    if (g.Thinking()) {
      EXPECT_TRUE(g.IsComputer(g.Turn)) << "the search plays for a person's side";
      Answer();
      f.Settle();
      return true;
    }
    if (!g.IsComputer(g.Turn)) {
      EXPECT_TRUE(g.CanPlace(g.Turn)) << "a person is to move with nothing to click";
      if (!g.CanPlace(g.Turn)) return false;
      Click();
      return true;
    }
    ADD_FAILURE() << "the computer is to move and nothing happens";
    return false;
  }
};

TEST(PlayerChange, AtAnyMomentOfTheComputersTurnTheGameGoesOnLegally) {
  for (Kind kind : {Kind::Computers, Kind::PersonAndComputer})
    for (Moment moment : {Moment::Thinking, Moment::Arriving, Moment::PassBox})
      for (Target target : {Target::Mover, Target::Other})
        for (To to : {To::Person, To::OtherLevel, To::SameLevel, To::QuickLevel}) {
          SCOPED_TRACE(testing::Message()
                       << "computers " << (kind == Kind::Computers) << ", moment "
                       << static_cast<int>(moment) << ", the mover " << (target == Target::Mover)
                       << ", to " << static_cast<int>(to));
          Play run;
          Game& g = run.f.game();
          g.BlackIsComputer = kind == Kind::Computers;
          g.BlackLevel = 5;
          // A person's side turned to the computer by the change: Black is the person.
          const auto sideOf = [&](Side mover) {
            return target == Target::Mover ? mover : Opponent(mover);
          };
          if (moment == Moment::PassBox)
            run.f.display.whileOpen = [&](const std::string& text) {
              // A box of the computer's turn: not the one a click opens.
              if (run.changed || run.clicking || text.find("がスキップします") == std::string::npos)
                return;
              run.Change(sideOf(g.Turn), to);
            };
          run.f.session.Start();
          run.f.Settle();
          for (int step = 0; step < 200 && !Over(g); ++step) {
            if (!run.changed && moment != Moment::PassBox && g.Thinking() && run.f.Rows() >= 20) {
              if (moment == Moment::Arriving) run.Answer();  // posted, not yet played
              run.Change(sideOf(g.Turn), to);
              run.f.Settle();
              continue;
            }
            if (!run.Step()) break;
            ASSERT_FALSE(testing::Test::HasFailure());
          }
          ASSERT_TRUE(run.changed) << "the moment never came";
          EXPECT_TRUE(Over(g)) << "the game stopped at row " << run.f.Rows();
          ExpectLegalList(run.f.moves);
          if (testing::Test::HasFailure()) return;
        }
}

// The person's side turned to the computer while the computer thinks: once the reply is
// played, the turn is the computer's and it thinks for it.
TEST(PlayerChange, TheOtherSideTurnedToTheComputerPlaysWhenItsTurnComes) {
  Fixture f(0, 5);
  f.session.Start();
  f.Click(2, 4);
  f.Settle();
  ASSERT_TRUE(f.game().Thinking());
  f.game().BlackIsComputer = true;
  f.game().BlackLevel = 5;
  f.session.PlayersChanged(Side::Black);
  f.worker->Answer(f.Latest(), {2, 5});
  f.Settle();
  EXPECT_EQ(f.Rows(), 2);
  EXPECT_EQ(f.game().Turn, Side::Black);
  EXPECT_TRUE(f.game().Thinking()) << "Black's computer thinks";
  EXPECT_EQ(f.session.Running(), Work::Move);
}

// A change of the side to move on its own turn waits for its next turn, as designed.
TEST(PlayerChange, TheSideToMoveTurnedToTheComputerWaitsForItsNextTurn) {
  Fixture f(0, 5);
  f.session.Start();
  f.game().BlackIsComputer = true;
  f.session.PlayersChanged(Side::Black);
  f.Settle();
  EXPECT_FALSE(f.game().Thinking());
  EXPECT_EQ(f.Rows(), 0);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
