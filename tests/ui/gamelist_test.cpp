// The game list: a GGF file's games read off the GUI thread with a progress box and its Cancel,
// shown one a row, sorted by any column, filtered by a player's name, and the chosen game named
// by its place in the file whatever the order shown.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "record/convert.h"
#include "record/gamefile.h"
#include "record/gamerows.h"
#include "rules/notation.h"
#include "ui/GameFile.h"
#include "ui/GameListDialog.h"
#include "ui/GameListModel.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

struct Listed {
  const char* black;
  const char* white;
  const char* result;
  bool setUp;
  const char* date;
  const char* type;
  int moves;
};

// Eleven games, so that a number sorted as text ("10" before "2") shows; names in both cases,
// so that letters sorted by their codes show, and beyond ASCII; results whose text order is not
// their value's; dates with a tie and two missing; types and lengths.
constexpr Listed kListed[] = {
    {"carol", "Dan", "+12.00", false, "2003.10.06_13:25:42.GMT", "8", 9},
    {"alice", "eve", "-64.00:r", true, "2001.01.01_00:00:00.GMT", "8r", 3},
    {"Bob", "ann", "", false, "", "8", 1},
    {"dave", "Carl", "+2", true, "2003.10.06_09:00:00.GMT", "s8r16", 5},
    {"Erin", "bo", "0.00", false, "1999.12.31_23:59:59.GMT", "8", 2},
    {"frank", "Zed", "+30.50", false, "2010.05.05_05:05:05.GMT", "8k", 9},
    {"Gail", "yan", "-3.00", false, "2003.10.06_13:25:42.GMT", "8", 4},
    {"hal", "Xi", "+64.00:t", true, "", "8r", 7},
    {"ivy", "山田", "-12.50", false, "2005.06.07_08:09:10.GMT", "8", 6},
    {"Jo", "Émile", "+1.00", false, "2000.02.02_02:02:02.GMT", "8", 8},
    {"kim", "Una", "?", false, "2020.01.01_00:00:00.GMT", "8r", 1},
};
constexpr int kCount = 11;

// A legal opening: each game plays the first of its moves. A set-up game starts from the same
// discs with White to move, its colours swapped, so that the same moves are legal.
constexpr const char* kOpening[] = {"f5", "d6", "c3", "d3", "c4", "f4", "c5", "b3", "c2"};

std::vector<ggf::Game> MakeGgfGames() {
  std::vector<ggf::Game> games;
  for (const Listed& s : kListed) {
    ggf::Game& game = games.emplace_back();
    game.black = s.black;
    game.white = s.white;
    game.result = s.result;
    game.date = s.date;
    game.type = s.type;
    if (s.setUp) game.start.blackToMove = false;
    for (int m = 0; m < s.moves; ++m) game.AddMove(*ai::ParseSquare(kOpening[m]));
  }
  return games;
}

std::string FileText(const std::vector<ggf::Game>& games) {
  std::string text;
  for (const ggf::Game& game : games) text += ggf::WriteGame(game) + "\n";
  return text;
}

std::shared_ptr<const GameRows> MakeGames() {
  GameRowsRead read = ReadGameRows(FileText(MakeGgfGames()));
  EXPECT_EQ(read.outcome, GameRowsRead::Outcome::kRead) << read.why;
  return std::make_shared<const GameRows>(std::move(read.rows));
}

struct GameList : ::testing::Test, EnglishOff {
  GameList() { SetPrompts(&prompts); }
  ~GameList() override { SetPrompts(nullptr); }
  QString Cell(int row, int column) const {
    return dialog.Sorted->index(row, column).data().toString();
  }
  // The games' places in the file, row by row as shown.
  std::vector<int> Shown() const {
    std::vector<int> indices;
    for (int row = 0; row < dialog.Sorted->rowCount(); ++row)
      indices.push_back(dialog.IndexAtRow(row));
    return indices;
  }
  TempDir dir;
  ScriptedPrompts prompts;
  GameListDialog dialog;
};

