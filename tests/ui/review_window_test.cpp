// Game → Review and its window: the rows are the core's review of the listed game, a cancel
// leaves everything as it was, a click replays the game as RePlay does, and the list copies
// and the graph saves.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/review.h"
#include "platform/language.h"
#include "record/transcript.h"
#include "rules/notation.h"
#include "search/book.h"
#include "ui/Preferences.h"
#include "ui/ReviewCommand.h"
#include "ui/ReviewForm.h"
#include "ui/ReviewGraph.h"
#include "ui/thinking_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Short enough to review in a moment, long enough to have a choice at every move.
constexpr const char* kGame = "f5d6c3d3c4f4";

std::vector<int> TranscriptSquares(const std::string& transcript) {
  std::vector<int> squares;
  for (const MoveRow& row : ParseTranscript(transcript))
    squares.push_back(ai::SquareOfCell(row.x, row.y));
  return squares;
}

void Paste(Windows& w, const std::string& transcript) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(transcript));
  w.record->PasteTranscript->trigger();
  ASSERT_TRUE(w.prompts.errors.empty());
}

// Everything a review that is refused or cancelled must leave alone.
struct State {
  std::string list;
  std::vector<std::string> board;
  Side turn;
  int selectedRow;
  int currentRow;
  QPoint mainAt, recordAt;
  bool operator==(const State&) const = default;
};

State StateOf(Windows& w) {
  return {w.moves.CopyText(),
          BoardPicture(w.game()),
          w.game().Turn,
          w.moves.GetSelectedRow(),
          w.record->StringGrid1->currentIndex().row(),
          w.main->pos(),
          w.record->pos()};
}

ReviewForm* RunReview(Windows& w) {
  w.main->Menus().ReviewA1->trigger();
  ReviewCommand* review = w.main->Review();
  if (!review) return nullptr;
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return review->Form() && review->Form()->isVisible(); }, 120000));
  return review->Form();
}

QString TableText(ReviewForm* form, int row, int column) {
  return form->Table->item(row, column)->text();
}

