// A game opened or pasted is shown where it stands: no computer plays into it, and one that is
// over says so whoever is to move.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "rules/notation.h"
#include "rules/rules.h"
#include "session/session_fixture.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// A game from the opening, each side taking its lowest legal square, up to `plies` moves.
std::vector<MoveRow> Played(int plies) {
  std::vector<MoveRow> rows;
  // The position knows the side to move and its opponent but not their colours, so black is kept
  // beside it and flips with each move and each pass.
  ai::Position p = ai::OpeningPosition();
  bool black = true;
  while (static_cast<int>(rows.size()) < plies && !ai::GameOver(p)) {
    // A pass gets no row. As the game is not over, a side that cannot move has an opponent who
    // can, so after the pass there is a legal square and countr_zero cannot return 64.
    if (ai::LegalMoves(p) == 0) {
      p = ai::Play(p, ai::kPass);
      black = !black;
    }
    const int square = std::countr_zero(ai::LegalMoves(p));
    const Move cell = ai::CellOfSquare(square);
    rows.push_back({static_cast<std::int32_t>(rows.size() + 1), cell.x, cell.y,
                    black ? MoveRow::Kind::Black : MoveRow::Kind::White});
    p = ai::Play(p, square);
    black = !black;
  }
  return rows;
}

void Show(Fixture& f, std::vector<MoveRow> rows) {
  // Counted before the rows are moved away. Row n stands for the position after move n, so
  // clicking this row selects the end of the game.
  const auto last = static_cast<int>(rows.size());
  f.moves.ReplaceGame(std::nullopt, std::move(rows));
  f.moves.StringGrid1Click(last);
  f.session.ShowListedGame();
  f.Settle();
}

TEST(ShownGame, NoComputerPlaysIntoAGameShown) {
  const struct Case {
    const char* name;
    int black, white, plies;
  } cases[] = {
      {"one move, White at level 1", 0, 1, 1},
      {"one move, White at level 5", 0, 5, 1},
      {"ten moves, Black at level 2", 2, 0, 10},
      {"ten moves, both at level 5", 5, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.black, c.white);
    Show(f, Played(c.plies));
    EXPECT_EQ(f.Rows(), c.plies);
    EXPECT_FALSE(f.game().Thinking());
    EXPECT_EQ(f.Latest(), 0u) << "nothing was asked of the thinking thread";
    EXPECT_TRUE(f.display.messages.empty());
    // RePlay goes on from there as designed.
    const bool computerToMove = f.game().IsComputer(f.game().Turn);
    f.session.RePlay();
    f.Settle();
    // After one move White is to play: level 1 replies at once and adds a row, while level 5
    // leaves a search under way. Either shows that the computer took its turn.
    EXPECT_EQ(f.game().Thinking() || f.Rows() > c.plies, computerToMove);
  }
}

TEST(ShownGame, AFinishedGameShowsItsResultWhoeverIsToMove) {
  // 64 squares less the 4 opening discs leave at most 60 moves, so this limit never cuts the game
  // short.
  const std::vector<MoveRow> whole = Played(60);
  for (const auto& [black, white] : {std::pair{0, 0}, {0, 1}, {1, 0}, {5, 5}}) {
    SCOPED_TRACE(testing::Message() << "players " << black << ", " << white);
    Fixture f(black, white);
    Show(f, whole);
    ASSERT_EQ(f.display.messages.size(), 1u);
    const int b = f.game().CountDiscs(CellState::Black), w = f.game().CountDiscs(CellState::White);
    EXPECT_EQ(f.display.messages[0], b > w   ? kBlackWinsMessage
                                     : w > b ? kWhiteWinsMessage
                                             : kDrawMessage);
    // Comparing the whole vector also proves that the end was reported once.
    EXPECT_EQ(f.display.events, std::vector{GameEvent::Ended(b, w)});
    EXPECT_EQ(f.Rows(), static_cast<int>(whole.size()));
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