TEST_F(GameList, RowsShowTheGamesInTheFilesOrder) {
  dialog.ShowGames(MakeGames(), QStringLiteral("/some/where/games.ggf"));
  EXPECT_EQ(dialog.windowTitle(), "対局の一覧 - games.ggf");
  EXPECT_FALSE(dialog.isModal());
  ASSERT_EQ(dialog.Sorted->rowCount(), kCount);
  const QStringList headers = {"番号", "日付", "黒", "白", "結果", "手数", "種類", "開始"};
  ASSERT_EQ(dialog.Sorted->columnCount(), headers.size());
  for (int c = 0; c < headers.size(); ++c)
    EXPECT_EQ(dialog.Sorted->headerData(c, Qt::Horizontal).toString(), headers[c]);
  const std::vector<ggf::Game> games = MakeGgfGames();
  for (int r = 0; r < kCount; ++r) {
    SCOPED_TRACE(r);
    const Listed& s = kListed[r];
    EXPECT_EQ(Cell(r, GameListModel::kNumber), QString::number(r + 1));
    EXPECT_EQ(Cell(r, GameListModel::kDate), s.date);
    EXPECT_EQ(Cell(r, GameListModel::kBlack), s.black);
    EXPECT_EQ(Cell(r, GameListModel::kWhite), s.white);
    EXPECT_EQ(Cell(r, GameListModel::kResult), s.result);
    EXPECT_EQ(Cell(r, GameListModel::kMoves), QString::number(s.moves));
    EXPECT_EQ(Cell(r, GameListModel::kType), s.type);
    EXPECT_EQ(Cell(r, GameListModel::kStart), s.setUp ? "設定" : "標準");
    // The game chosen is read again from its text: the whole game.
    ASSERT_TRUE(dialog.GameAt(r).has_value());
    EXPECT_EQ(*dialog.GameAt(r), games[static_cast<std::size_t>(r)]);
  }
  EXPECT_EQ(dialog.CountLabel->text(), "11 局");
  EXPECT_FALSE(dialog.GameAt(kCount).has_value());
  EXPECT_FALSE(dialog.GameAt(-1).has_value());
  dialog.ShowGames(nullptr, QStringLiteral("none.ggf"));
  EXPECT_EQ(dialog.Sorted->rowCount(), 0);
  EXPECT_FALSE(dialog.GameAt(0).has_value());
  EXPECT_EQ(dialog.CountLabel->text(), "0 局");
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
      // By the text, the tie by the file's order, those without a date last.
      {GameListModel::kDate, Qt::AscendingOrder, {4, 9, 1, 3, 0, 6, 8, 5, 10, 2, 7}},
      {GameListModel::kDate, Qt::DescendingOrder, {7, 2, 10, 5, 8, 6, 0, 3, 1, 9, 4}},
      {GameListModel::kBlack, Qt::AscendingOrder, {1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10}},
      {GameListModel::kBlack, Qt::DescendingOrder, {10, 9, 8, 7, 6, 5, 4, 3, 0, 2, 1}},
      // ASCII letters whatever their case, then the names beyond ASCII by their bytes.
      {GameListModel::kWhite, Qt::AscendingOrder, {2, 4, 3, 0, 1, 10, 7, 6, 5, 9, 8}},
      // By value, those without a number last.
      {GameListModel::kResult, Qt::AscendingOrder, {1, 8, 6, 4, 9, 3, 0, 5, 7, 2, 10}},
      {GameListModel::kResult, Qt::DescendingOrder, {10, 2, 7, 5, 0, 3, 9, 4, 6, 8, 1}},
      {GameListModel::kMoves, Qt::AscendingOrder, {2, 10, 4, 1, 6, 3, 8, 7, 9, 0, 5}},
      {GameListModel::kMoves, Qt::DescendingOrder, {5, 0, 9, 7, 8, 3, 6, 1, 4, 10, 2}},
      {GameListModel::kType, Qt::AscendingOrder, {0, 2, 4, 6, 8, 9, 5, 1, 7, 10, 3}},
      // The standard start first, each kind in the file's order.
      {GameListModel::kStart, Qt::AscendingOrder, {0, 2, 4, 5, 6, 8, 9, 10, 1, 3, 7}},
  };
  QSignalSpy chosen(&dialog, &GameListDialog::gameChosen);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " order " << c.order);
    dialog.Table->sortByColumn(c.column, c.order);
    EXPECT_EQ(Shown(), c.indices);
    chosen.clear();
    for (int row = 0; row < kCount; ++row) {
      const int index = c.indices[static_cast<std::size_t>(row)];
      EXPECT_EQ(Cell(row, GameListModel::kBlack), kListed[index].black);
      dialog.ChooseRow(row);
    }
    ASSERT_EQ(chosen.size(), kCount);
    for (int row = 0; row < kCount; ++row)
      EXPECT_EQ(chosen[row][0].toInt(), c.indices[static_cast<std::size_t>(row)]) << row;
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

