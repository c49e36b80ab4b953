// Move values on the board: the person to move's values only, of the position on the board only,
// from a thinking thread that a change of position, a computer's turn or a hint takes over.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "rules/notation.h"
#include "ui/Preferences.h"
#include "ui/thinking_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Both persons to 11 empties, White to move with several moves; and to 14 empties, Black to move.
constexpr char kEleven[] =
    "d3e3f3c5d6e2f1c4e6f2b4b6c3e1b5g4d1c6f5g5c7a5a7b2c2a4a1f4a3d2b3a6g1a8c1b7b8d8c8f7e7b1a2h1"
    "g7g2h4d7g3";
constexpr char kFourteen[] =
    "d3c5e6f7e7e3c4b3f3f4c6f6b4f2d6b5g8e8g2g3h3e2f1h1b6c7a5a4g6c3g5g1e1b7d2d1f5c2h2g4h4f8g7h6"
    "h8h5";

// Both windows thinking through a FakeWorker, with the values option on.
struct Valued : OptionsOff, Thinking {
  explicit Valued(bool on = true) {
    if (on) main->Menus().OptionMoveValues->trigger();
  }
  void Paste(const char* transcript) {
    main->ApplyPlayers(0, 0);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(transcript));
    record->PasteTranscriptClick();
    QCoreApplication::processEvents();  // the values start once the position has settled
  }
  std::vector<CellValue> Shown() { return main->Marks().values; }
  // Runs the task until the values of the board come.
  void RunToValues(std::uint64_t ticket) {
    worker->Run(ticket, [this] { return !Shown().empty(); });
  }
  int Cancels() const { return worker ? worker->cancels : 0; }
  QImage Board() { return main->Board().O_Board->grab().toImage(); }
};

