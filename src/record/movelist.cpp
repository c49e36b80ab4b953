/*
 * Holds the record as rows of packed numbers where the cells read exactly as a move, and as kept
 * text where they don't. The row's kind tells Cell whether to build the text, look it up in texts_
 * or give nothing. SetCell turns a row into text, AddMove writes a packed one, and the loading
 * calls swap the whole table through Replace. The listener hears of insertions, removals and
 * resets both before and after rows_ changes.
 */
#include "record/movelist.h"

#include <utility>

#include "record/convert.h"

namespace vtl {

namespace {

const char* MarkOf(MoveRow::Kind kind) {
  return kind == MoveRow::Kind::White ? kWhiteMark : kBlackMark;
}

bool IsMoveKind(MoveRow::Kind kind) {
  return kind == MoveRow::Kind::Black || kind == MoveRow::Kind::White;
}

MoveList::Row TextsOf(const MoveRow& m) {
  if (!IsMoveKind(m.kind)) return {};
  return {std::to_string(m.number), MarkOf(m.kind), std::to_string(m.x), std::to_string(m.y)};
}

// The numbers of a row whose texts are exactly what a move shows, so that packing it loses
// nothing ("07" or "+7" stay text).
bool PackRow(const MoveList::Row& row, MoveRow& m) {
  if (row[1] == kBlackMark)
    m.kind = MoveRow::Kind::Black;
  else if (row[1] == kWhiteMark)
    m.kind = MoveRow::Kind::White;
  else
    return false;
  // A failure can leave m partly filled, so the caller has to overwrite it, as ReplaceRows does.
  return TryStrToInt(row[0], m.number) && TryStrToInt(row[2], m.x) && TryStrToInt(row[3], m.y) &&
         TextsOf(m) == row;
}

}  // namespace

// One blank data row is there from the start, so row 1 exists even in an empty list.
MoveList::MoveList() : rows_(1) {
  WriteHeader();
}

std::string MoveList::Cell(int col, int row) const {
  if (col < 0 || col >= ColCount || row < 0 || row >= RowCount()) return {};
  if (row == 0) return header_[static_cast<std::size_t>(col)];
  const MoveRow& m = rows_[static_cast<std::size_t>(row - 1)];
  switch (m.kind) {
    case MoveRow::Kind::Blank:
      return {};
    case MoveRow::Kind::Text: {
      // A Text row that came in through ReplaceMoves has no entry here and shows empty cells.
      const auto text = texts_.find(row);
      return text == texts_.end() ? std::string() : text->second[static_cast<std::size_t>(col)];
    }
    case MoveRow::Kind::Black:
    case MoveRow::Kind::White:
      break;
  }
  switch (col) {
    case 0:
      return std::to_string(m.number);
    case 1:
      return MarkOf(m.kind);
    case 2:
      return std::to_string(m.x);
    default:
      return std::to_string(m.y);
  }
}

const MoveRow* MoveList::MoveAt(int row) const {
  if (row < 1 || row >= RowCount()) return nullptr;
  const MoveRow& m = rows_[static_cast<std::size_t>(row - 1)];
  return IsMoveKind(m.kind) ? &m : nullptr;
}

void MoveList::SetCell(int col, int row, std::string text) {
  // Counted before the range check, so even a call that changes nothing makes History refuse a
  // redo.
  ++revision_;
  if (col < 0 || col >= ColCount || row < 0) return;
  if (row >= RowCount()) SetRowCount(row + 1);
  if (row == 0) {
    header_[static_cast<std::size_t>(col)] = std::move(text);
  } else {
    MoveRow& m = rows_[static_cast<std::size_t>(row - 1)];
    if (m.kind != MoveRow::Kind::Text) {
      // The other three cells keep what they showed. This must come before the kind changes, as
      // TextsOf gives empty cells for a Text row.
      texts_[row] = TextsOf(m);
      m.kind = MoveRow::Kind::Text;
    }
    texts_[row][static_cast<std::size_t>(col)] = std::move(text);
  }
  if (listener_) listener_->CellsChanged(row, row);
}

void MoveList::SetRowCount(int count) {
  ++revision_;
  if (count < 2) count = 2;
  const int old = RowCount();
  if (count > old) {
    // Growing from 3 to 5 table rows announces rows 3 to 4; the header is counted, so rows_ goes
    // from 2 to 4 entries.
    if (listener_) listener_->BeforeInsertRows(old, count - 1);
    rows_.resize(static_cast<std::size_t>(count - 1));
    if (listener_) listener_->AfterInsertRows();
  } else if (count < old) {
    if (listener_) listener_->BeforeRemoveRows(count, old - 1);
    rows_.resize(static_cast<std::size_t>(count - 1));
    // The keys are table rows, so those from count on belong to the dropped rows. Left behind,
    // they would outlive their rows.
    texts_.erase(texts_.lower_bound(count), texts_.end());
    if (listener_) listener_->AfterRemoveRows();
  }
}

void MoveList::WriteHeader() {
  header_ = {kHeaderTexts[0], kHeaderTexts[1], kHeaderTexts[2], kHeaderTexts[3]};
  if (listener_) listener_->CellsChanged(0, 0);
}

void MoveList::AddMove(bool isBlack, std::int32_t x, std::int32_t y) {
  ++revision_;
  // The first move fills the blank row 1; later ones append a row. Only the number cell of row 1
  // decides.
  if (!Cell(0, 1).empty()) SetRowCount(RowCount() + 1);
  const int r = RowCount() - 1;
  rows_[static_cast<std::size_t>(r - 1)] = {r, x, y,
                                            isBlack ? MoveRow::Kind::Black : MoveRow::Kind::White};
  // Row 1 may have been a text row with an empty number cell, whose old text must go.
  texts_.erase(r);
  if (listener_) listener_->CellsChanged(r, r);
}

void MoveList::TruncateRecord(std::int32_t n) {
  ++revision_;
  if (n > RowCount() - 1) return;
  // With 5 moves and n = 3, the table shrinks to 4 rows: the header and moves 1 to 3. For n = 0
  // row 1 stays, but blank.
  const int keep = n <= 0 ? 1 : n;
  // Dropped rows are gone with their text; row 1 of the empty list is emptied in place.
  if (n <= 0) {
    rows_[0] = MoveRow{};
    texts_.erase(1);
    if (listener_) listener_->CellsChanged(1, 1);
  }
  SetRowCount(keep + 1);
}

void MoveList::ReplaceRows(const std::vector<Row>& rows) {
  std::vector<MoveRow> packed(rows.size());
  std::map<int, Row> texts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // An all-empty row needs no work, because packed[i] starts as Blank.
    if (rows[i] == Row{} || PackRow(rows[i], packed[i])) continue;
    packed[i] = MoveRow{0, 0, 0, MoveRow::Kind::Text};
    texts.emplace(static_cast<int>(i) + 1, rows[i]);
  }
  Replace(std::move(packed), std::move(texts));
}

