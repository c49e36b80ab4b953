// What the marks on the board show, worked out from the game and the options without a window.
#include "ui/Marks.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/test_support.h"

namespace vtl::test {
namespace {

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
         s.hint = {{2, 5}, s.f.game.Board};
       },
       {},
       kNoMove,
       {2, 5},
       kNoMove},
      {"no hint on another board",
       [](Scene& s) {
         s.hint = {{2, 5}, s.opening};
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

}  // namespace
}  // namespace vtl::test
