#include "ui/Marks.h"

namespace vtl {

MarkState ComputeMarks(Game& game, const Preferences& prefs, const HintMark& hint, Move cursor) {
  MarkState m;
  // Legal moves help the person to move only; while a computer moves they would mislead.
  if (prefs.legalMoves && !game.Thinking() && !game.IsComputer(game.Turn)) {
    m.legalSide = game.Turn;
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y)
        if (game.CheckMove(x, y, game.Turn, false) > 0) m.legal.push_back({x, y});
  }
  const Move last = game.LastMove;
  if (prefs.lastMove && OnBoard(last.x, last.y) &&
      game.Board[CellIndex(last.x, last.y)] != CellState::Empty)
    m.last = last;
  if (hint.move != kNoMove && game.Board == hint.board) m.hint = hint.move;
  m.cursor = cursor;
  return m;
}

}  // namespace vtl
