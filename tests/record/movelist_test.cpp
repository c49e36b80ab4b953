// The move list: appending, cutting back, the chosen row and the copied text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "record/movelist.h"

namespace vtl {
namespace VTL_TEST_FILE {

using Row = MoveList::Row;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
const Row kHeader = {"手数", "色", "Ｘ位置", "Ｙ位置"};
const Row kEmptyRow = {};

Row RowAt(const MoveList& list, int row) {
  return {list.Cell(0, row), list.Cell(1, row), list.Cell(2, row), list.Cell(3, row)};
}

// Moves whose cells differ from row to row, so a stale cell would show.
MoveList ListOf(int moves) {
  MoveList list;
  for (int i = 0; i < moves; ++i) list.AddMove(i % 2 == 0, i, 7 - i);
  return list;
}

TEST(MoveList, StartsEmptyWithTheHeader) {
  const MoveList list;
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(RowAt(list, 0), kHeader);
  EXPECT_EQ(RowAt(list, 1), kEmptyRow);
  EXPECT_EQ(RowAt(list, 2), kEmptyRow);
  EXPECT_EQ(list.GetSelectedRow(), 0);
  EXPECT_EQ(list.CopyText(), "手数\t色\tＸ位置\tＹ位置\r\n\t\t\t\r\n");
}

TEST(MoveList, FirstMoveFillsRowOneAndSecondMoveAddsARow) {
  MoveList list;
  list.AddMove(true, 2, 3);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(RowAt(list, 1), (Row{"1", "●", "2", "3"}));

  list.AddMove(false, 2, 2);
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_EQ(RowAt(list, 2), (Row{"2", "○", "2", "2"}));
  EXPECT_EQ(RowAt(list, 0), kHeader);
  EXPECT_EQ(list.CopyText(),
            "手数\t色\tＸ位置\tＹ位置\r\n"
            "1\t●\t2\t3\r\n"
            "2\t○\t2\t2\r\n");
}

TEST(MoveList, CoordinatesAreWrittenAsPassed) {
  MoveList list;
  list.AddMove(false, -1, 8);
  list.AddMove(true, kMax, kMin);
  EXPECT_EQ(RowAt(list, 1), (Row{"1", "○", "-1", "8"}));
  EXPECT_EQ(RowAt(list, 2), (Row{"2", "●", "2147483647", "-2147483648"}));
}

struct TruncateCase {
  const char* name;
  int moves;  // in the list before the cut
  std::int32_t n;
  int kept;  // moves left after the cut
};

void PrintTo(const TruncateCase& c, std::ostream* os) {
  *os << c.name;
}

class TruncateRecordTest : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(TruncateRecordTest, KeepsTheFirstMovesAndNothingElse) {
  const TruncateCase& c = GetParam();
  MoveList list = ListOf(c.moves);
  const MoveList original = list;
  list.StringGrid1Click(7);

  list.TruncateRecord(c.n);
  EXPECT_EQ(list.RowCount(), std::max(2, c.kept + 1));
  EXPECT_EQ(RowAt(list, 0), kHeader);
  for (int r = 1; r <= c.kept; ++r) EXPECT_EQ(RowAt(list, r), RowAt(original, r)) << "row " << r;
  // The chosen row is the user's, not the list's.
  EXPECT_EQ(list.GetSelectedRow(), 7);

  // Whatever was cut leaves no text behind, also when the table grows again.
  MoveList regrown = list;
  regrown.SetRowCount(12);
  for (int r = c.kept + 1; r < 12; ++r) EXPECT_EQ(RowAt(regrown, r), kEmptyRow) << "row " << r;

  std::string text;
  for (int r = 0; r < list.RowCount(); ++r) {
    const Row row = RowAt(list, r);
    text += row[0] + "\t" + row[1] + "\t" + row[2] + "\t" + row[3] + "\r\n";
  }
  EXPECT_EQ(list.CopyText(), text);