void ClickRow(ReviewForm* form, int row) {
  QTableWidget* table = form->Table;
  const QRect cell = table->visualItemRect(table->item(row, 2));
  QTest::mouseMove(table->viewport(), cell.center() + QPoint(1, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

TEST(ReviewWindow, TheGameMenuOffersReviewAfterHint) {
  Windows w;
  const QList<QAction*> items = w.main->Menus().GameG1->actions();
  const qsizetype hint = items.indexOf(w.main->Menus().HintH1);
  ASSERT_GE(hint, 0);
  ASSERT_LT(hint + 1, items.size());
  EXPECT_EQ(items[hint + 1], w.main->Menus().ReviewA1);
  EXPECT_EQ(w.main->Menus().ReviewA1->text(), "Review(&A)");
  EXPECT_EQ(w.main->Review(), nullptr) << "nothing of the review is made before it is asked for";
}

// No heading is cut ("最善の評価" was, in an even share of the width), in either language, at
// the size the window opens with and at the least it takes.
TEST(ReviewWindow, EveryColumnIsAsWideAsItsHeading) {
  EnglishOff english;
  ReviewForm form;
  for (const bool inEnglish : {false, true}) {
    SetEnglish(inEnglish);
    QCoreApplication::processEvents();  // the change of language comes as an event
    for (const QSize size : {ReviewForm::kFirstSize, ReviewForm::kLeastSize}) {
      form.resize(size);
      form.show();
      QCoreApplication::processEvents();
      const QHeaderView* header = form.Table->horizontalHeader();
      for (int c = 0; c < ReviewForm::kColumns; ++c)
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
            << form.Table->horizontalHeaderItem(c)->text().toStdString() << " at " << size.width();
    }
  }
}

TEST(ReviewWindow, RowsAreTheCoreReviewOfTheListedGameAndTheGameStaysAsItWas) {
  Windows w;
  w.main->ApplyPlayers(0, 0);
  Paste(w, kGame);
  const State before = StateOf(w);

  w.main->Menus().ReviewA1->trigger();
  ASSERT_NE(w.main->Review(), nullptr);
  QProgressDialog* progress = w.main->Review()->Progress();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
  ReviewForm* form = RunReview(w);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(w.main->Review()->Progress(), nullptr);

  // The window reviews with the book built into the program, as vantoli-review does.
  ai::Searcher searcher;
  ai::Limits limits = ai::ReviewLimits();
  limits.book = ai::book::Builtin();
  const auto expected = ai::ReviewGame(searcher, TranscriptSquares(kGame), {}, nullptr, limits);
  ASSERT_TRUE(expected);
  EXPECT_EQ(form->Review(), *expected);
  ASSERT_EQ(form->Table->rowCount(), static_cast<int>(expected->size()));
  for (int r = 0; r < form->Table->rowCount(); ++r) {
    const ai::ReviewedMove& m = (*expected)[static_cast<std::size_t>(r)];
    const auto value = [](int v) { return (v > 0 ? "+" : "") + std::to_string(v); };
    const std::vector<std::string> cells = {
        std::to_string(m.number), m.black ? kBlackMark : kWhiteMark,
        ai::SquareName(m.move),   value(m.played),
        ai::SquareName(m.best),   value(m.bestValue),
        std::to_string(m.loss),   m.loss >= 4 ? "?" : ""};
    for (int c = 0; c < ReviewForm::kColumns; ++c)
      EXPECT_EQ(TableText(form, r, c).toStdString(), cells[static_cast<std::size_t>(c)])
          << "row " << r << " column " << c;
  }
  EXPECT_EQ(TableText(form, 0, 2), "f5");
  EXPECT_EQ(StateOf(w), before) << "a review only reads the game";
  EXPECT_TRUE(w.main->isVisible());
  EXPECT_TRUE(w.prompts.errors.empty());
}

// The message names the move and what is wrong with it, as the transcript reader's do.
TEST(ReviewWindow, AListThatIsNotAGameIsRefusedWithWhatIsWrong) {
  Windows w;
  w.main->ApplyPlayers(0, 0);
  const struct {
    const char* name;
    void (*setUp)(Windows&);
    std::string message;
    bool error;
  } cases[] = {
      {"empty list", [](Windows& w) { w.main->Menus().Game_Start->trigger(); },
       "検討する手がありません", false},
      {"a row out of turn",
       [](Windows& w) {
         PlayOpening(w);
         w.moves.SetCell(1, 2, kBlackMark);
       },
       "2 手目の 'c3' は黒の手になっていますが、白の番です", true},
      {"a row off the board",
       [](Windows& w) {
         PlayOpening(w);
         w.moves.SetCell(2, 3, "9");
       },
       "3 手目の '● 9 5' は盤上の着手ではありません", true},
      {"a row on a disc",
       [](Windows& w) {
         PlayOpening(w);
         w.moves.SetCell(2, 3, "3");
         w.moves.SetCell(3, 3, "3");
       },
       "3 手目の 'd5' には既に石があります", true},
      {"a blank row",
       [](Windows& w) {
         PlayOpening(w);
         for (int c = 0; c < MoveList::ColCount; ++c) w.moves.SetCell(c, 2, "");
       },
       "2 手目の行が空です", true},
  };
  for (const auto& c : cases) {
    c.setUp(w);
    const State before = StateOf(w);
    w.prompts.errors.clear();
    w.prompts.messages.clear();
    w.main->Menus().ReviewA1->trigger();
    const auto& shown = c.error ? w.prompts.errors : w.prompts.messages;
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(shown[0].toStdString(), c.message) << c.name;
    EXPECT_EQ(w.main->Review()->Progress(), nullptr) << c.name;
    EXPECT_EQ(w.main->Review()->Form(), nullptr) << c.name;
    EXPECT_EQ(StateOf(w), before) << c.name;
  }
}

// The review's task runs when the test says.
struct Held : Thinking {
  void RunTask() { worker->RunToEnd(worker->LatestTask()); }
};

// Even a review that finishes just after the cancel (its result already on its way) opens
// nothing: the answer carries a ticket no longer awaited.
TEST(ReviewWindow, CancelLeavesTheGameAndTheWindowsAsTheyWereAndOpensNothing) {
  Held w;
  w.main->ApplyPlayers(0, 0);
  Paste(w, kGame);
  const State before = StateOf(w);
  w.main->Menus().ReviewA1->trigger();
  QProgressDialog* progress = w.main->Review()->Progress();
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(w.worker && w.worker->LatestTask() != 0);
  const int cancels = w.worker->cancels;

  QAbstractButton* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "中止");
  cancel->click();
  EXPECT_GT(w.worker->cancels, cancels) << "the thinking thread is told to stop";
  EXPECT_EQ(w.main->Review()->Progress(), nullptr);

  w.RunTask();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.main->Review()->Form(), nullptr);
  EXPECT_EQ(StateOf(w), before);
  EXPECT_TRUE(w.prompts.errors.empty());
  EXPECT_TRUE(w.prompts.messages.empty());

  // The same review not cancelled does open the window.
  w.main->Menus().ReviewA1->trigger();
  w.RunTask();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.main->Review()->Form() != nullptr; }, 5000));
  EXPECT_EQ(w.main->Review()->Form()->Table->rowCount(), 6);
  EXPECT_EQ(w.main->Review()->Progress(), nullptr);
}

