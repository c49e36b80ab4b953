/*
 * Takes the board, move list and turn back to an earlier point, either from the list's own rows or
 * from the game's record of moves. Both ways cut the list and finish in SettlePosition, which
 * reads the rebuilt board to choose the turn and count the discs, so it has to run last.
 */
#include "record/replay.h"

#include <string>

#include "record/convert.h"

namespace vtl {

namespace {

// The side to move after a placement by last: its opponent, unless only last can place.
Side NextToMove(Game& game, Side last) {
  const Side next = Opponent(last);
  // When neither side can place, the opponent still gets the turn.
  if (!game.CanPlace(next) && game.CanPlace(last)) return last;
  return next;
}

// Hands the turn to the side the replayed position gives and shows the counters.
void SettlePosition(Game& game, bool replayedAny, Side last) {
  // Without a placement there is no last mover to reckon from, so the turn stays as the caller's
  // reset left it.
  if (replayedAny) {
    game.Turn = NextToMove(game, last);
    game.display().SetTurnIndicator(game.Turn);
  }
  game.display().SetCounters(game.CountDiscs(CellState::Black), game.CountDiscs(CellState::White),
                             game.CountDiscs(CellState::Empty));
}

Message OffBoardMessage(int row, int x, int y) {
  return Message(kOffBoardMessage, {std::to_string(row), std::to_string(x), std::to_string(y)});
}

}  // namespace

void RePlayRecord(Game& game, MoveList& list) {
  const std::int32_t j = list.GetSelectedRow();
  RebuildRecord(game, list, j);
  game.ComputerContinues(j);
}

void RebuildRecord(Game& game, MoveList& list, std::int32_t j) {
  game.CancelThinking();
  game.ResetBoard();
  list.TruncateRecord(j);

  bool replayedAny = false;
  Side last = Side::Black;
  // An empty first cell means the list holds no moves, only its blank row.
  if (!list.Cell(0, 1).empty() && j > 0) {
    try {
      for (std::int32_t r = 1; r <= j; ++r) {
        const int x = StrToInt(list.Cell(2, r));
        const int y = StrToInt(list.Cell(3, r));
        if (!OnBoard(x, y)) throw Error(OffBoardMessage(r, x, y));
        // Any mark other than Black's counts as White.
        const Side side = list.Cell(1, r) == kBlackMark ? Side::Black : Side::White;
        // Rows are played as recorded, legal or not.
        game.PlaceAsRecorded(side, x, y);
        replayedAny = true;
        last = side;
      }
    } catch (const Error&) {
      SettlePosition(game, replayedAny, last);
      throw;
    }
  }
  SettlePosition(game, replayedAny, last);
}

void RebuildPlayed(Game& game, MoveList& list, std::size_t cursor) {
  game.ShowPlayed(cursor);
  const GameRecord& played = game.Played();
  // Passes have no row in the list, so only placements count: with three moves before the cursor,
  // one of them a pass, two rows stay.
  std::int32_t placed = 0;
  Side last = Side::Black;
  for (std::size_t i = 0; i < played.Cursor(); ++i)
    if (played.MoveAt(i) != ai::kPass) {
      ++placed;
      last = played.BlackMoves(i) ? Side::Black : Side::White;
    }
  list.TruncateRecord(placed);
  SettlePosition(game, placed > 0, last);
}

}  // namespace vtl
