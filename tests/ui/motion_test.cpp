// Moves that turn: the captured discs turn outward from the placed one, the board ends exactly
// as without the turning, the counters and the turn follow at the end, and clicks, Start, Undo
// and End finish what still moves at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>

#include <string>
#include <utility>
#include <vector>

#include "ui/MoveAnimator.h"
#include "ui/thinking_support.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

TEST(TurningOrder, RingsTurnOutwardAndAllEndTogetherInTheirNewColour) {
  // White's discs captured by Black at a1 along the row, the column and the diagonal.
  const Move placed{0, 0};
  const std::vector<TurningDisc> turns = {{{1, 0}, CellState::Black, 1},
                                          {{2, 0}, CellState::Black, 1},
                                          {{3, 0}, CellState::Black, 1},
                                          {{0, 1}, CellState::Black, 1},
                                          {{1, 1}, CellState::Black, 1}};
  const auto at = [&](double ms) { return MoveAnimator::FrameAt(placed, turns, ms); };
  for (const TurningDisc& d : at(0)) {
    EXPECT_EQ(d.colour, CellState::White) << "nothing has turned yet";
    EXPECT_DOUBLE_EQ(d.width, 1);
  }
  // When each disc first shows its new colour.
  std::vector<double> turned(turns.size(), -1);
  double narrowest = 1;
  for (double ms = 0; ms <= MoveAnimator::kMoveMs; ms += 1) {
    const std::vector<TurningDisc> frame = at(ms);
    ASSERT_EQ(frame.size(), turns.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
      EXPECT_EQ(frame[i].cell, turns[i].cell);
      EXPECT_GE(frame[i].width, 0);
      EXPECT_LE(frame[i].width, 1);
      narrowest = std::min(narrowest, frame[i].width);
      if (turned[i] < 0 && frame[i].colour == CellState::Black) turned[i] = ms;
    }
  }
  EXPECT_LT(narrowest, 0.05) << "a disc narrows to a line on its way";
  for (const TurningDisc& d : at(MoveAnimator::kMoveMs)) {
    EXPECT_EQ(d.colour, CellState::Black);
    EXPECT_NEAR(d.width, 1, 1e-9);
  }
  // The three rings: (1,0), (0,1) and (1,1) together, then (2,0), then (3,0).
  EXPECT_EQ(turned[0], turned[3]);
  EXPECT_EQ(turned[0], turned[4]);
  EXPECT_LT(turned[0], turned[1]);
  EXPECT_LT(turned[1], turned[2]);
  EXPECT_GT(turned[2], MoveAnimator::kMoveMs / 2) << "the farthest turns last";
}

// Where the turn shows on the window's turn disc.
Side TurnShown(TMainForm& f) {
  return f.Status().Chip_Turn->brushColor() == QColor(Qt::black) ? Side::Black : Side::White;
}

struct Motion : OptionsOff, Windows {
  explicit Motion(bool animate, const std::string& settings = {}) : Windows(settings) {
    if (animate) main->Menus().OptionAnimate->trigger();
  }
  void Click(Move m) {
    game().CellX = m.x;
    game().CellY = m.y;
    main->O_Board_PaintClick();
  }
  bool Settled() {
    return WaitUntil([this] { return !main->Stage().Moving(); });
  }
  QImage Board() { return main->Board().O_Board->grab().toImage(); }
  // A legal cell for the side to move: the first from the top left.
  Move FirstLegal() {
    for (int y = 0; y < kBoardSize; ++y)
      for (int x = 0; x < kBoardSize; ++x)
        if (game().CheckMove(x, y, game().Turn, false) > 0) return {x, y};
    return kNoMove;
  }
  // The discs, the counters and the turn as the game stands, every disc whole.
  void ExpectPictureOfGame() {
    TMainForm& f = *main;
    for (int i = 0; i < kCells; ++i) {
      const CellState state = game().Board[static_cast<std::size_t>(i)];
      const TShape& disc = *f.Board().Discs[static_cast<std::size_t>(i)];
      ASSERT_EQ(!disc.isHidden(), state != CellState::Empty) << i;
      if (state == CellState::Empty) continue;
      EXPECT_EQ(disc.brushColor(), QColor(state == CellState::Black ? Qt::black : Qt::white)) << i;
      EXPECT_EQ(disc.squeeze(), 1) << i;
    }
    EXPECT_EQ(f.Status().Count_BL->text().toInt(), game().CountDiscs(CellState::Black));
    EXPECT_EQ(f.Status().Count_WH->text().toInt(), game().CountDiscs(CellState::White));
    EXPECT_EQ(f.Status().Count_NO->text().toInt(), game().CountDiscs(CellState::Empty));
    EXPECT_FALSE(f.Stage().Moving());
    EXPECT_FALSE(f.Stage().Ticking()) << "nothing runs while nothing moves";
  }
};