Move CellOf(const char* square) {
  const int s = *ai::ParseSquare(square);
  return {ai::CellXOfSquare(s), ai::CellYOfSquare(s)};
}

// The computer's move keeps the thread first: the review waits for it, and the game goes on.
TEST(ReviewWindow, AComputerThinkingMovesBeforeTheReviewRuns) {
  Held w;
  w.main->ApplyPlayers(0, 5);
  Paste(w, "f5");
  w.main->Menus().RePlayRecord->trigger();  // White, the computer, is now thinking
  ASSERT_TRUE(w.game().Thinking());
  const std::uint64_t move = w.worker->LatestSearch();
  w.main->Menus().ReviewA1->trigger();
  ASSERT_NE(w.main->Review()->Progress(), nullptr);
  EXPECT_TRUE(w.game().Thinking());
  EXPECT_EQ(w.worker->LatestTask(), 0u) << "the review waits for the computer's move";
  w.worker->Answer(move, CellOf("f6"));
  EXPECT_FALSE(w.game().Thinking());
  EXPECT_EQ(w.Rows(), 2) << "the computer's reply is played";
  EXPECT_EQ(w.game().Turn, Side::Black);
  ASSERT_NE(w.worker->LatestTask(), 0u);
  w.RunTask();
  ASSERT_TRUE(WaitUntil([&] { return w.main->Review()->Form() != nullptr; }));
  EXPECT_EQ(w.main->Review()->Form()->Table->rowCount(), 1) << "the game as it was asked for";
}

// The same when the review is cancelled: the computer was never stopped.
TEST(ReviewWindow, ACancelledReviewLeavesTheComputerThinking) {
  Held w;
  w.main->ApplyPlayers(0, 5);
  Paste(w, "f5");
  w.main->Menus().RePlayRecord->trigger();
  const std::uint64_t move = w.worker->LatestSearch();
  w.main->Menus().ReviewA1->trigger();
  w.main->Review()->Progress()->findChild<QPushButton*>()->click();
  EXPECT_TRUE(w.game().Thinking());
  w.worker->Answer(move, CellOf("f6"));
  EXPECT_EQ(w.Rows(), 2);
  EXPECT_EQ(w.game().Turn, Side::Black);
}