// The new columns sort from their headers too, a second click the other way.
TEST_F(GameList, TheDateMovesAndTypeHeadersSortOnAClick) {
  dialog.ShowGames(MakeGames(), QStringLiteral("games.ggf"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QHeaderView* header = dialog.Table->horizontalHeader();
  const auto click = [&](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
  };
  const struct {
    int column;
    std::vector<int> ascending;
  } cases[] = {
      {GameListModel::kDate, {4, 9, 1, 3, 0, 6, 8, 5, 10, 2, 7}},
      {GameListModel::kMoves, {2, 10, 4, 1, 6, 3, 8, 7, 9, 0, 5}},
      {GameListModel::kType, {0, 2, 4, 6, 8, 9, 5, 1, 7, 10, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    std::vector<int> descending(c.ascending.rbegin(), c.ascending.rend());
    click(c.column);
    ASSERT_EQ(dialog.Sorted->sortColumn(), c.column);
    const bool up = dialog.Sorted->sortOrder() == Qt::AscendingOrder;
    EXPECT_EQ(Shown(), up ? c.ascending : descending);
    click(c.column);
    EXPECT_EQ(Shown(), up ? descending : c.ascending);
  }
}

// Part of either player's name, whatever its case, typed above the list.
TEST_F(GameList, TheFilterShowsTheGamesOfAPlayer) {
  dialog.ShowGames(MakeGames(), QStringLiteral("games.ggf"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.FilterLabel->buddy(), dialog.PlayerFilter);
  EXPECT_EQ(dialog.PlayerFilter->geometry().bottom() < dialog.Table->geometry().top(), true)
      << "above the list";
  const struct {
    QString text;
    std::vector<int> indices;
  } cases[] = {
      {"A", {0, 1, 2, 3, 5, 6, 7, 10}},  // carol, alice, ann, dave, frank, Gail, hal, Una
      {"bo", {2, 4}},                    // Black's Bob, White's bo
      {" BO ", {2, 4}},                  // blanks around the name do not count
      {"zed", {5}},
      {"émile", {9}},  // letters beyond ASCII, in either case
      {"É", {9}},
      {"山", {8}},
      {"nobody", {}},
      {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    dialog.PlayerFilter->setText(c.text);
    EXPECT_EQ(Shown(), c.indices);
    // The view has the rows that the filter left, no more.
    EXPECT_EQ(dialog.Table->verticalHeader()->count(), static_cast<int>(c.indices.size()));
    const QString count = c.indices.size() == kCount
                              ? QStringLiteral("11 局")
                              : QStringLiteral("%1 / 11 局").arg(c.indices.size());
    EXPECT_EQ(dialog.CountLabel->text(), count);
  }

  // Typed a key at a time, the filter follows; sorted, the games shown keep the column's order,
  // and the chosen game is the one in the row.
  dialog.PlayerFilter->clear();
  dialog.PlayerFilter->setFocus();
  QTest::keyClicks(dialog.PlayerFilter, QStringLiteral("Da"));
  EXPECT_EQ(dialog.PlayerFilter->text(), "Da");
  EXPECT_EQ(Shown(), (std::vector<int>{0, 3}));  // Dan, dave
  dialog.Table->sortByColumn(GameListModel::kDate, Qt::AscendingOrder);
  EXPECT_EQ(Shown(), (std::vector<int>{3, 0}));
  QSignalSpy chosen(&dialog, &GameListDialog::gameChosen);
  dialog.ChooseRow(1);
  dialog.ChooseRow(2);  // no such row
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0][0].toInt(), 0);

  // A game chosen stays chosen while it is shown; one filtered out gives way to the first row.
  dialog.Table->selectRow(1);
  dialog.PlayerFilter->setText(QStringLiteral("carol"));
  EXPECT_EQ(dialog.IndexAtRow(dialog.Table->currentIndex().row()), 0);
  dialog.PlayerFilter->setText(QStringLiteral("dave"));
  ASSERT_TRUE(dialog.Table->currentIndex().isValid());
  EXPECT_EQ(dialog.IndexAtRow(dialog.Table->currentIndex().row()), 3);

  // Other games show them all again, the filter emptied.
  dialog.ShowGames(MakeGames(), QStringLiteral("other.ggf"));
  EXPECT_EQ(dialog.PlayerFilter->text(), "");
  EXPECT_EQ(dialog.Sorted->rowCount(), kCount);
}

// Over 100,000 games, where a filtering takes a few tenths of a second, the filter waits for
// the typing to pause.
TEST_F(GameList, TheFilterOfALongListWaitsForTheTypingToPause) {
  std::string text;
  for (int i = 0; i <= 100'000; ++i) text += i % 1000 == 0 ? "(;PB[Kim];)" : "(;PB[ann];)";
  GameRowsRead read = ReadGameRows(std::move(text));
  ASSERT_EQ(read.outcome, GameRowsRead::Outcome::kRead);
  dialog.ShowGames(std::make_shared<const GameRows>(std::move(read.rows)),
                   QStringLiteral("long.ggf"));
  ASSERT_EQ(dialog.Sorted->rowCount(), 100'001);
  QElapsedTimer clock;
  clock.start();
  dialog.PlayerFilter->setText(QStringLiteral("k"));
  dialog.PlayerFilter->setText(QStringLiteral("ki"));
  EXPECT_EQ(dialog.Sorted->rowCount(), 100'001) << "not yet";
  EXPECT_EQ(dialog.CountLabel->text(), "100,001 局");
  ASSERT_TRUE(WaitUntil([&] { return dialog.Sorted->rowCount() == 101; }));
  EXPECT_GE(clock.elapsed(), 250);  // a coarse timer may come 5 % early
  EXPECT_EQ(dialog.CountLabel->text(), "101 / 100,001 局");
  EXPECT_EQ(dialog.IndexAtRow(1), 1000);
  // Enter straight after the typing chooses among the games of the name typed.
  QSignalSpy chosen(&dialog, &GameListDialog::gameChosen);
  dialog.PlayerFilter->setText(QStringLiteral("ann"));
  QTest::keyClick(dialog.PlayerFilter, Qt::Key_Return);
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0][0].toInt(), 1);
  EXPECT_EQ(dialog.Sorted->rowCount(), 100'001 - 101);
  // Other games: the filter emptied, and nothing left to apply later.
  dialog.PlayerFilter->setText(QStringLiteral("nobody"));
  dialog.ShowGames(MakeGames(), QStringLiteral("games.ggf"));
  QTest::qWait(400);
  EXPECT_EQ(dialog.Sorted->rowCount(), kCount);
  EXPECT_EQ(dialog.PlayerFilter->text(), "");
}

TEST_F(GameList, LoadFileShowsTheGamesOrOneMessageAndLeavesTheListAsItWas) {
  const std::vector<ggf::Game> games = MakeGgfGames();
  WriteFile("games.ggf", FileText(games));
  std::string bad = FileText(games);
  bad.replace(bad.rfind("B[f5]"), 5, "B[a1]");
  WriteFile("bad.ggf", bad);
  std::filesystem::create_directory("folder");
  {
    std::string many;
    many.reserve(5 * (kMaxGames + 1));
    for (std::size_t i = 0; i <= kMaxGames; ++i) many += "(;;)\n";
    WriteFile("many.ggf", many);
  }
  // A list already shown, of two games.
  GameRowsRead before = ReadGameRows(FileText({games[3], games[4]}));
  const auto shown = std::make_shared<const GameRows>(std::move(before.rows));

  const struct {
    QString path;
    QString error;  // the start of the message
  } cases[] = {
      {"games.ggf", ""},
      {"bad.ggf", "ファイル bad.ggf の対局を読み込めません: game 11: "},
      {"missing.ggf", QString::fromStdString(Message(kCannotOpenMessage, {"missing.ggf"}).Text())},
      {"folder", QString::fromStdString(Message(kNotRegularFileMessage, {"folder"}).Text())},
      {"many.ggf", QString::fromStdString(Message(kTooManyGamesMessage, {"many.ggf"}).Text())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    dialog.ShowGames(shown, QStringLiteral("before.ggf"));
    dialog.Table->sortByColumn(GameListModel::kNumber, Qt::DescendingOrder);
    prompts.errors.clear();
    QSignalSpy read(&dialog, &GameListDialog::fileRead);
    dialog.LoadFile(c.path);
    EXPECT_EQ(dialog.windowTitle(), "対局の一覧 - " + c.path + " を読み込み中…");
    EXPECT_EQ(dialog.Sorted->rowCount(), 2) << "the rows stay while the file is read";
    ASSERT_TRUE(WaitUntil([&] { return read.size() == 1; }, 30000));
    EXPECT_EQ(read[0][0].toBool(), c.error.isEmpty());
    EXPECT_EQ(dialog.Reading(), nullptr);
    if (c.error.isEmpty()) {
      EXPECT_TRUE(prompts.errors.empty());
      EXPECT_EQ(dialog.windowTitle(), "対局の一覧 - games.ggf");
      EXPECT_EQ(dialog.Sorted->rowCount(), kCount);
      EXPECT_EQ(*dialog.GameAt(10), games[10]);
    } else {
      ASSERT_EQ(prompts.errors.size(), 1u);
      EXPECT_TRUE(prompts.errors[0].startsWith(c.error)) << prompts.errors[0].toStdString();
      EXPECT_EQ(dialog.windowTitle(), "対局の一覧 - before.ggf");
      EXPECT_EQ(Shown(), (std::vector<int>{1, 0}));
      EXPECT_EQ(dialog.GameAt(0)->black, "dave");
    }
  }
}

// The progress box's Cancel gives the reading up: nothing changes, then or later.
TEST_F(GameList, CancelLeavesTheListAsItWas) {
  // 6 MB: long enough to be under way when the cancel comes.
  const std::string game = ggf::WriteGame(MakeGgfGames()[0]) + "\n";
  std::string text;
  while (text.size() < (std::size_t{6} << 20)) text += game;
  WriteFile("big.ggf", text);
  dialog.ShowGames(MakeGames(), QStringLiteral("games.ggf"));
  dialog.PlayerFilter->setText(QStringLiteral("bo"));
  QSignalSpy read(&dialog, &GameListDialog::fileRead);
  dialog.LoadFile(QStringLiteral("big.ggf"));
  GameFileReading* reading = dialog.Reading();
  ASSERT_NE(reading, nullptr);
  QProgressDialog* box = reading->Progress();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->labelText(), "big.ggf を読み込んでいます…");
  EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
  auto* cancel = box->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "中止");
  cancel->click();
  ASSERT_EQ(read.size(), 1) << "at once";
  EXPECT_FALSE(read[0][0].toBool());
  EXPECT_EQ(dialog.Reading(), nullptr);
  QTest::qWait(500);  // whatever the reading's thread still sends
  EXPECT_EQ(read.size(), 1);
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_EQ(dialog.windowTitle(), "対局の一覧 - games.ggf");
  EXPECT_EQ(dialog.PlayerFilter->text(), "bo");
  EXPECT_EQ(Shown(), (std::vector<int>{2, 4}));
  EXPECT_TRUE(dialog.findChildren<QProgressDialog*>().isEmpty());
}

TEST_F(GameList, InEnglish) {
  dialog.ShowGames(MakeGames(), QStringLiteral("games.ggf"));
  ASSERT_TRUE(SetEnglish(true));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), "Game list - games.ggf");
  const QStringList headers = {"No.", "Date", "Black", "White", "Result", "Moves", "Type", "Start"};
  for (int c = 0; c < headers.size(); ++c)
    EXPECT_EQ(dialog.Sorted->headerData(c, Qt::Horizontal).toString(), headers[c]);
  EXPECT_EQ(Cell(0, GameListModel::kStart), "standard");
  EXPECT_EQ(Cell(1, GameListModel::kStart), "set-up");
  EXPECT_EQ(dialog.OpenButton->text(), "Open");
  EXPECT_EQ(dialog.FilterLabel->text(), "&Player:");
  EXPECT_EQ(dialog.CountLabel->text(), "11 games");
  dialog.PlayerFilter->setText(QStringLiteral("bo"));
  EXPECT_EQ(dialog.CountLabel->text(), "2 of 11 games");
  EXPECT_FALSE(HasJapanese(dialog.PlayerFilter->placeholderText()));
  QSignalSpy read(&dialog, &GameListDialog::fileRead);
  dialog.LoadFile(QStringLiteral("missing.ggf"));
  EXPECT_EQ(dialog.Reading()->Progress()->labelText(), "Reading missing.ggf…");
  ASSERT_TRUE(WaitUntil([&] { return read.size() == 1; }));
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], "Cannot open the file missing.ggf");
  EXPECT_EQ(ShownText(Message(kTooManyGamesMessage, {"x.ggf"})),
            "The file x.ggf holds too many games to load (a file of games may hold up to "
            "1,000,000 games)");
  EXPECT_EQ(ShownText(Message(kGameFileTooLargeMessage, {"x.ggf"})),
            "The file x.ggf is too large to load (a file of games may hold up to 256 MB)");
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

TEST(GameListNameFilter, PartOfANameInEitherCase) {
  const struct {
    const char* filter;
    const char* name;
    bool matches;
  } cases[] = {
      {"", "anyone", true},   {"", "", true},        {"ann", "Joann", true},
      {"ANN", "joann", true}, {"nn", "Ann", true},   {"annie", "Ann", false},
      {"x", "", false},       {"ü", "MÜLLER", true}, {"MÜL", "müller", true},
      {"u", "Müller", false}, {"田", "山田", true},  {"山田", "山", false},
      {"l", "Müller", true},  // an ASCII filter in a name beyond ASCII
  };
  for (const auto& c : cases)
    EXPECT_EQ(NameFilter(QString::fromUtf8(c.filter)).Matches(c.name), c.matches)
        << "'" << c.filter << "' in '" << c.name << "'";
}

// The reading itself: on another thread, delivered from the GUI thread's event loop, and not
// at all to a context that is gone.
TEST(ReadGameFileLater, DeliversOnTheGuiThreadAfterReturning) {
  TempDir dir;
  WriteFile("games.ggf", FileText(MakeGgfGames()));
  QObject context;
  std::optional<GameFileResult> result;
  Qt::HANDLE deliveredOn = nullptr;
  GameFileReading* reading =
      ReadGameFileLater(&context, QStringLiteral("games.ggf"), [&](GameFileResult r) {
        deliveredOn = QThread::currentThreadId();
        result = std::move(r);
      });
  EXPECT_EQ(reading->parent(), &context);
  EXPECT_FALSE(result) << "never before the call returns";
  ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
  EXPECT_EQ(deliveredOn, QThread::currentThreadId());
  ASSERT_TRUE(result->games);
  ASSERT_EQ(result->games->size(), static_cast<std::size_t>(kCount));
  EXPECT_EQ(result->games->Game(10), MakeGgfGames()[10]);
  EXPECT_TRUE(result->error.isEmpty());
  EXPECT_FALSE(result->cancelled);
  // The reading is gone with its box once it has delivered.
  ASSERT_TRUE(WaitUntil([&] { return context.findChildren<GameFileReading*>().isEmpty(); }));
}

TEST(ReadGameFileLater, NothingReachesAContextThatIsGone) {
  TempDir dir;
  WriteFile("games.ggf", FileText(MakeGgfGames()));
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

TEST(ReadGameFileLater, ACancelIsDeliveredAtOnceAndNothingAfterIt) {
  TempDir dir;
  WriteFile("games.ggf", FileText(MakeGgfGames()));
  QObject context;
  std::vector<GameFileResult> results;
  GameFileReading* reading = ReadGameFileLater(&context, QStringLiteral("games.ggf"),
                                               [&](GameFileResult r) { results.push_back(r); });
  reading->Cancel();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].cancelled);
  EXPECT_EQ(results[0].games, nullptr);
  EXPECT_TRUE(results[0].error.isEmpty());
  EXPECT_EQ(reading->Progress(), nullptr);
  QTest::qWait(300);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_TRUE(context.findChildren<GameFileReading*>().isEmpty());
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