// A person (Black, always the first legal cell) against level 1, with the last move marked;
// the computer replies at once or after the pause. The board is grabbed once all is settled.
struct Played {
  std::vector<QImage> boards;
  std::vector<QString> messages;
};

Played PlayAgainstLevel1(bool animate, bool pause) {
  Motion m(animate, "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n");
  m.main->Menus().OptionLastMove->trigger();
  if (pause) m.main->Menus().OptionPause->trigger();
  m.main->Menus().Game_Start->trigger();
  Played played;
  // With the pause each reply takes its time: a dozen moves show the same.
  for (int move = 0; move < (pause ? 12 : 40); ++move) {
    const Move cell = m.FirstLegal();
    if (cell == kNoMove) break;
    m.Click(cell);
    if (animate && move == 0) {
      EXPECT_TRUE(m.main->Stage().Moving()) << "the first move turns";
      EXPECT_TRUE(m.main->Stage().Ticking());
    }
    EXPECT_TRUE(WaitUntil([&] {
      return !m.game().Thinking() && !m.main->Stage().Moving() &&
             (m.game().Turn == Side::Black || m.FirstLegal() == kNoMove);
    }));
    if (::testing::Test::HasFailure()) break;
    m.ExpectPictureOfGame();
    played.boards.push_back(m.Board());
  }
  played.messages = m.prompts.messages;
  return played;
}

TEST(AnimatedMoves, EveryMoveEndsOnTheBoardOfTheGameWithoutTurning) {
  for (const bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "computer after the pause" : "computer at once");
    const Played still = PlayAgainstLevel1(false, pause);
    const Played turning = PlayAgainstLevel1(true, pause);
    ASSERT_GE(still.boards.size(), 10u);
    ASSERT_EQ(turning.boards.size(), still.boards.size());
    for (std::size_t i = 0; i < still.boards.size(); ++i)
      EXPECT_EQ(turning.boards[i], still.boards[i]) << "after move " << i + 1;
    EXPECT_EQ(turning.messages, still.messages);
  }
}

TEST(AnimatedMoves, CountersAndTurnChangeWhenTheLastDiscHasTurned) {
  Motion m(true);
  m.main->ApplyPlayers(0, 0);
  m.main->Menus().Game_Start->trigger();
  m.Click({2, 4});
  TMainForm& f = *m.main;
  EXPECT_EQ(m.game().Turn, Side::White) << "the game itself has moved on";
  EXPECT_EQ(f.Status().Count_BL->text(), "2");
  EXPECT_EQ(f.Status().Count_NO->text(), "60");
  EXPECT_EQ(TurnShown(f), Side::Black);
  const TShape& captured = *f.Board().Discs[CellIndex(3, 4)];
  EXPECT_TRUE(WaitUntil([&] { return captured.squeeze() < 0.5; }, 1000)) << "the disc turns";
  EXPECT_EQ(f.Status().Count_BL->text(), "2") << "not while it turns";
  ASSERT_TRUE(m.Settled());
  EXPECT_EQ(f.Status().Count_BL->text(), "4");
  EXPECT_EQ(f.Status().Count_WH->text(), "1");
  EXPECT_EQ(f.Status().Count_NO->text(), "59");
  EXPECT_EQ(TurnShown(f), Side::White);
  m.ExpectPictureOfGame();
}