TEST(ReviewWindow, AClickOnAMoveReplaysTheGameThereAsRePlayDoes) {
  Windows w;
  w.main->ApplyPlayers(0, 0);
  Paste(w, kGame);
  w.record->show();
  ReviewForm* form = RunReview(w);
  ASSERT_NE(form, nullptr);

  // What RePlay of that row gives, from the whole game.
  const auto rePlayed = [&](int row) {
    Paste(w, kGame);
    RecordGrid* grid = w.record->StringGrid1;
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    QTest::mouseMove(grid->viewport(), cell.center() + QPoint(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    w.main->Menus().MenuRePlayRec->trigger();
    return StateOf(w);
  };

  ClickRow(form, 2);
  const State byRow = StateOf(w);
  EXPECT_EQ(w.moves.RowCount(), 4) << "rows 1 to 3 stay";
  EXPECT_EQ(w.game().Turn, Side::White);
  EXPECT_EQ(form->Graph->Current(), 2);
  EXPECT_EQ(byRow, rePlayed(3));

  // Later in the game than the list now holds, through the graph: the game comes back.
  ClickRow(form, 2);
  QTest::mouseClick(form->Graph, Qt::LeftButton, {}, form->Graph->PointOf(4));
  const State byGraph = StateOf(w);
  EXPECT_EQ(w.moves.RowCount(), 6);
  EXPECT_EQ(form->Table->currentRow(), 4);
  EXPECT_EQ(byGraph, rePlayed(5));
  EXPECT_TRUE(w.prompts.errors.empty());
}

// A reviewed move is only looked at: whoever plays, the board shows the position just after
// it and no computer moves until the player goes on.
TEST(ReviewWindow, BrowsingShowsThePositionAndNoComputerPlaysOn) {
  for (auto [black, white] : {std::pair{1, 1}, {0, 1}, {1, 0}}) {
    SCOPED_TRACE(std::to_string(black) + " " + std::to_string(white));
    Windows w;
    w.main->ApplyPlayers(0, 0);
    Paste(w, kGame);
    ReviewForm* form = RunReview(w);
    ASSERT_NE(form, nullptr);
    ClickRow(form, 3);  // as persons: the position after the fourth placement
    const std::vector<std::string> position = BoardPicture(w.game());
    const Side turn = w.game().Turn;

    w.main->ApplyPlayers(black, white);
    ClickRow(form, 2);
    ClickRow(form, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(BoardPicture(w.game()), position);
    EXPECT_EQ(w.game().Turn, turn);
    EXPECT_EQ(w.moves.RowCount(), 5) << "rows 1 to 4, nothing played after them";

    // RePlay goes on from there.
    w.main->Menus().MenuRePlayRec->trigger();
    if (w.game().IsComputer(w.game().Turn)) {
      EXPECT_GT(w.moves.RowCount(), 5);
    }
  }
}

std::vector<ai::ReviewedMove> TwoMoves() {
  ai::ReviewedMove a;
  a.number = 1;
  a.black = true;
  a.move = *ai::ParseSquare("f5");
  a.played = 0;
  a.best = a.move;
  a.bestValue = 0;
  a.blackAfter = 0;
  ai::ReviewedMove b;
  b.number = 2;
  b.black = false;
  b.move = *ai::ParseSquare("f6");
  b.played = -5;
  b.best = *ai::ParseSquare("d6");
  b.bestValue = -1;
  b.loss = 4;
  b.exact = true;
  b.blackAfter = 5;
  return {a, b};
}

TEST(ReviewWindow, LossesOfFourOrMoreAreMarkedAsMistakes) {
  ReviewForm form;
  std::vector<ai::ReviewedMove> review = TwoMoves();
  for (const int loss : {0, 3, 4, 12}) {
    review[0].loss = loss;
    form.SetReview(review);
    const bool mistake = loss >= 4;
    EXPECT_EQ(TableText(&form, 0, 7), mistake ? "?" : "") << loss;
    for (int c = 0; c < ReviewForm::kColumns; ++c)
      EXPECT_EQ(form.Table->item(0, c)->background().style() != Qt::NoBrush, mistake)
          << loss << " column " << c;
  }
  EXPECT_EQ(form.Summary->text(), "黒: 損失 12、悪手 1　白: 損失 4、悪手 1");
}

TEST(ReviewWindow, TheListCopiesAsTabSeparatedTextHeaderFirst) {
  EnglishOff englishOff;
  ReviewForm form;
  form.SetReview(TwoMoves());
  const std::string rows =
      "1\t●\tf5\t0\tf5\t0\t0\t\r\n"
      "2\t○\tf6\t-5\td6\t-1\t4\t?\r\n";
  for (const bool english : {false, true}) {
    ASSERT_TRUE(SetEnglish(english));
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->clear();
    form.CopyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              (english ? "No.\tColor\tMove\tValue\tBest move\tBest value\tLoss\tMistake\r\n"
                       : "手数\t色\t着手\t評価\t最善手\t最善の評価\t損失\t悪手\r\n") +
                  rows);
  }
}

TEST(ReviewWindow, TheGraphSavesAsAPngThroughTheSavePrompt) {
  Windows w;
  ReviewForm form;
  form.SetReview(TwoMoves());
  form.show();
  const auto file = w.dir.path() / "graph.png";
  const QString name = QString::fromStdString(file.string());

  w.prompts.fileAnswers = {std::nullopt};
  form.SaveButton->click();
  EXPECT_EQ(w.prompts.filePrompts, 1);
  EXPECT_FALSE(std::filesystem::exists(file)) << "a cancelled prompt writes nothing";

  w.prompts.fileAnswers = {name};
  form.SaveButton->click();
  EXPECT_EQ(form.SaveDialog.filter, "PNG 画像(*.png)");
  EXPECT_EQ(form.SaveDialog.suffix, "png");
  EXPECT_EQ(w.prompts.errors.size(), 0u);
  QImage image;
  ASSERT_TRUE(image.load(name, "PNG"));
  EXPECT_EQ(image.size(), QSize(1200, 500));
  EXPECT_EQ(image.pixelColor(form.Graph->PointOf(1, ReviewGraph::kPictureSize) * 2),
            QColor(210, 30, 30))
      << "a mistake's point";

  // A name that cannot be written: an error box, and the program goes on.
  std::filesystem::create_directory(w.dir.path() / "taken.png");
  w.prompts.fileAnswers = {QString::fromStdString((w.dir.path() / "taken.png").string())};
  form.SaveButton->click();
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_TRUE(w.prompts.errors[0].startsWith("ファイル ")) << w.prompts.errors[0].toStdString();
  EXPECT_TRUE(w.prompts.errors[0].endsWith("taken.png を保存できません"));
}

// The saved graph is the graph as shown, drawn at a size worth sharing, without the line that
// marks the chosen placement on the screen.
TEST(ReviewWindow, TheSavedGraphLeavesOutTheChosenPlacementsLine) {
  ReviewForm form;
  form.SetReview(TwoMoves());
  form.show();
  const QImage shownPlain = form.Graph->grab().toImage();
  const QImage savedPlain = form.Graph->Picture();
  form.SetCurrent(0);
  ASSERT_NE(form.Graph->grab().toImage(), shownPlain) << "the window shows the line";
  EXPECT_EQ(form.Graph->Picture(), savedPlain);
  EXPECT_EQ(savedPlain.size(), ReviewGraph::kPictureSize * 2);
}

// The box counts placements, as the README promises, in the chosen language.
TEST(ReviewWindow, TheProgressCountsPlacements) {
  EnglishOff englishOff;
  Held w;
  w.main->ApplyPlayers(0, 0);
  Paste(w, kGame);
  for (const bool english : {false, true}) {
    ASSERT_TRUE(SetEnglish(english));
    w.main->Menus().ReviewA1->trigger();
    QProgressDialog* progress = w.main->Review()->Progress();
    ASSERT_NE(progress, nullptr);
    const auto* bar = progress->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), english ? "0 / 6 placements" : "0 / 6 手");
    progress->setValue(4);
    EXPECT_EQ(bar->text(), english ? "4 / 6 placements" : "4 / 6 手");
    progress->findChild<QPushButton*>()->click();
  }
}