std::vector<Move> CellsOf(const std::vector<CellValue>& values) {
  std::vector<Move> cells;
  for (const CellValue& v : values) cells.push_back(v.cell);
  std::sort(cells.begin(), cells.end(),
            [](Move a, Move b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return cells;
}

int GameEmpties(Game& g) {
  return static_cast<int>(std::count(g.Board.begin(), g.Board.end(), CellState::Empty));
}

// The position a transcript without passes reaches, from the side to move's point of view.
ai::Position PositionAfter(std::string_view transcript) {
  ai::Position p = ai::OpeningPosition();
  for (std::size_t i = 0; i + 1 < transcript.size(); i += 2)
    p = ai::Play(p, *ai::ParseSquare(transcript.substr(i, 2)));
  return p;
}

TEST(MoveValues, ShownExactValuesAreTheSolversForEveryLegalMove) {
  ai::Searcher check(16);
  for (const char* transcript : {kFourteen, kEleven}) {  // Black, then White to move
    SCOPED_TRACE(transcript);
    OptionsOff clean;
    Windows w;
    w.main->Menus().OptionMoveValues->trigger();
    w.main->ApplyPlayers(0, 0);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(transcript));
    w.record->PasteTranscriptClick();
    const std::vector<Move> legal = LegalCells(w.game());
    ASSERT_GT(legal.size(), 1u);
    const auto solved = [&] {
      const auto values = w.main->Marks().values;
      return values.size() == legal.size() &&
             std::all_of(values.begin(), values.end(), [](const CellValue& v) { return v.exact; });
    };
    ASSERT_TRUE(WaitUntil(solved, 30000));
    const std::vector<CellValue> values = w.main->Marks().values;
    EXPECT_EQ(CellsOf(values), legal);
    const ai::Position p = PositionAfter(transcript);
    int best = -64;
    for (const CellValue& v : values) best = std::max(best, v.value);
    for (const CellValue& v : values) {
      SCOPED_TRACE(::testing::Message() << v.cell.x << "," << v.cell.y);
      EXPECT_EQ(v.value, -check.Solve(ai::Play(p, ai::SquareOfCell(v.cell.x, v.cell.y))).score);
      EXPECT_EQ(v.best, v.value == best);
    }
    EXPECT_TRUE(w.main->Board().O_Board_Marks->isVisible());
  }
}

TEST(MoveValues, AChangeOfPositionNeverShowsTheOldValues) {
  const struct Case {
    const char* name;
    void (*change)(Valued&);
  } cases[] = {
      {"a move", [](Valued& w) { w.Click(LegalCells(w.game()).front()); }},
      {"an undo", [](Valued& w) { w.main->Game_UndoExecute(); }},
      {"a replay of an earlier row",
       [](Valued& w) {
         w.moves.StringGrid1Click(w.moves.RowCount() - 3);
         w.main->RePlayRecordExecute();
       }},
      {"a paste", [](Valued& w) { w.Paste(kFourteen); }},
      {"Start", [](Valued& w) { w.main->Game_StartExecute(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Valued w;
    w.Paste(kEleven);
    ASSERT_EQ(GameEmpties(w.game()), 11);
    const std::uint64_t old = w.worker->LatestTask();
    ASSERT_GT(old, 0u) << "the values were asked for";
    const auto oldBoard = w.game().Board;
    const int cancels = w.Cancels();

    c.change(w);
    ASSERT_NE(w.game().Board, oldBoard);
    EXPECT_GT(w.Cancels(), cancels) << "the old search is stopped at once";
    ASSERT_TRUE(WaitUntil([&] { return w.worker->LatestTask() > old; }))
        << "the new position's values are asked for";
    const std::uint64_t next = w.worker->LatestTask();

    w.worker->Run(old, [] { return false; });  // to its end, late
    EXPECT_TRUE(w.Shown().empty());

    w.RunToValues(next);
    EXPECT_EQ(CellsOf(w.Shown()), LegalCells(w.game()));
  }
}

TEST(MoveValues, NoneOnAComputersTurn) {
  Valued w;
  w.Paste(kFourteen);
  w.main->ApplyPlayers(0, 4);
  const std::uint64_t values = w.worker->LatestTask();
  ASSERT_GT(values, 0u);
  w.RunToValues(values);
  ASSERT_FALSE(w.Shown().empty());

  const int cancels = w.Cancels();
  w.Click(LegalCells(w.game()).front());
  ASSERT_TRUE(w.game().Thinking());
  const std::uint64_t move = w.worker->issued;
  EXPECT_FALSE(w.worker->IsTask(move)) << "the computer's search took the thread";
  EXPECT_GT(w.Cancels(), cancels);
  EXPECT_TRUE(w.Shown().empty());
  EXPECT_FALSE(w.main->Board().O_Board_Marks->isVisible());
  w.worker->Run(values, [] { return false; });
  EXPECT_TRUE(w.Shown().empty()) << "a late round of the person's position";

  // The computer's move brings the person's turn back, and values with it.
  w.worker->Answer(move, LegalCells(w.game()).front());
  ASSERT_FALSE(w.game().Thinking());
  ASSERT_TRUE(WaitUntil([&] { return w.worker->LatestTask() > move; }));
  w.RunToValues(w.worker->LatestTask());
  EXPECT_EQ(CellsOf(w.Shown()), LegalCells(w.game()));
}

// With the values on, the hint is their best move once they are deep enough: one search gives
// both, so the ringed move and the best value never disagree.
TEST(MoveValues, TheHintIsTheBestOfTheValues) {
  Valued w;
  w.Paste(kFourteen);
  w.RunToValues(w.worker->LatestTask());
  ASSERT_FALSE(w.Shown().empty());

  w.main->Game_HintExecute();
  ASSERT_TRUE(w.main->HintSearching()) << "a first round is not deep enough for a hint";
  EXPECT_EQ(w.worker->LatestSearch(), 0u) << "no search of its own";
  w.worker->RunToEnd(w.worker->LatestTask());
  ASSERT_TRUE(WaitUntil([&] { return !w.main->HintSearching(); }));
  const std::vector<CellValue> solved = w.Shown();
  ASSERT_EQ(CellsOf(solved), LegalCells(w.game()));
  EXPECT_TRUE(
      std::all_of(solved.begin(), solved.end(), [](const CellValue& v) { return v.exact; }));
  EXPECT_EQ(w.main->Marks().hint, solved.front().cell);

  // Asked again with the values done, the hint comes at once.
  w.Advance(TMainForm::kHintMs - 1);
  EXPECT_EQ(w.main->Marks().hint, solved.front().cell) << "shown for kHintMs";
  w.Advance(1);
  ASSERT_EQ(w.main->Marks().hint, kNoMove);
  const std::uint64_t issued = w.worker->issued;
  w.main->Game_HintExecute();
  EXPECT_EQ(w.main->Marks().hint, solved.front().cell);
  EXPECT_EQ(w.worker->issued, issued);
}

TEST(MoveValues, OffByDefaultAndGoneWhenTurnedOff) {
  Valued w(false);
  EXPECT_FALSE(w.main->Menus().OptionMoveValues->isChecked());
  EXPECT_FALSE(w.main->Options().Chosen().moveValues);
  w.Paste(kEleven);
  EXPECT_EQ(w.worker, nullptr) << "the thread is never asked";
  EXPECT_FALSE(w.main->Board().O_Board_Marks->isVisible());
  const QImage plain = w.Board();

  // Turned off while the values are searched: the search stops and its late round is dropped.
  w.main->Menus().OptionMoveValues->trigger();
  QCoreApplication::processEvents();
  ASSERT_NE(w.worker, nullptr);
  const std::uint64_t first = w.worker->LatestTask();
  ASSERT_GT(first, 0u);
  const int cancels = w.Cancels();
  w.main->Menus().OptionMoveValues->trigger();
  EXPECT_GT(w.Cancels(), cancels);
  w.worker->Run(first, [] { return false; });
  EXPECT_TRUE(w.Shown().empty());
  EXPECT_FALSE(w.main->Board().O_Board_Marks->isVisible());

  w.main->Menus().OptionMoveValues->trigger();
  ASSERT_TRUE(WaitUntil([&] { return w.worker->LatestTask() > first; }));
  w.RunToValues(w.worker->LatestTask());
  ASSERT_FALSE(w.Shown().empty());
  EXPECT_TRUE(w.main->Board().O_Board_Marks->isVisible());
  EXPECT_NE(w.Board(), plain);

  w.main->Menus().OptionMoveValues->trigger();
  EXPECT_TRUE(w.Shown().empty());
  EXPECT_FALSE(w.main->Board().O_Board_Marks->isVisible());
  EXPECT_EQ(w.Board(), plain);
}

TEST(MoveValues, TheOptionIsRememberedOutsideTheSettingsFile) {
  OptionsOff clean;
  {
    Windows w;
    w.main->Menus().OptionMoveValues->trigger();
    EXPECT_TRUE(LoadPreferences().moveValues);
    w.Destroy();
    EXPECT_EQ(ReadFile("Vtl.ini"),
              "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
              "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n");
  }
  Windows again;
  EXPECT_TRUE(again.main->Menus().OptionMoveValues->isChecked());
  EXPECT_TRUE(again.main->Options().Chosen().moveValues);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test

namespace vtl::test {
namespace VTL_TEST_FILE {

// The best line under the board: the values' search's own line, legal from the position, shown
// only with its option, and the window as designed without it.
TEST(BestLine, ShowsTheValuesSearchsLineOnlyWithItsOption) {
  Valued w(false);
  const QSize designed = w.main->size();
  EXPECT_EQ(w.main->Status().BestLine, nullptr) << "nothing of it is made before it is asked for";
  w.Paste(kFourteen);
  w.main->Menus().OptionBestLine->trigger();
  ASSERT_NE(w.main->Status().BestLine, nullptr);
  EXPECT_TRUE(w.main->Status().BestLine->isVisible());
  ASSERT_TRUE(WaitUntil([&] { return w.worker && w.worker->LatestTask() != 0; }));
  w.worker->RunToEnd(w.worker->LatestTask());
  EXPECT_TRUE(w.Shown().empty()) << "the move values stay off";

  // Whole in the tip; the shown text fits the window, which keeps its width.
  const QString text = w.main->Status().BestLine->toolTip();
  EXPECT_LE(
      w.main->Status().BestLine->fontMetrics().horizontalAdvance(w.main->Status().BestLine->text()),
      w.main->width());
  EXPECT_EQ(w.main->width(), designed.width());
  ASSERT_TRUE(text.startsWith(QStringLiteral("読み筋 ("))) << text.toStdString();
  const QStringList parts = text.split(QStringLiteral("): "));
  ASSERT_EQ(parts.size(), 2);
  ai::Position p = PositionAfter(kFourteen);
  for (const QString& name : parts[1].split(u' ')) {
    const auto square = ai::ParseSquare(name.toStdString());
    ASSERT_TRUE(square) << name.toStdString();
    if (*square != ai::kPass) {
      ASSERT_TRUE(ai::LegalMoves(p) >> *square & 1) << name.toStdString();
    }
    p = ai::Play(p, *square);
  }
  EXPECT_EQ(ai::LegalMoves(p) | ai::LegalMoves(ai::Play(p, ai::kPass)), 0u)
      << "a solved line goes to the end of the game";

  w.main->Menus().OptionBestLine->trigger();
  EXPECT_FALSE(w.main->Status().BestLine->isVisible());
  QCoreApplication::processEvents();
  EXPECT_EQ(w.main->size(), designed);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