  // The next move follows the kept ones and is numbered by its row.
  list.AddMove(false, 6, 1);
  EXPECT_EQ(list.RowCount(), c.kept + 2);
  EXPECT_EQ(RowAt(list, c.kept + 1), (Row{std::to_string(c.kept + 1), "○", "6", "1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateRecordTest,
    ::testing::Values(
        TruncateCase{"ZeroOnEmpty", 0, 0, 0}, TruncateCase{"NegativeOnEmpty", 0, -1, 0},
        TruncateCase{"OneOnEmpty", 0, 1, 0}, TruncateCase{"BeyondOnEmpty", 0, 5, 0},
        TruncateCase{"ZeroOnFull", 5, 0, 0}, TruncateCase{"NegativeOnFull", 5, -3, 0},
        TruncateCase{"MinimumOnFull", 5, kMin, 0}, TruncateCase{"MoreThanTheMoves", 3, 5, 3},
        TruncateCase{"OneMoreThanTheMoves", 3, 4, 3}, TruncateCase{"MaximumOnFull", 3, kMax, 3},
        TruncateCase{"AllTheMoves", 3, 3, 3}, TruncateCase{"OneMove", 5, 1, 1},
        TruncateCase{"SomeMoves", 5, 2, 2}, TruncateCase{"AllButOne", 5, 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A loaded list may carry any numbers; a move added after it is numbered by its row.
TEST(MoveList, AddMoveNumbersByRowAfterOtherNumbers) {
  MoveList set;
  const std::vector<Row> loaded = {{"10", "●", "3", "3"}, {"-4", "○", "0", "0"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) set.SetCell(c, r + 1, loaded[r][c]);
  MoveList replaced;
  replaced.ReplaceRows(loaded);

  for (MoveList* list : {&set, &replaced}) {
    ASSERT_EQ(list->RowCount(), 3);
    list->AddMove(true, 4, 5);
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(RowAt(*list, 1), loaded[0]);
    EXPECT_EQ(RowAt(*list, 2), loaded[1]);
    EXPECT_EQ(RowAt(*list, 3), (Row{"3", "●", "4", "5"}));
  }
}

// Rows are kept as numbers when their texts are exactly a move's, and as text otherwise:
// either way every cell must read back as it was put in.
TEST(MoveList, RowsReadBackTheirExactTexts) {
  const std::vector<Row> rows = {
      {"1", "●", "2", "3"},
      {"2", "○", "-1", "8"},
      {"07", "●", "2", "3"},
      {"+3", "○", "2", "3"},
      {"-0", "●", "0", "0"},
      {"4", "x", "2", "3"},
      {"5", "●●", "2", "3"},
      {"6", "○", "2", ""},
      {"", "", "", ""},
      {"", "●", "", ""},
      {" 7", "●", "2 ", "3"},
      {"2147483648", "●", "0", "0"},
      {"-2147483648", "○", "2147483647", "0"},
  };
  MoveList list;
  list.ReplaceRows(rows);
  ASSERT_EQ(list.RowCount(), static_cast<int>(rows.size()) + 1);
  std::string text = "手数\t色\tＸ位置\tＹ位置\r\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(RowAt(list, static_cast<int>(r) + 1), rows[r]) << "row " << r + 1;
    text += rows[r][0] + "\t" + rows[r][1] + "\t" + rows[r][2] + "\t" + rows[r][3] + "\r\n";
  }
  EXPECT_EQ(list.CopyText(), text);
}

// An edited cell changes that cell alone, and a cut takes the edited text with it.
TEST(MoveList, EditedCellsStayUntilTheirRowIsCut) {
  MoveList list = ListOf(4);
  list.SetCell(2, 2, "x");
  list.SetCell(0, 3, "");
  EXPECT_EQ(RowAt(list, 1), (Row{"1", "●", "0", "7"}));
  EXPECT_EQ(RowAt(list, 2), (Row{"2", "○", "x", "6"}));
  EXPECT_EQ(RowAt(list, 3), (Row{"", "●", "2", "5"}));
  EXPECT_EQ(RowAt(list, 4), (Row{"4", "○", "3", "4"}));

  list.TruncateRecord(1);
  list.SetRowCount(5);
  for (int r = 2; r < 5; ++r) EXPECT_EQ(RowAt(list, r), kEmptyRow) << "row " << r;
  list.TruncateRecord(0);
  list.SetCell(1, 1, "○");
  list.TruncateRecord(0);
  EXPECT_EQ(RowAt(list, 1), kEmptyRow);
  list.AddMove(false, 5, 6);
  EXPECT_EQ(RowAt(list, 1), (Row{"1", "○", "5", "6"}));
}

TEST(MoveList, ChosenRowSurvivesCutsUntilTheNextChoice) {
  MoveList list = ListOf(9);
  list.StringGrid1Click(7);
  list.TruncateRecord(4);
  EXPECT_EQ(list.GetSelectedRow(), 7);
  list.TruncateRecord(0);
  list.AddMove(true, 1, 1);
  EXPECT_EQ(list.GetSelectedRow(), 7);
  list.StringGrid1Click(1);
  EXPECT_EQ(list.GetSelectedRow(), 1);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl
