// The openings in the windows: a game started from a named line, as if its moves were played,
// with the players going on from there; the name of the line the game follows in the main
// window while its option is on, and in the review window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/openings.h"
#include "record/transcript.h"
#include "rules/notation.h"
#include "rules/rules.h"
#include "ui/OpeningDialog.h"
#include "ui/ReviewForm.h"
#include "ui/thinking_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

std::size_t IndexOf(std::string_view english) {
  for (std::size_t i = 0; i < ai::Openings().size(); ++i)
    if (ai::Openings()[i].english == english) return i;
  ADD_FAILURE() << english << " is not in the catalogue";
  return 0;
}

// The discs on the board, Black's as `own`.
ai::Position BoardDiscs(Game& g) {
  return ai::PositionOfBoard(g.Board, Side::Black);
}

// The discs after `squares` from the start, Black's as `own`.
ai::Position DiscsAfter(const std::vector<int>& squares) {
  const ai::Replayed r = ai::Replay(ai::OpeningPosition(), true, squares);
  EXPECT_EQ(r.fault, ai::ReplayFault::kNone);
  return r.black ? r.end : ai::Position{r.end.opp, r.end.own};
}

struct Openings : OptionsOff, EnglishOff, Thinking {
  // The list's rows as squares, checked to be a legal game with its colours.
  std::vector<int> Listed() {
    std::vector<int> squares;
    for (int r = 1; r <= Rows(); ++r) {
      const MoveRow* row = moves.MoveAt(r);
      if (!row) {
        ADD_FAILURE() << "row " << r << " is no move";
        break;
      }
      squares.push_back(ai::SquareOfCell(row->x, row->y));
    }
    const ai::Replayed played = ai::Replay(ai::OpeningPosition(), true, squares);
    EXPECT_EQ(played.moves.size(), squares.size()) << "the list is a legal game";
    for (std::size_t i = 0; i < played.moves.size(); ++i)
      EXPECT_EQ(moves.MoveAt(static_cast<int>(i) + 1)->kind,
                played.moves[i].black ? MoveRow::Kind::Black : MoveRow::Kind::White);
    return squares;
  }
  // Chooses a line in the Game menu's dialog, as a person does.
  void Choose(std::string_view english) {
    main->Menus().OpeningO1->trigger();
    ASSERT_NE(main->OpeningChooser, nullptr);
    main->OpeningChooser->ChooseRow(static_cast<int>(IndexOf(english)) + 1);
    main->OpeningChooser->StartButton->click();
    QCoreApplication::processEvents();
  }
  std::string Name() {
    QCoreApplication::processEvents();  // the name follows the position once it has settled
    return main->Status().OpeningName ? main->Status().OpeningName->text().toStdString()
                                      : std::string();
  }
};