// Two persons: Black's c4, then an action at once while it turns. (A click: see below.)
TEST(AnimatedMoves, ActionsDuringTheTurningFinishItAtOnce) {
  struct Case {
    const char* what;
    void (*act)(Motion&);
    int rows;  // placements in the list afterwards
  } cases[] = {
      {"Start", [](Motion& m) { m.main->Menus().Game_Start->trigger(); }, 0},
      {"Undo", [](Motion& m) { m.main->Menus().Game_Undo->trigger(); }, 0},
      {"End", [](Motion& m) { m.main->Menus().Game_end->trigger(); }, 1},
      {"the review's browsing", [](Motion& m) { m.main->ShowPositionAt(1); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Motion m(true);
    m.main->ApplyPlayers(0, 0);
    m.main->Menus().Game_Start->trigger();
    m.Click({2, 4});
    ASSERT_TRUE(m.main->Stage().Moving());
    c.act(m);
    EXPECT_EQ(m.moves.Cell(0, 1).empty() ? 0 : m.moves.RowCount() - 1, c.rows);
    m.ExpectPictureOfGame();
    EXPECT_EQ(TurnShown(*m.main), m.game().Turn);
  }
}

TEST(AnimatedMoves, AClickDuringTheTurningIsTakenAsWithout) {
  std::vector<QImage> boards;
  for (const bool animate : {false, true}) {
    Motion m(animate);
    m.main->ApplyPlayers(0, 0);
    m.main->Menus().Game_Start->trigger();
    m.Click({2, 4});
    m.Click({2, 5});
    m.Click({3, 5});
    EXPECT_EQ(m.moves.RowCount(), 4);
    ASSERT_TRUE(m.Settled());
    boards.push_back(m.Board());
  }
  EXPECT_EQ(boards[1], boards[0]);
}

TEST(AnimatedMoves, GamesOfWeakComputersPlayOutAtOnce) {
  Motion m(true);
  m.main->ApplyPlayers(1, 1);
  m.main->Menus().Game_Start->trigger();
  EXPECT_FALSE(m.main->Stage().Moving());
  EXPECT_GT(m.moves.RowCount(), 40);
  ASSERT_FALSE(m.prompts.messages.empty()) << "the result, at once";
  EXPECT_FALSE(m.prompts.messages.back().contains(QStringLiteral("スキップ")));
  m.ExpectPictureOfGame();
}

TEST(AnimatedMoves, AReplyThatComesLaterTurnsWhenItComes) {
  OptionsOff clean;
  Thinking w;
  w.main->Menus().OptionAnimate->trigger();
  w.main->ApplyPlayers(0, 4);
  w.main->Menus().Game_Start->trigger();
  w.Click({2, 4});
  ASSERT_TRUE(WaitUntil([&] { return !w.main->Stage().Moving(); }));
  ASSERT_NE(w.worker, nullptr);
  EXPECT_EQ(w.main->Status().Count_BL->text(), "4");
  // White's c6 takes back d5.
  w.worker->Answer(w.worker->LatestSearch(), {2, 5});
  EXPECT_TRUE(w.main->Stage().Moving());
  EXPECT_EQ(w.main->Status().Count_BL->text(), "4") << "not before the disc has turned";
  const TShape& taken = *w.main->Board().Discs[CellIndex(3, 4)];
  EXPECT_TRUE(WaitUntil([&] { return taken.squeeze() < 0.5; }, 1000));
  ASSERT_TRUE(WaitUntil([&] { return !w.main->Stage().Moving(); }));
  EXPECT_EQ(taken.brushColor(), QColor(Qt::white));
  EXPECT_EQ(taken.squeeze(), 1);
  EXPECT_EQ(w.main->Status().Count_BL->text(), "3");
  EXPECT_EQ(w.main->Status().Count_WH->text(), "3");
  EXPECT_EQ(TurnShown(*w.main), Side::Black);
  EXPECT_FALSE(w.main->Stage().Ticking());
}

TEST(AnimatedMoves, OffByDefaultAndNothingMoves) {
  Motion m(false);
  m.main->ApplyPlayers(0, 0);
  m.main->Menus().Game_Start->trigger();
  m.Click({2, 4});
  EXPECT_FALSE(m.main->Stage().Moving());
  EXPECT_EQ(m.main->Status().Count_BL->text(), "4");
  m.ExpectPictureOfGame();
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