void MoveList::ReplaceMoves(std::vector<MoveRow> rows) {
  Replace(std::move(rows), {});
}

void MoveList::ReplaceGame(std::optional<StartPosition> start, std::vector<MoveRow> rows) {
  start_ = std::move(start);
  source_.reset();
  Replace(std::move(rows), {});
}

void MoveList::SetStart(std::optional<StartPosition> start) {
  ++revision_;
  start_ = std::move(start);
  source_.reset();
}

void MoveList::Replace(std::vector<MoveRow> rows, std::map<int, Row> texts) {
  ++revision_;
  if (listener_) listener_->BeforeReset();
  // RowCount must not fall below 2: AddMove and TruncateRecord write to row 1 without checking
  // that it exists.
  if (rows.empty()) rows.emplace_back();
  rows_ = std::move(rows);
  texts_ = std::move(texts);
  if (listener_) listener_->AfterReset();
}

std::string MoveList::CopyText() const {
  std::string text;
  for (int r = 0; r < RowCount(); ++r) {
    for (int c = 0; c < ColCount; ++c) {
      text += Cell(c, r);
      // Tabs part the cells and CR LF ends each row, the header and the last row included.
      text += c + 1 < ColCount ? "\t" : "\r\n";
    }
  }
  return text;
}

}  // namespace vtl
