// The game list: a GGF file's games read off the GUI thread, shown one a row, sorted by any
// column, and the chosen game named by its place in the file whatever the order shown.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/notation.h"
#include "record/convert.h"
#include "record/gamefile.h"
#include "ui/GameFile.h"
#include "ui/GameListDialog.h"
#include "ui/GameListModel.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace {

struct Listed {
  const char* black;
  const char* white;
  const char* result;
  bool setUp;
};

// Eleven games, so that a number sorted as text ("10" before "2") shows; names in both cases,
// so that letters sorted by their codes show; results whose text order is not their value's.
constexpr Listed kListed[] = {
    {"carol", "Dan", "+12.00", false}, {"alice", "eve", "-64.00:r", true},
    {"Bob", "ann", "", false},         {"dave", "Carl", "+2", true},
    {"Erin", "bo", "0.00", false},     {"frank", "Zed", "+30.50", false},
    {"Gail", "yan", "-3.00", false},   {"hal", "Xi", "+64.00:t", true},
    {"ivy", "wu", "-12.50", false},    {"Jo", "vic", "+1.00", false},
    {"kim", "Una", "?", false},
};

std::shared_ptr<const std::vector<ggf::Game>> MakeGames() {
  auto games = std::make_shared<std::vector<ggf::Game>>();
  for (const Listed& s : kListed) {
    ggf::Game& game = games->emplace_back();
    game.black = s.black;
    game.white = s.white;
    game.result = s.result;
    // The same discs for White to move: White's f5 is legal as Black's is.
    if (s.setUp) game.start.blackToMove = false;
    game.AddMove(*ai::ParseSquare("f5"));
  }
  return games;
}

std::string FileText(const std::vector<ggf::Game>& games) {
  std::string text;
  for (const ggf::Game& game : games) text += ggf::WriteGame(game) + "\n";
  return text;
}

struct GameList : ::testing::Test, EnglishOff {
  GameList() { SetPrompts(&prompts); }
  ~GameList() override { SetPrompts(nullptr); }
  QString Cell(int row, int column) const {
    return dialog.Sorted->index(row, column).data().toString();
  }
  TempDir dir;
  ScriptedPrompts prompts;
  GameListDialog dialog;
};

TEST_F(GameList, RowsShowTheGamesInTheFilesOrder) {
  dialog.ShowGames(MakeGames(), QStringLiteral("/some/where/games.ggf"));
  EXPECT_EQ(dialog.windowTitle(), "対局の一覧 - games.ggf");
  EXPECT_FALSE(dialog.isModal());
  ASSERT_EQ(dialog.Sorted->rowCount(), 11);
  const QStringList headers = {"番号", "黒", "白", "結果", "開始"};
  for (int c = 0; c < headers.size(); ++c)
    EXPECT_EQ(dialog.Sorted->headerData(c, Qt::Horizontal).toString(), headers[c]);
  for (int r = 0; r < 11; ++r) {
    const Listed& s = kListed[r];
    EXPECT_EQ(Cell(r, 0), QString::number(r + 1));
    EXPECT_EQ(Cell(r, 1), s.black);
    EXPECT_EQ(Cell(r, 2), s.white);
    EXPECT_EQ(Cell(r, 3), s.result);
    EXPECT_EQ(Cell(r, 4), s.setUp ? "設定" : "標準") << r;
    EXPECT_EQ(dialog.GameAt(r)->black, s.black);
  }
  EXPECT_EQ(dialog.GameAt(11), nullptr);
  EXPECT_EQ(dialog.GameAt(-1), nullptr);
  dialog.ShowGames(nullptr, QStringLiteral("none.ggf"));
  EXPECT_EQ(dialog.Sorted->rowCount(), 0);
  EXPECT_EQ(dialog.GameAt(0), nullptr);
}

