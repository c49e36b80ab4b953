// With the pause on, the flow asks for the moves of levels 1 to 3 as well and waits for them.
// Answered with the move drawn when the answer comes, a game must unfold exactly as when the move
// is made at once, draws included. The last placement is kept for the board's mark.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/flow_support.h"
#include "record/replay.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

class Pacer : public MoveRequester {
 public:
  explicit Pacer(bool asks) : asks_(asks) {}
  std::optional<Move> RequestMove(Side, int level) override {
    levels.push_back(level);
    return std::nullopt;
  }
  void CancelRequest() override {}
  bool AsksEveryLevel() const override { return asks_; }

  std::vector<int> levels;

 private:
  bool asks_;
};

struct Player {
  explicit Player(bool paced) : pacer(paced) { f.game.SetRequester(&pacer); }
  // As the windows do when the pause is over.
  void Answer() {
    for (int i = 0; i < 200 && f.game.Thinking(); ++i)
      f.game.ResumeWith(f.game.ChooseMove(f.game.Turn));
  }
  // The last column's first legal cell.
  std::optional<Move> Pick() {
    for (int x = kBoardSize - 1; x >= 0; --x)
      for (int y = 0; y < kBoardSize; ++y)
        if (f.game.CheckMove(x, y, f.game.Turn, false) > 0) return Move{x, y};
    return std::nullopt;
  }
  GameFixture f;
  Pacer pacer;
};

class PacedFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(PacedFlow, AnAnswerAfterThePausePlaysTheSameGame) {
  const FlowCase c = GetParam();
  Player now(false), paced(true);
  for (Player* run : {&now, &paced}) PlayFlowCase(*run, c, {8, 2, 3});
  EXPECT_TRUE(now.pacer.levels.empty()) << "without the pause nothing is asked";
  EXPECT_FALSE(paced.pacer.levels.empty());
  ExpectSameGame(paced, now);
}

INSTANTIATE_TEST_SUITE_P(Players, PacedFlow,
                         ::testing::Values(FlowCase{"PersonAgainstLevel1", 0, 1, false},
                                           FlowCase{"Level2AgainstPerson", 2, 0, false},
                                           FlowCase{"Level3AgainstLevel1", 3, 1, false},
                                           FlowCase{"ComputersAfterAReplay", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PacedFlow, EveryMoveOfAComputerGameWaitsForItsAnswer) {
  Player run(true);
  Game& g = run.f.game;
  g.BlackIsComputer = g.WhiteIsComputer = true;
  g.StartGame();
  for (int placed = 0; placed < 4; ++placed) {
    ASSERT_TRUE(g.Thinking());
    EXPECT_EQ(run.f.game.CountDiscs(CellState::Empty), 60 - placed);
    g.ResumeWith(g.ChooseMove(g.Turn));
  }
  EXPECT_EQ(run.pacer.levels, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(LastMove, FollowsEveryPlacementAndTheRebuilds) {
  GameFixture f;
  EXPECT_EQ(f.game.LastMove, kNoMove);
  f.game.StartGame();
  EXPECT_EQ(f.game.LastMove, kNoMove);
  f.game.CellX = 2;
  f.game.CellY = 4;
  f.game.HumanMove();
  const MoveRow* reply = f.moves.MoveAt(2);
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(f.game.LastMove, (Move{reply->x, reply->y})) << "the computer's reply";

  f.moves.StringGrid1Click(1);
  f.game.WhiteIsComputer = false;
  RePlayRecord(f.game, f.moves);
  EXPECT_EQ(f.game.LastMove, (Move{2, 4})) << "the last replayed row";
  f.moves.StringGrid1Click(0);
  RePlayRecord(f.game, f.moves);
  EXPECT_EQ(f.game.LastMove, kNoMove);

  f.game.HumanMove();
  EXPECT_EQ(f.game.LastMove, (Move{2, 4}));
  f.game.StartGame();
  EXPECT_EQ(f.game.LastMove, kNoMove);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
