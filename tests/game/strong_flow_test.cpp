// The strong levels think elsewhere: the flow stops where their move is needed and goes on when
// it arrives. Played that way, a game must unfold exactly as when the move comes at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/flow_support.h"
#include "record/replay.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// A strong player's stand-in: the last legal cell in scan order, so both runs agree.
Move LastLegal(Game& game, Side side) {
  for (int x = kBoardSize - 1; x >= 0; --x)
    for (int y = kBoardSize - 1; y >= 0; --y)
      if (game.CheckMove(x, y, side, false) > 0) return {x, y};
  return kNoMove;
}

class Thinker : public MoveRequester {
 public:
  Thinker(Game& game, bool later) : game_(game), later_(later) {}
  std::optional<Move> RequestMove(Side side, int level) override {
    requests.push_back(level);
    if (later_) return std::nullopt;
    return LastLegal(game_, side);
  }
  void CancelRequest() override { ++cancels; }

  std::vector<int> requests;  // the level of each request
  int cancels = 0;

 private:
  Game& game_;
  bool later_;
};

struct Match {
  explicit Match(bool later) : thinker(f.game, later) { f.game.SetRequester(&thinker); }

  // Answers every request, as the windows do when the worker is done.
  void Answer() {
    for (int i = 0; i < 200 && f.game.Thinking(); ++i)
      f.game.ResumeWith(LastLegal(f.game, f.game.Turn));
  }
  // The person to move plays the first legal cell in scan order.
  std::optional<Move> Pick() {
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y)
        if (f.game.CheckMove(x, y, f.game.Turn, false) > 0) return Move{x, y};
    return std::nullopt;
  }
  GameFixture f;
  Thinker thinker;
};

class StrongFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(StrongFlow, AnAnswerThatComesLaterPlaysTheSameGame) {
  const FlowCase c = GetParam();
  Match now(false), later(true);
  for (Match* run : {&now, &later}) PlayFlowCase(*run, c, {10, kStrongLevel, kStrongLevel});
  EXPECT_FALSE(later.thinker.requests.empty()) << "a strong level was asked";
  EXPECT_EQ(later.thinker.requests, now.thinker.requests);
  ExpectSameGame(later, now);
}

INSTANTIATE_TEST_SUITE_P(Players, StrongFlow,
                         ::testing::Values(FlowCase{"PersonAgainstLevel4", 0, 4, false},
                                           FlowCase{"Level5AgainstPerson", 5, 0, false},
                                           FlowCase{"Level5AgainstLevel4", 5, 4, false},
                                           FlowCase{"Level1AgainstLevel4", 1, 4, false},
                                           FlowCase{"ComputersGoOnAfterAReplay", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrongFlowControl, WhileThinkingClicksAreRefusedAndStartDropsTheAnswer) {
  Match run(true);
  Game& g = run.f.game;
  g.BlackIsComputer = false;
  g.WhiteIsComputer = true;
  g.WhiteLevel = kStrongLevel;
  g.StartGame();
  g.CellX = 2;
  g.CellY = 4;
  g.HumanMove();
  ASSERT_TRUE(g.Thinking());
  EXPECT_EQ(g.Turn, Side::White);
  const auto board = g.Board;
  const auto calls = run.f.display.calls.size();

  g.CellX = 4;
  g.CellY = 2;
  g.HumanMove();
  EXPECT_EQ(g.Board, board) << "a click while the computer thinks plays nothing";
  EXPECT_EQ(run.f.display.calls.size(), calls);

  g.ResumeWith({0, 0});  // not a legal placement: the answer is refused, thinking goes on
  EXPECT_TRUE(g.Thinking());
  EXPECT_EQ(g.Board, board);

  g.StartGame();
  EXPECT_EQ(run.thinker.cancels, 1);
  EXPECT_FALSE(g.Thinking());
  const auto opening = g.Board;
  g.ResumeWith(LastLegal(g, g.Turn));  // a late answer finds nothing waiting for it
  EXPECT_EQ(g.Board, opening);
  EXPECT_EQ(run.f.moves.RowCount(), 2);
  EXPECT_EQ(g.Turn, Side::Black);
}

TEST(StrongFlowControl, CancellingLeavesTheComputersSideToMove) {
  Match run(true);
  Game& g = run.f.game;
  g.BlackIsComputer = g.WhiteIsComputer = true;
  g.BlackLevel = g.WhiteLevel = 5;
  g.StartGame();
  ASSERT_TRUE(g.Thinking());
  g.ResumeWith(LastLegal(g, g.Turn));
  ASSERT_TRUE(g.Thinking()) << "White's turn is awaited next";
  g.CancelThinking();
  EXPECT_EQ(run.thinker.cancels, 1);
  EXPECT_FALSE(g.Thinking());
  EXPECT_EQ(g.Turn, Side::White);
  EXPECT_EQ(run.f.moves.RowCount(), 2);
  EXPECT_EQ(g.CountDiscs(CellState::Empty), 59);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