TEST_F(GameList, EachColumnSortsAndTheChosenGameIsTheOneShown) {
  dialog.ShowGames(MakeGames(), QStringLiteral("games.ggf"));
  const struct {
    int column;
    Qt::SortOrder order;
    std::vector<int> indices;  // the games' places in the file, row by row
  } cases[] = {
      {GameListModel::kNumber, Qt::AscendingOrder, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {GameListModel::kNumber, Qt::DescendingOrder, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {GameListModel::kBlack, Qt::AscendingOrder, {1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10}},
      {GameListModel::kBlack, Qt::DescendingOrder, {10, 9, 8, 7, 6, 5, 4, 3, 0, 2, 1}},
      {GameListModel::kWhite, Qt::AscendingOrder, {2, 4, 3, 0, 1, 10, 9, 8, 7, 6, 5}},
      // By value, those without a number last.
      {GameListModel::kResult, Qt::AscendingOrder, {1, 8, 6, 4, 9, 3, 0, 5, 7, 2, 10}},
      {GameListModel::kResult, Qt::DescendingOrder, {10, 2, 7, 5, 0, 3, 9, 4, 6, 8, 1}},
      // The standard start first, each kind in the file's order.
      {GameListModel::kStart, Qt::AscendingOrder, {0, 2, 4, 5, 6, 8, 9, 10, 1, 3, 7}},
  };
  QSignalSpy chosen(&dialog, &GameListDialog::gameChosen);
  for (const auto& c : cases) {
    dialog.Table->sortByColumn(c.column, c.order);
    chosen.clear();
    for (int row = 0; row < 11; ++row) {
      const int index = c.indices[static_cast<std::size_t>(row)];
      EXPECT_EQ(dialog.IndexAtRow(row), index) << c.column << " " << c.order << " row " << row;
      EXPECT_EQ(Cell(row, GameListModel::kBlack), kListed[index].black);
      dialog.ChooseRow(row);
    }
    ASSERT_EQ(chosen.size(), 11);
    for (int row = 0; row < 11; ++row)
      EXPECT_EQ(chosen[row][0].toInt(), c.indices[static_cast<std::size_t>(row)])
          << c.column << " " << c.order << " row " << row;
  }
}

TEST_F(GameList, ADoubleClickEnterAndOpenEachChooseOnce) {
  dialog.ShowGames(MakeGames(), QStringLiteral("games.ggf"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // A click on the Result header sorts by it, as the table of cases above.
  QHeaderView* header = dialog.Table->horizontalHeader();
  QTest::mouseClick(
      header->viewport(), Qt::LeftButton, {},
      QPoint(header->sectionViewportPosition(GameListModel::kResult) + 10, header->height() / 2));
  ASSERT_EQ(dialog.Sorted->sortColumn(), GameListModel::kResult);
  const int order[] = {1, 8, 6, 4, 9, 3, 0, 5, 7, 2, 10};
  const bool ascending = dialog.Sorted->sortOrder() == Qt::AscendingOrder;
  const auto at = [&](int row) { return ascending ? order[row] : order[10 - row]; };

  QSignalSpy chosen(&dialog, &GameListDialog::gameChosen);
  const QRect third = dialog.Table->visualRect(dialog.Sorted->index(2, 1));
  // QTest's double click is the second press alone: the first click comes before it.
  QTest::mouseClick(dialog.Table->viewport(), Qt::LeftButton, {}, third.center());
  QTest::mouseDClick(dialog.Table->viewport(), Qt::LeftButton, {}, third.center());
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0][0].toInt(), at(2));

  dialog.Table->setFocus();
  QTest::keyClick(dialog.Table, Qt::Key_Down);
  QTest::keyClick(dialog.Table, Qt::Key_Return);
  ASSERT_EQ(chosen.size(), 2) << "Enter chooses once, not again through a default button";
  EXPECT_EQ(chosen[1][0].toInt(), at(3));
  QTest::keyClick(dialog.Table, Qt::Key_Enter);
  ASSERT_EQ(chosen.size(), 3);
  EXPECT_EQ(chosen[2][0].toInt(), at(3));

  dialog.Table->selectRow(5);
  dialog.OpenButton->click();
  ASSERT_EQ(chosen.size(), 4);
  EXPECT_EQ(chosen[3][0].toInt(), at(5));
  EXPECT_TRUE(dialog.isVisible()) << "the list stays for another game";
}

TEST_F(GameList, LoadFileShowsTheGamesOrOneMessageAndNone) {
  const auto games = MakeGames();
  WriteFile("games.ggf", FileText(*games));
  std::string bad = FileText(*games);
  bad.replace(bad.rfind("B[f5]"), 5, "B[a1]");
  WriteFile("bad.ggf", bad);
  std::filesystem::create_directory("folder");

  const struct {
    QString path;
    int rows;
    QString error;  // the start of the message
  } cases[] = {
      {"games.ggf", 11, ""},
      {"bad.ggf", 0, "ファイル bad.ggf の対局を読み込めません: game 11: "},
      {"missing.ggf", 0, QString::fromStdString(FormatText(kCannotOpenMessage, "missing.ggf"))},
      {"folder", 0, QString::fromStdString(FormatText(kNotRegularFileMessage, "folder"))},
  };
  for (const auto& c : cases) {
    // A list already shown goes whatever the file holds.
    dialog.ShowGames(games, QStringLiteral("before.ggf"));
    prompts.errors.clear();
    QSignalSpy read(&dialog, &GameListDialog::fileRead);
    dialog.LoadFile(c.path);
    EXPECT_EQ(dialog.Sorted->rowCount(), 0) << "no rows while reading";
    ASSERT_TRUE(WaitUntil([&] { return read.size() == 1; })) << c.path.toStdString();
    EXPECT_EQ(read[0][0].toBool(), c.error.isEmpty());
    EXPECT_EQ(dialog.Sorted->rowCount(), c.rows) << c.path.toStdString();
    EXPECT_EQ(dialog.windowTitle(), "対局の一覧 - " + c.path);
    if (c.error.isEmpty()) {
      EXPECT_TRUE(prompts.errors.empty());
      EXPECT_EQ(*dialog.GameAt(10), (*games)[10]);
    } else {
      ASSERT_EQ(prompts.errors.size(), 1u) << c.path.toStdString();
      EXPECT_TRUE(prompts.errors[0].startsWith(c.error)) << prompts.errors[0].toStdString();
    }
  }
}

TEST_F(GameList, InEnglish) {
  dialog.ShowGames(MakeGames(), QStringLiteral("games.ggf"));
  ASSERT_TRUE(SetEnglish(true));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), "Game list - games.ggf");
  const QStringList headers = {"No.", "Black", "White", "Result", "Start"};
  for (int c = 0; c < headers.size(); ++c)
    EXPECT_EQ(dialog.Sorted->headerData(c, Qt::Horizontal).toString(), headers[c]);
  EXPECT_EQ(Cell(0, GameListModel::kStart), "standard");
  EXPECT_EQ(Cell(1, GameListModel::kStart), "set-up");
  EXPECT_EQ(dialog.OpenButton->text(), "Open");
  QSignalSpy read(&dialog, &GameListDialog::fileRead);
  dialog.LoadFile(QStringLiteral("missing.ggf"));
  ASSERT_TRUE(WaitUntil([&] { return read.size() == 1; }));
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], "Cannot open the file missing.ggf");
}

