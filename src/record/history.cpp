/*
 * Undo cuts the game and the list back to a placement and stacks the cursor it left. Redo feeds
 * the game's own moves past the cursor into the list again, up to that position. Both then note
 * the list's revision, which CanRedo compares to notice other changes.
 */
#include "record/history.h"

#include "record/replay.h"
#include "rules/notation.h"

namespace vtl {

namespace {

// The game's index of the placement counted `row` from 1 (passes not counted).
std::size_t IndexOfRow(const GameRecord& played, int row) {
  // For moves A, pass, B, row 2 gives index 2: the break skips ++i, so the pass stays before the
  // cut.
  std::size_t i = 0;
  for (int placed = 0; i < played.Cursor(); ++i)
    if (played.MoveAt(i) != ai::kPass && ++placed == row) break;
  return i;
}

}  // namespace

int FirstRowToUndo(const GameRecord& played, bool blackIsComputer, bool whiteIsComputer) {
  if (blackIsComputer && whiteIsComputer) return 0;
  int rows = 0;
  int personRow = 0;
  for (std::size_t i = 0; i < played.Cursor(); ++i) {
    if (played.MoveAt(i) == ai::kPass) continue;
    ++rows;
    // With White the computer and placements B W B W, personRow ends at 3, so rows 3 and 4 go
    // together.
    if (played.BlackMoves(i) ? !blackIsComputer : !whiteIsComputer) personRow = rows;
  }
  return !blackIsComputer && !whiteIsComputer ? rows : personRow;
}

bool History::CanRedo(const Game& game, const MoveList& list) const {
  return !redoTo_.empty() && list.Revision() == revision_ &&
         redoTo_.back() <= game.Played().Length() && redoTo_.back() > game.Played().Cursor();
}

bool History::Undo(Game& game, MoveList& list) {
  const GameRecord& played = game.Played();
  const int row = FirstRowToUndo(played, game.BlackIsComputer, game.WhiteIsComputer);
  if (row == 0) return false;
  if (!CanRedo(game, list)) redoTo_.clear();
  // Pushed before RebuildPlayed moves the cursor, since played refers to the live game.
  redoTo_.push_back(played.Cursor());
  RebuildPlayed(game, list, IndexOfRow(played, row));
  revision_ = list.Revision();
  return true;
}

bool History::Redo(Game& game, MoveList& list) {
  if (!CanRedo(game, list)) {
    redoTo_.clear();
    return false;
  }
  const std::size_t to = redoTo_.back();
  redoTo_.pop_back();
  const std::size_t from = game.Played().Cursor();
  // An empty list still has one blank row, which must not count as a placement.
  int rows = list.Cell(0, 1).empty() ? 0 : list.RowCount() - 1;
  for (std::size_t i = from; i < to; ++i) {
    const int square = game.Played().MoveAt(i);
    if (square == ai::kPass) continue;
    list.AddMove(game.Played().BlackMoves(i), ai::CellXOfSquare(square), ai::CellYOfSquare(square));
    ++rows;
  }
  RebuildPlayed(game, list, to);
  // The computer's own moves from here on are a change that ends the redo.
  revision_ = list.Revision();
  game.ComputerContinues(rows);
  return true;
}

}  // namespace vtl
