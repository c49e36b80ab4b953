/*
 * Builds the marks for one moment from scratch. A mark whose test fails keeps its default, kNoMove
 * or an empty list.
 */
#include "ui/Marks.h"

#include <algorithm>

namespace vtl {

MarkState ComputeMarks(Game& game, const Preferences& prefs, const HintMark& hint, Move cursor,
                       const ValuesMark& values) {
  MarkState m;
  // Legal moves and their values help the person to move only; while a computer moves they
  // would mislead.
  const bool person = !game.Thinking() && !game.IsComputer(game.Turn);
  if (prefs.legalMoves && person) {
    m.legalSide = game.Turn;
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y)
        if (game.CheckMove(x, y, game.Turn, false) > 0) m.legal.push_back({x, y});
  }
  const Move last = game.LastMove;
  // OnBoard is tested first, since it guards the index into Board.
  if (prefs.lastMove && OnBoard(last.x, last.y) &&
      game.Board[CellIndex(last.x, last.y)] != CellState::Empty)
    m.last = last;
  const PositionTicket now = TicketOf(game);
  // The ticket drops a hint found for another position.
  if (hint.move != kNoMove && hint.ticket == now) m.hint = hint.move;
  m.cursor = cursor;
  if (prefs.moveValues && person && values.ticket == now && !values.values.empty()) {
    m.values = values.values;
    // The best is known only after a full pass, so flags are set in a second one; of 4, 7, 7 both
    // sevens are marked.
    int best = m.values.front().value;
    for (const CellValue& v : m.values) best = std::max(best, v.value);
    for (CellValue& v : m.values) v.best = v.value == best;
  }
  return m;
}

}  // namespace vtl