TEST(GameListResult, TheNumberAResultBeginsWith) {
  const struct {
    const char* text;
    double value;  // NaN: none
  } cases[] = {
      {"+12.00", 12},   {"-64.00:r", -64},  {"0", 0},     {"+2", 2},
      {" -0.50", -0.5}, {"33.25:t", 33.25}, {"", NAN},    {"?", NAN},
      {"+", NAN},       {"-.5", NAN},       {"x12", NAN},
  };
  for (const auto& c : cases) {
    const double got = ResultNumber(c.text);
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(got)) << c.text << " gives " << got;
    else
      EXPECT_DOUBLE_EQ(got, c.value) << c.text;
  }
}

// The reading itself: on another thread, delivered from the GUI thread's event loop, and not
// at all to a context that is gone.
TEST(ReadGameFileLater, DeliversOnTheGuiThreadAfterReturning) {
  TempDir dir;
  WriteFile("games.ggf", FileText(*MakeGames()));
  QObject context;
  std::optional<GameFileResult> result;
  Qt::HANDLE deliveredOn = nullptr;
  ReadGameFileLater(&context, QStringLiteral("games.ggf"), [&](GameFileResult r) {
    deliveredOn = QThread::currentThreadId();
    result = std::move(r);
  });
  EXPECT_FALSE(result) << "never before the call returns";
  ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
  EXPECT_EQ(deliveredOn, QThread::currentThreadId());
  ASSERT_TRUE(result->games);
  EXPECT_EQ(*result->games, *MakeGames());
  EXPECT_TRUE(result->error.isEmpty());
}

TEST(ReadGameFileLater, NothingReachesAContextThatIsGone) {
  TempDir dir;
  WriteFile("games.ggf", FileText(*MakeGames()));
  auto context = std::make_unique<QObject>();
  bool called = false;
  // Held by the callback until the delivery has been dropped or made.
  auto held = std::make_shared<int>(0);
  ReadGameFileLater(context.get(), QStringLiteral("games.ggf"),
                    [&called, held](GameFileResult) { called = true; });
  context.reset();
  ASSERT_TRUE(WaitUntil([&] { return held.use_count() == 1; }));
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace vtl::test