TEST(StartFromOpening, TheLinesMovesArePlayedAndThePlayersGoOn) {
  const struct {
    const char* line;
    int black, white;  // 0 a person, else the computer's level
    bool computerReplies;
  } cases[] = {
      {"Tiger", 0, 4, true},  // White to move, thinking on the worker
      {"Rose", 1, 0, true},   // Black to move, playing at once
      {"Mainline Tiger", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Openings w;
    w.main->ApplyPlayers(0, 0);
    w.main->Menus().Game_Start->trigger();
    w.Click({2, 4});  // a game under way, which the opening replaces
    ASSERT_EQ(w.Rows(), 1);
    w.main->ApplyPlayers(c.black, c.white);
    w.Choose(c.line);
    const std::vector<int>& line = ai::OpeningSquares(IndexOf(c.line));
    std::vector<int> listed = w.Listed();
    if (c.black == 4 || c.white == 4) {
      ASSERT_EQ(listed, line);
      EXPECT_EQ(BoardDiscs(w.game()), DiscsAfter(line));
      ASSERT_NE(w.Latest(), 0u) << "the computer to move thinks";
      ASSERT_EQ(w.worker->LatestSearch(), w.Latest()) << "a search, not a task";
      const ai::Position asked = w.worker->requests.at(w.Latest()).position;
      const ai::Position after = DiscsAfter(line);
      EXPECT_EQ(asked, (ai::Position{after.opp, after.own})) << "for White, in the position";
      w.worker->Answer(w.Latest(), ai::CellOfSquare(__builtin_ctzll(ai::LegalMoves(asked))));
      listed = w.Listed();
    }
    ASSERT_EQ(listed.size(), line.size() + (c.computerReplies ? 1 : 0));
    EXPECT_TRUE(std::equal(line.begin(), line.end(), listed.begin()));
    EXPECT_EQ(BoardDiscs(w.game()), DiscsAfter(listed)) << "the board shows the list's game";
    EXPECT_EQ(w.record->StringGrid1->currentIndex().row(), static_cast<int>(line.size()) - 1)
        << "the opening's last row is the chosen one";
  }
}

TEST(StartFromOpening, UndoAndReplayTreatTheMovesAsAnyOthers) {
  Openings w;
  w.main->ApplyPlayers(0, 0);
  w.Choose("Tiger");
  w.main->Menus().Game_Undo->trigger();
  const std::vector<int>& tiger = ai::OpeningSquares(IndexOf("Tiger"));
  EXPECT_EQ(w.Listed(), std::vector<int>(tiger.begin(), tiger.end() - 1));
  w.main->Menus().Game_Redo->trigger();
  EXPECT_EQ(w.Listed(), tiger);
  w.moves.StringGrid1Click(2);
  w.main->RePlayRecordExecute();
  EXPECT_EQ(w.Listed(), std::vector<int>(tiger.begin(), tiger.begin() + 2));
  EXPECT_EQ(BoardDiscs(w.game()), DiscsAfter(w.Listed()));
}

// Squares that break the rules are refused before anything changes: the game under way stays.
TEST(StartFromOpening, AnIllegalLineChangesNothing) {
  Openings w;
  w.main->ApplyPlayers(0, 0);
  w.Choose("Cat");
  const std::vector<int> before = w.Listed();
  const ai::Position board = BoardDiscs(w.game());
  const int f5 = *ai::ParseSquare("f5"), a1 = *ai::ParseSquare("a1");
  for (const std::vector<int>& bad : {std::vector<int>{f5, a1}, std::vector<int>{f5, f5}}) {
    EXPECT_THROW(w.main->StartFromOpening(bad), std::invalid_argument);
    EXPECT_EQ(w.Listed(), before);
    EXPECT_EQ(BoardDiscs(w.game()), board);
  }
}

TEST(StartFromOpening, TheDialogListsEveryLineWithItsMovesInTheChosenLanguage) {
  Openings w;
  w.main->Menus().OpeningO1->trigger();
  OpeningDialog& d = *w.main->OpeningChooser;
  ASSERT_EQ(d.List->rowCount(), static_cast<int>(ai::Openings().size()) + 1);
  const int tiger = static_cast<int>(IndexOf("Tiger")) + 1;
  EXPECT_EQ(d.List->item(tiger, 0)->text(), QStringLiteral("虎"));
  EXPECT_EQ(d.List->item(tiger, 1)->text(), QStringLiteral("f5 d6 c3 d3 c4"));
  d.reject();
  w.main->Menus().MenuEnglish->trigger();
  ASSERT_TRUE(English());
  QCoreApplication::processEvents();  // the change of language comes as an event
  EXPECT_EQ(d.List->item(tiger, 0)->text(), QStringLiteral("Tiger"));
  QStringList texts{d.windowTitle(), d.StartButton->text(), d.CancelButton->text()};
  for (int c = 0; c < 2; ++c) texts << d.List->horizontalHeaderItem(c)->text();
  for (int r = 0; r < d.List->rowCount(); ++r) texts << d.List->item(r, 0)->text();
  for (const QString& text : texts) EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
}

TEST(OpeningName, OffTheWindowIsAsDesignedOnTheNameFollowsTheGame) {
  Openings w;
  const QSize designed = w.main->size();
  w.main->ApplyPlayers(0, 0);
  w.main->Menus().Game_Start->trigger();
  // f5 d6 c3 d3 c4 f4 by clicks: the Tiger and a move on.
  for (const Move m : {Move{5, 3}, Move{3, 2}, Move{2, 5}, Move{3, 5}, Move{2, 4}, Move{5, 4}})
    w.Click(m);
  ASSERT_EQ(w.Rows(), 6);
  EXPECT_EQ(w.main->Status().OpeningName, nullptr)
      << "nothing of it is made before it is asked for";
  EXPECT_EQ(w.main->findChild<QStatusBar*>(), nullptr);
  EXPECT_EQ(w.main->size(), designed);

  w.main->Menus().OptionOpeningName->trigger();
  ASSERT_NE(w.main->Status().OpeningName, nullptr);
  EXPECT_TRUE(w.main->Status().OpeningName->isVisible());
  EXPECT_EQ(w.Name(), "定石: 虎");
  EXPECT_EQ(w.main->width(), designed.width());
  w.Click({4, 5});  // e3: the Brightwell
  EXPECT_EQ(w.Name(), "定石: ブライトウェル");
  w.main->Menus().Game_Undo->trigger();
  EXPECT_EQ(w.Name(), "定石: 虎");
  w.moves.StringGrid1Click(3);
  w.main->RePlayRecordExecute();
  EXPECT_EQ(w.Name(), "定石: 縦取り");
  w.main->Menus().MenuEnglish->trigger();
  EXPECT_EQ(w.Name(), "Opening: Perpendicular Opening");
  w.main->Menus().Game_Start->trigger();
  EXPECT_EQ(w.Name(), "") << "no move, no opening";
  // A game pasted from another first move: the Cat from c4.
  w.record->ShowGame(ParseTranscript("c4e3f5e6f4"));
  EXPECT_EQ(w.Name(), "Opening: Cat");

  w.main->Menus().OptionOpeningName->trigger();
  EXPECT_FALSE(w.main->Status().OpeningName->isVisible());
  EXPECT_FALSE(w.main->statusBar()->isVisible());
  QCoreApplication::processEvents();
  EXPECT_EQ(w.main->size(), designed);
}

TEST(OpeningName, BesideTheBestLineBothFitTheWindow) {
  Openings w;
  const QSize designed = w.main->size();
  w.main->Menus().OptionBestLine->trigger();
  w.main->Menus().OptionOpeningName->trigger();
  w.main->ApplyPlayers(0, 0);
  w.Choose("Mainline Tiger");
  EXPECT_EQ(w.Name(), "定石: 虎メインライン");
  ASSERT_TRUE(WaitUntil([&] { return w.worker && w.worker->LatestTask() != 0; }));
  w.worker->Run(w.worker->LatestTask(),
                [&] { return !w.main->Status().BestLine->text().isEmpty(); });
  ASSERT_FALSE(w.main->Status().BestLine->text().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(w.main->width(), designed.width());
  EXPECT_LE(w.main->Status().OpeningName->geometry().right(),
            w.main->Status().BestLine->geometry().left())
      << "the name comes first";
  // Without the best line the name stays, and the best line's width is its own again.
  w.main->Menus().OptionBestLine->trigger();
  EXPECT_TRUE(w.main->Status().OpeningName->isVisible());
  EXPECT_TRUE(w.main->statusBar()->isVisible());
  EXPECT_FALSE(w.main->Status().BestLine->isVisible());
}

TEST(OpeningName, BesideTheBestLineTheNameIsShownWhole) {
  Openings w;
  const QSize designed = w.main->size();
  w.main->Menus().MenuEnglish->trigger();
  ASSERT_TRUE(English());
  w.main->Menus().OptionBestLine->trigger();
  w.main->Menus().OptionOpeningName->trigger();
  w.main->ApplyPlayers(0, 0);
  for (const char* line : {"Perpendicular Opening", "Rotating Flat (Kling Continuation)"}) {
    w.main->StartFromOpening(ai::OpeningSquares(IndexOf(line)));
    EXPECT_EQ(w.Name(), std::string("Opening: ") + line);
    QCoreApplication::processEvents();
    EXPECT_GE(w.main->Status().OpeningName->width(),
              w.main->Status().OpeningName->sizeHint().width())
        << line;
    EXPECT_EQ(w.main->width(), designed.width());
  }
  // No name of the catalogue, in either language, is wider than the window.
  const QFontMetrics metrics = w.main->Status().OpeningName->fontMetrics();
  const int room = w.main->centralWidget()->width() - 8 - 10;
  for (const ai::Opening& o : ai::Openings()) {
    for (const std::string_view name : {o.english, o.japanese}) {
      const QString text =
          (name == o.english ? QStringLiteral("Opening: ") : QStringLiteral("定石: ")) +
          QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
      EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString();
    }
  }
}

TEST(OpeningName, TheReviewWindowNamesTheReviewedGamesLine) {
  EnglishOff english;
  const struct {
    const char* game;
    bool english;
    const char* shown;  // nullptr: no name shown
  } cases[] = {
      {"f5d6c3d3c4f4c5b3c2", false, "定石: ローズビル"},
      {"e6f4c3c4d3", true, "Opening: Tiger"},
      {"d3", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    SetEnglish(c.english);
    std::vector<ai::ReviewedMove> review;
    for (const MoveRow& row : ParseTranscript(c.game)) {
      ai::ReviewedMove m;
      m.number = row.number;
      m.black = row.kind == MoveRow::Kind::Black;
      m.move = ai::SquareOfCell(row.x, row.y);
      review.push_back(m);
    }
    ReviewForm form;
    form.SetReview(review);
    EXPECT_EQ(!form.Opening->isHidden(), c.shown != nullptr);
    if (c.shown) {
      EXPECT_EQ(form.Opening->text().toStdString(), c.shown);
    }
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
