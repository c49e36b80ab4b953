#include "record/movelist.h"

#include <utility>

namespace vtl {

namespace {
const std::string kEmpty;
}

MoveList::MoveList() : rows_(2) {
  WriteHeader();
}

const std::string& MoveList::Cell(int col, int row) const {
  if (col < 0 || col >= ColCount || row < 0 || row >= RowCount()) return kEmpty;
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void MoveList::SetCell(int col, int row, std::string text) {
  if (col < 0 || col >= ColCount || row < 0) return;
  if (row >= RowCount()) SetRowCount(row + 1);
  rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
  if (listener_) listener_->CellsChanged(row, row);
}

void MoveList::SetRowCount(int count) {
  if (count < 2) count = 2;
  const int old = RowCount();
  if (count > old) {
    if (listener_) listener_->BeforeInsertRows(old, count - 1);
    rows_.resize(static_cast<std::size_t>(count));
    if (listener_) listener_->AfterInsertRows();
  } else if (count < old) {
    if (listener_) listener_->BeforeRemoveRows(count, old - 1);
    rows_.resize(static_cast<std::size_t>(count));
    if (listener_) listener_->AfterRemoveRows();
  }
}

void MoveList::WriteHeader() {
  rows_[0] = {"手数", "色", "Ｘ位置", "Ｙ位置"};
  if (listener_) listener_->CellsChanged(0, 0);
}

void MoveList::AddMove(bool isBlack, std::int32_t x, std::int32_t y) {
  if (!rows_[1][0].empty()) SetRowCount(RowCount() + 1);
  const int r = RowCount() - 1;
  rows_[static_cast<std::size_t>(r)] = {std::to_string(r), isBlack ? kBlackMark : kWhiteMark,
                                        std::to_string(x), std::to_string(y)};
  if (listener_) listener_->CellsChanged(r, r);
}

void MoveList::TruncateRecord(std::int32_t n) {
  if (n > RowCount() - 1) return;
  const int keep = n <= 0 ? 1 : n;
  // Dropped rows are gone with their text; row 1 of the empty list is emptied in place.
  if (n <= 0) {
    rows_[1] = Row{};
    if (listener_) listener_->CellsChanged(1, 1);
  }
  SetRowCount(keep + 1);
}

void MoveList::ReplaceRows(std::vector<Row> rows) {
  if (listener_) listener_->BeforeReset();
  Row header = std::move(rows_[0]);
  if (rows.empty()) rows.emplace_back();
  rows.insert(rows.begin(), std::move(header));
  rows_ = std::move(rows);
  if (listener_) listener_->AfterReset();
}

std::string MoveList::CopyText() const {
  std::string text;
  for (const Row& row : rows_) {
    for (int c = 0; c < ColCount; ++c) {
      text += row[static_cast<std::size_t>(c)];
      text += c + 1 < ColCount ? "\t" : "\r\n";
    }
  }
  return text;
}

}  // namespace vtl