// A selected row keeps a black disc black and a white one white, each still seen against the
// highlight.
TEST(ReviewWindow, ASelectedRowKeepsTheDiscsColours) {
  ReviewForm form;
  form.SetReview(TwoMoves());
  form.show();
  for (const int row : {0, 1}) {
    const bool black = row == 0;
    for (const bool selected : {false, true}) {
      if (selected)
        form.SetCurrent(row);
      else
        form.SetCurrent(-1);
      const QImage image = form.Table->viewport()->grab().toImage();
      const QRect cell = form.Table->visualItemRect(form.Table->item(row, 1));
      const QColor centre = image.pixelColor(cell.center());
      EXPECT_EQ(centre.lightness() < 60, black) << "row " << row << " selected " << selected;
      EXPECT_EQ(centre.lightness() > 200, !black) << "row " << row << " selected " << selected;
    }
  }
}

// The window opens beside the main window the first time, where it was left afterwards, and
// comes back on the screen when it was left off it, and beside the main window when it was left
// over the board.
TEST(ReviewWindow, ThePlaceAndSizeAreRemembered) {
  OptionsOff clean;
  Windows w;
  // The offscreen screen (800 x 600) has room beside the main window at its corner.
  w.main->move(0, 0);
  w.main->show();
  const auto frameOf = [](const QWidget& window) { return window.frameGeometry(); };
  {
    ReviewForm form;
    form.ShowBeside(w.main->Parts(), w.record.get());
    EXPECT_TRUE(form.isVisible());
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frameOf(form)));
    EXPECT_FALSE(frameOf(form).intersects(frameOf(*w.main)));
    EXPECT_GE(form.width(), ReviewForm::kLeastSize.width());
    form.hide();
    EXPECT_EQ(LoadReviewPlace(), (WindowPlace{form.pos(), form.size()}));
    form.resize(470, 480);
    form.move(screen.topLeft() + QPoint(320, 9));
    form.show();
  }  // ends open, as when the program ends
  EXPECT_EQ(LoadReviewPlace(), (WindowPlace{QPoint(320, 9), QSize(470, 480)}));
  {
    ReviewForm form;
    form.ShowBeside(w.main->Parts(), w.record.get());
    EXPECT_EQ(form.pos(), QPoint(320, 9));
    EXPECT_EQ(form.size(), QSize(470, 480));
    form.move(QPoint(30000, -5000));
    form.hide();
    form.ShowBeside(w.main->Parts(), w.record.get());
    EXPECT_TRUE(form.screen()->availableGeometry().contains(form.frameGeometry()))
        << form.pos().x() << "," << form.pos().y();
    form.move(QPoint(7, 9));
    form.hide();
    form.ShowBeside(w.main->Parts(), w.record.get());
    EXPECT_FALSE(form.frameGeometry().intersects(w.main->Parts().board));
    EXPECT_EQ(form.size(), QSize(470, 480));
  }
}

