// Games played twice, once with every move made at once and once with the computer's moves
// answered later through Game::ResumeWith: both runs must unfold alike.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "record/replay.h"
#include "support/test_support.h"

namespace vtl::test {

struct FlowCase {
  const char* name;
  int black;  // 0 person, else the computer's level
  int white;
  bool replay;  // afterwards both sides become computers and one row is replayed
};

// What a run gives: its fixture `f`, Answer() for every awaited move, and Pick() for the person's
// cell. The person plays until the game gives them nothing.
template <class Run>
void PlayPerson(Run& run) {
  for (int i = 0; i < 64; ++i) {
    run.Answer();
    const std::optional<Move> m = run.Pick();
    if (!m) return;
    run.f.game.CellX = m->x;
    run.f.game.CellY = m->y;
    run.f.game.HumanMove();
  }
}

struct Replay {
  int row;
  int black, white;  // the levels of both computers after the replay
};

template <class Run>
void PlayFlowCase(Run& run, const FlowCase& c, Replay replay) {
  Game& g = run.f.game;
  g.BlackIsComputer = c.black > 0;
  g.BlackLevel = c.black > 0 ? c.black : 1;
  g.WhiteIsComputer = c.white > 0;
  g.WhiteLevel = c.white > 0 ? c.white : 1;
  g.StartGame();
  PlayPerson(run);
  run.Answer();
  if (c.replay) {
    run.f.moves.StringGrid1Click(replay.row);
    g.BlackIsComputer = g.WhiteIsComputer = true;
    g.BlackLevel = replay.black;
    g.WhiteLevel = replay.white;
    RePlayRecord(g, run.f.moves);
    run.Answer();
  }
  EXPECT_FALSE(g.Thinking());
}

template <class Run>
void ExpectSameGame(const Run& later, const Run& now) {
  EXPECT_EQ(later.f.display.calls, now.f.display.calls);
  EXPECT_EQ(later.f.moves.CopyText(), now.f.moves.CopyText());
  EXPECT_EQ(later.f.game.Turn, now.f.game.Turn);
  EXPECT_GT(now.f.moves.RowCount(), 20) << "the game went on well past its opening";
}

}  // namespace vtl::test
