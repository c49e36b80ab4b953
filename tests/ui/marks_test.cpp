// What the marks on the board show, worked out from the game and the options without a window.
#include "ui/Marks.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Never answers at once, so that the game waits for the computer's move.
class Later : public MoveRequester {
 public:
  std::optional<Move> RequestMove(Side, int) override { return std::nullopt; }
  void CancelRequest() override {}
};

// Two persons have opened with Black on c4 (cell (2, 4)); White is to move.
struct Scene {
  Scene() {
    f.game.BlackIsComputer = false;
    f.game.WhiteIsComputer = false;
    f.game.StartGame();
    opening = f.game.Board;
    f.game.CellX = 2;
    f.game.CellY = 4;
    f.game.HumanMove();
  }
  GameFixture f;
  Later later;
  Preferences prefs;
  HintMark hint;
  Move cursor = kNoMove;
  std::array<CellState, kCells> opening{};
};

// White's replies to c4: c5, c3 and e3, in the order the board is scanned.
const std::vector<Move> kWhiteReplies{{2, 3}, {2, 5}, {4, 5}};

TEST(Marks, ShowWhatTheOptionsAndTheGameAllow) {
  const struct Case {
    const char* name;
    void (*setUp)(Scene&);
    std::vector<Move> legal;
    Move last, hint, cursor;
  } cases[] = {
      {"every option off", [](Scene&) {}, {}, kNoMove, kNoMove, kNoMove},
      {"legal moves of the person to move", [](Scene& s) { s.prefs.legalMoves = true; },
       kWhiteReplies, kNoMove, kNoMove, kNoMove},
      {"none while a computer is to move",
       [](Scene& s) {
         s.prefs.legalMoves = true;
         s.f.game.WhiteIsComputer = true;
       },
       {},
       kNoMove,
       kNoMove,
       kNoMove},
      // The players changed under an awaited move: no marks until it is settled.
      {"none while a computer's move is awaited",
       [](Scene& s) {
         s.prefs.legalMoves = true;
         s.f.game.SetRequester(&s.later);
         s.f.game.WhiteIsComputer = true;
         s.f.game.WhiteLevel = kStrongLevel;
         s.f.game.StartGame();
         s.f.game.CellX = 2;
         s.f.game.CellY = 4;
         s.f.game.HumanMove();
         ASSERT_TRUE(s.f.game.Thinking());
         s.f.game.WhiteIsComputer = false;
       },
       {},
       kNoMove,
       kNoMove,
       kNoMove},
      {"the last move", [](Scene& s) { s.prefs.lastMove = true; }, {}, {2, 4}, kNoMove, kNoMove},
      {"no last move at the start of a game",
       [](Scene& s) {
         s.prefs.lastMove = true;
         s.f.game.StartGame();
       },
       {},
       kNoMove,
       kNoMove,
       kNoMove},
      {"a hint on the board it was found for",
       [](Scene& s) {
         s.hint = {{2, 5}, TicketOf(s.f.game)};
       },
       {},
       kNoMove,
       {2, 5},
       kNoMove},
      {"no hint on another board",
       [](Scene& s) {
         s.hint = {{2, 5}, TicketOf(s.opening, Side::White)};
       },
       {},
       kNoMove,
       kNoMove,
       kNoMove},
      // After a pass the board stays and the other side is to move.
      {"no hint for the other side on its board",
       [](Scene& s) {
         s.hint = {{2, 5}, TicketOf(s.f.game.Board, Side::Black)};
       },
       {},
       kNoMove,
       kNoMove,
       kNoMove},
      {"the keyboard cursor",
       [](Scene& s) {
         s.cursor = {7, 0};
       },
       {},
       kNoMove,
       kNoMove,
       {7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    c.setUp(s);
    if (::testing::Test::HasFatalFailure()) continue;
    const MarkState m = ComputeMarks(s.f.game, s.prefs, s.hint, s.cursor);
    EXPECT_EQ(m.legal, c.legal);
    if (!c.legal.empty()) {
      EXPECT_EQ(m.legalSide, Side::White);
    }
    EXPECT_EQ(m.hint, c.hint);
    EXPECT_EQ(m.cursor, c.cursor);
    EXPECT_EQ(m.last, c.last);
  }
}

// White's values after c4, found for `board` with `side` to move: two share the best.
ValuesMark WhiteValues(const std::array<CellState, kCells>& board, Side side = Side::White) {
  return {{{{2, 3}, 2, true}, {{2, 5}, -4, true}, {{4, 5}, 2, false}}, TicketOf(board, side), {}};
}

TEST(Marks, ValuesShowOnlyOnTheirPositionForThePersonToMove) {
  const struct Case {
    const char* name;
    void (*setUp)(Scene&, ValuesMark&);
    bool shown;
  } cases[] = {
      {"option off", [](Scene& s, ValuesMark&) { s.prefs.moveValues = false; }, false},
      {"their position", [](Scene&, ValuesMark&) {}, true},
      {"another board", [](Scene& s, ValuesMark& v) { v = WhiteValues(s.opening); }, false},
      // After a pass the board stays and the other side is to move.
      {"the other side to move",
       [](Scene& s, ValuesMark& v) { v = WhiteValues(s.f.game.Board, Side::Black); }, false},
      {"a computer to move", [](Scene& s, ValuesMark&) { s.f.game.WhiteIsComputer = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.prefs.moveValues = true;
    ValuesMark values = WhiteValues(s.f.game.Board);
    c.setUp(s, values);
    const MarkState m = ComputeMarks(s.f.game, s.prefs, s.hint, s.cursor, values);
    if (!c.shown) {
      EXPECT_TRUE(m.values.empty());
      continue;
    }
    ASSERT_EQ(m.values.size(), 3u);
    for (std::size_t i = 0; i < m.values.size(); ++i) {
      EXPECT_EQ(m.values[i].cell, values.values[i].cell);
      EXPECT_EQ(m.values[i].value, values.values[i].value);
      EXPECT_EQ(m.values[i].exact, values.values[i].exact);
    }
    EXPECT_TRUE(m.values[0].best);
    EXPECT_FALSE(m.values[1].best);
    EXPECT_TRUE(m.values[2].best) << "an estimate as high as the best stands out too";
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