TEST(ReviewWindow, EveryTextIsEnglishWhenEnglishIsOnAndFollowsAChange) {
  EnglishOff englishOff;
  Held w;
  w.main->ApplyPlayers(0, 0);
  ASSERT_TRUE(SetEnglish(true));
  w.main->Menus().Game_Start->trigger();
  w.main->Menus().ReviewA1->trigger();
  ASSERT_EQ(w.prompts.messages.size(), 1u);
  EXPECT_EQ(w.prompts.messages[0], "There are no moves to review");

  Paste(w, kGame);
  w.main->Menus().ReviewA1->trigger();
  QProgressDialog* progress = w.main->Review()->Progress();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->labelText(), "Reviewing the game…");
  EXPECT_EQ(progress->findChild<QPushButton*>()->text(), "Cancel");
  w.RunTask();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.main->Review()->Form() != nullptr; }, 5000));
  ReviewForm* form = w.main->Review()->Form();

  const auto texts = [&] {
    std::vector<QString> all = {form->windowTitle(), form->Summary->text(), form->Help->text(),
                                form->CopyButton->text(), form->SaveButton->text()};
    for (int c = 0; c < ReviewForm::kColumns; ++c)
      all.push_back(form->Table->horizontalHeaderItem(c)->text());
    return all;
  };
  EXPECT_EQ(form->windowTitle(), "Game review");
  EXPECT_EQ(form->CopyButton->text(), "Copy table(&C)");
  EXPECT_EQ(form->SaveButton->text(), "Save graph(&S)...");
  for (const QString& text : texts()) EXPECT_FALSE(HasJapanese(text)) << text.toStdString();

  ASSERT_TRUE(SetEnglish(false));
  QCoreApplication::processEvents();
  EXPECT_EQ(form->windowTitle(), "対局の検討");
  EXPECT_EQ(form->Table->horizontalHeaderItem(7)->text(), "悪手");
  ASSERT_TRUE(SetEnglish(true));
  QCoreApplication::processEvents();
  for (const QString& text : texts()) EXPECT_FALSE(HasJapanese(text)) << text.toStdString();

  w.prompts.fileAnswers = {std::nullopt};
  form->SaveButton->click();
  EXPECT_EQ(form->SaveDialog.filter, "PNG images (*.png)");
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
