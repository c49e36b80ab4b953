// The move list: a table of text cells, row 0 the header, one row per placement.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "record/ggf.h"

namespace vtl {

inline constexpr const char* kBlackMark = "●";
inline constexpr const char* kWhiteMark = "○";
// Row 0 of the list, as a record window shows it and as Copy puts it on the clipboard.
inline constexpr std::array<const char*, 4> kHeaderTexts = {"手数", "色", "Ｘ位置", "Ｙ位置"};

// Told about every change, so that a view can follow the list without a copy of its own.
// Rows are table rows (row 0 is the header).
class MoveListListener {
 public:
  virtual ~MoveListListener() = default;
  virtual void BeforeInsertRows(int first, int last) = 0;
  virtual void AfterInsertRows() = 0;
  virtual void BeforeRemoveRows(int first, int last) = 0;
  virtual void AfterRemoveRows() = 0;
  virtual void CellsChanged(int firstRow, int lastRow) = 0;
  virtual void BeforeReset() = 0;
  virtual void AfterReset() = 0;
};

// A data row held as numbers; its texts are made when shown, so that a row of a long
// record costs 16 bytes instead of four strings.
struct MoveRow {
  enum class Kind : std::uint8_t { Black, White, Blank, Text };
  std::int32_t number = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  Kind kind = Kind::Blank;  // Blank: every cell empty; Text: the cells are kept as text
};

class MoveList : public MoveRecorder {
 public:
  static constexpr int ColCount = 4;
  using Row = std::array<std::string, ColCount>;

  MoveList();

  int RowCount() const { return static_cast<int>(rows_.size()) + 1; }
  // The empty text for a row at or beyond RowCount.
  std::string Cell(int col, int row) const;
  // The row's numbers when its cells are exactly a move's texts, else nullptr.
  const MoveRow* MoveAt(int row) const;
  void SetCell(int col, int row, std::string text);
  // Grows with empty rows or drops rows from the end; never below 2.
  void SetRowCount(int count);

  void WriteHeader();
  void AddMove(bool isBlack, std::int32_t x, std::int32_t y) override;
  void TruncateRecord(std::int32_t n) override;
  // Replace all data rows at once (a load); an empty vector gives the empty list.
  void ReplaceRows(const std::vector<Row>& rows);
  // Rows of Kind::Text show empty cells here.
  void ReplaceMoves(std::vector<MoveRow> rows);
  // Another game: its rows, played from `start` (none: the standard opening). It has no
  // source until SetSource gives it one.
  void ReplaceGame(std::optional<StartPosition> start, std::vector<MoveRow> rows);
  // The game's start; the rows are left as they are (a new game empties them first). A new
  // game is our own: the source goes.
  void SetStart(std::optional<StartPosition> start);
  const StartPosition* Start() const override { return start_ ? &*start_ : nullptr; }
  // The GGF game that the rows were read from (its players, place, date, type, komi, result
  // and each move's evaluation and time), kept through moves, replays, undo and redo so that
  // the game written back is still the one read (GgfOfList); null for a game of our own.
  void SetSource(std::shared_ptr<const ggf::Game> source) { source_ = std::move(source); }
  const std::shared_ptr<const ggf::Game>& Source() const { return source_; }

  // The row the user last chose in the grid; 0 until the first choice.
  std::int32_t GetSelectedRow() const { return SelectedRow; }
  // A click reported by the grid, with its current row.
  void StringGrid1Click(int currentRow) { SelectedRow = currentRow; }

  // The text that the copy command puts on the clipboard.
  std::string CopyText() const;

  void SetListener(MoveListListener* listener) { listener_ = listener; }

  // Counts the calls that may change the rows, so that a caller can tell whether the list is
  // still as it left it.
  std::uint64_t Revision() const { return revision_; }

  std::int32_t SelectedRow = 0;

 private:
  void Replace(std::vector<MoveRow> rows, std::map<int, Row> texts);

  Row header_;
  std::vector<MoveRow> rows_;  // table row r is rows_[r - 1]
  std::map<int, Row> texts_;   // the cells of the Kind::Text rows, by table row
  std::optional<StartPosition> start_;
  std::shared_ptr<const ggf::Game> source_;
  MoveListListener* listener_ = nullptr;
  std::uint64_t revision_ = 0;
};

}  // namespace vtl
