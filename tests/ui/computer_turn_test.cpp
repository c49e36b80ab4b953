// The computer's turn with a worker that answers only when told: an answer to a request that a
// later one replaced is never played or shown, even when its move is legal in the new position.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "rules/notation.h"
#include "ui/thinking_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Both windows, the main one thinking through a worker that answers only when told.
struct Scripted : Thinking {
  void Click(int x, int y) { Thinking::Click({x, y}); }
  void Answer(std::uint64_t ticket, Move cell) { worker->Answer(ticket, cell); }
};

TEST(ComputerTurn, AnAnswerToAReplacedRequestIsNeverPlayed) {
  const struct Case {
    const char* name;
    int black, white;
    void (*ask)(Scripted&);    // leaves the first request awaited
    void (*again)(Scripted&);  // ends it and leaves a second one awaited
    Move move;                 // legal for the computer in the second request's position
  } cases[] = {
      {"Start",
       4,
       0,
       [](Scripted& w) { w.main->Game_StartExecute(); },
       [](Scripted& w) { w.main->Game_StartExecute(); },
       {2, 4}},
      {"a replay",
       0,
       0,
       [](Scripted& w) {
         w.main->Game_StartExecute();
         w.Click(2, 4);
         w.main->ApplyPlayers(0, 4);
         w.moves.StringGrid1Click(1);  // replays up to Black's c4: White is to move
         w.main->RePlayRecordExecute();
       },
       [](Scripted& w) { w.main->RePlayRecordExecute(); },
       {2, 5}},
      {"an undo while thinking",
       0,
       4,
       [](Scripted& w) {
         w.main->Game_StartExecute();
         w.Click(2, 4);
       },
       [](Scripted& w) {
         w.main->Game_UndoExecute();
         w.Click(2, 4);
       },
       {2, 5}},
      {"a hint, then the person's move",
       0,
       4,
       [](Scripted& w) {
         w.main->Game_StartExecute();
         w.main->Game_HintExecute();
       },
       [](Scripted& w) { w.Click(2, 4); },
       {2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scripted w;
    ASSERT_FALSE(w.main->Options().Chosen().pause);
    w.main->ApplyPlayers(c.black, c.white);
    c.ask(w);
    const std::uint64_t first = w.Latest();
    ASSERT_GT(first, 0u);
    c.again(w);
    const std::uint64_t second = w.Latest();
    ASSERT_GT(second, first);
    ASSERT_TRUE(w.game().Thinking());
    const int rows = w.Rows();
    ASSERT_GT(w.game().CheckMove(c.move.x, c.move.y, w.game().Turn, false), 0);

    w.Answer(first, c.move);
    EXPECT_EQ(w.Rows(), rows) << "the old answer is dropped";
    EXPECT_TRUE(w.game().Thinking());
    EXPECT_EQ(w.game().Board[CellIndex(c.move.x, c.move.y)], CellState::Empty);

    w.Answer(second, c.move);
    EXPECT_EQ(w.Rows(), rows + 1) << "the awaited answer is played";
    EXPECT_FALSE(w.game().Thinking());
    EXPECT_NE(w.game().Board[CellIndex(c.move.x, c.move.y)], CellState::Empty);
  }
}

TEST(ComputerTurn, AnAnswerToAnEarlierHintIsNeverShown) {
  Scripted w;
  w.main->ApplyPlayers(0, 4);
  w.main->Game_StartExecute();
  w.main->Game_HintExecute();
  const std::uint64_t first = w.Latest();
  w.main->Game_StartExecute();  // the same board again
  w.main->Game_HintExecute();
  const std::uint64_t second = w.Latest();
  ASSERT_GT(second, first);

  w.Answer(first, {2, 4});
  EXPECT_EQ(w.main->Marks().hint, kNoMove);
  EXPECT_TRUE(w.main->HintSearching()) << "the second hint is still awaited";
  w.Answer(second, {3, 5});
  EXPECT_EQ(w.main->Marks().hint, (Move{3, 5}));
  EXPECT_FALSE(w.main->HintSearching());
  EXPECT_EQ(w.Rows(), 0) << "a hint plays nothing";
}

// A change of players stops the search itself, not only the wait for its answer.
TEST(ComputerTurn, AChangeOfPlayersStopsTheSearch) {
  Scripted w;
  w.main->ApplyPlayers(4, 0);
  w.main->Game_StartExecute();
  const std::uint64_t move = w.Latest();
  const int before = w.worker->cancels;
  w.main->ApplyPlayers(0, 0);
  EXPECT_GT(w.worker->cancels, before);
  w.Answer(move, {2, 4});
  EXPECT_EQ(w.Rows(), 0);
  EXPECT_FALSE(w.game().Thinking());
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
