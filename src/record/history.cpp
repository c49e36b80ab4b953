#include "record/history.h"

#include <utility>

#include "record/replay.h"

namespace vtl {

namespace {

int DataRows(const MoveList& list) {
  return list.Cell(0, 1).empty() ? 0 : list.RowCount() - 1;
}

// As the replay reads a row's side.
Side SideOfRow(const MoveList& list, int row) {
  return list.Cell(1, row) == kBlackMark ? Side::Black : Side::White;
}

MoveList::Row RowTexts(const MoveList& list, int row) {
  MoveList::Row texts;
  for (int c = 0; c < MoveList::ColCount; ++c)
    texts[static_cast<std::size_t>(c)] = list.Cell(c, row);
  return texts;
}

}  // namespace

int FirstRowToUndo(const MoveList& list, bool blackIsComputer, bool whiteIsComputer) {
  const int last = DataRows(list);
  if (blackIsComputer && whiteIsComputer) return 0;
  if (!blackIsComputer && !whiteIsComputer) return last;
  const Side person = blackIsComputer ? Side::White : Side::Black;
  for (int r = last; r >= 1; --r)
    if (SideOfRow(list, r) == person) return r;
  return 0;
}

bool History::Undo(Game& game, MoveList& list) {
  const int from = FirstRowToUndo(list, game.BlackIsComputer, game.WhiteIsComputer);
  if (from == 0) return false;
  if (list.Revision() != revision_) undone_.clear();
  std::vector<MoveList::Row> rows;
  for (int r = from; r <= DataRows(list); ++r) rows.push_back(RowTexts(list, r));
  RebuildRecord(game, list, from - 1);
  undone_.push_back(std::move(rows));
  revision_ = list.Revision();
  return true;
}

bool History::Redo(Game& game, MoveList& list) {
  if (!CanRedo(list)) {
    undone_.clear();
    return false;
  }
  std::vector<MoveList::Row> rows;
  const int kept = DataRows(list);
  for (int r = 1; r <= kept; ++r) rows.push_back(RowTexts(list, r));
  for (MoveList::Row& row : undone_.back()) rows.push_back(std::move(row));
  undone_.pop_back();
  list.ReplaceRows(rows);
  const int n = static_cast<int>(rows.size());
  RebuildRecord(game, list, n);
  // The computer's own moves from here on are a change that ends the redo.
  revision_ = list.Revision();
  game.ComputerContinues(n);
  return true;
}

}  // namespace vtl
