// GGF games and set-up positions in the windows: pasted, copied, saved and opened in the record
// window, listed when a file holds several, and a game started from a set-up position.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "record/convert.h"
#include "record/gamefile.h"
#include "record/ggf.h"
#include "record/start.h"
#include "record/transcript.h"
#include "rules/notation.h"
#include "ui/GameFile.h"
#include "ui/GameListDialog.h"
#include "ui/GameListModel.h"
#include "ui/ReviewCommand.h"
#include "ui/ReviewForm.h"
#include "ui/SetupDialog.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

void SetClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// Black a1, White b1 with White to move: White must pass, and Black's c1 ends the game.
const std::string kPassStart = "XO" + std::string(62, '-') + " O";
const std::string kSetUpGame =
    "(;GM[Othello]PB[Ann]PW[Bob]TY[8]BO[8 " + kPassStart + "]W[PA]B[c1];)";
// Two games from the opening, the first with it written out, the second a move longer.
const std::string kTwoGames = "(;GM[Othello]PB[a]PW[b]BO[8 " + std::string(27, '-') + "OX------XO" +
                              std::string(27, '-') +
                              " *]B[f5]W[d6];)\r\n(;GM[Othello]PB[c]PW[d]B[f5]W[d6]B[c3];)";

struct GgfWindows : OptionsOff, EnglishOff, Windows {
  GgfWindows() {
    // Two persons, so that nothing plays on after a load.
    main->Menus().SetWhitePlayer->trigger();
  }
  ggf::BoardString Board() {
    return {ai::PositionOfBoard(game().Board, game().Turn), game().Turn == Side::Black};
  }
};

TEST(GgfInTheRecordWindow, APastedSetUpGameKeepsItsStartAndCopiesBackTheSame) {
  GgfWindows w;
  SetClipboard("  \n" + kSetUpGame);
  w.record->PasteTranscript->trigger();
  ASSERT_TRUE(w.prompts.errors.empty()) << w.prompts.errors.front().toStdString();
  ASSERT_NE(w.moves.Start(), nullptr);
  EXPECT_EQ(w.moves.RowCount(), 2);
  EXPECT_EQ(w.moves.Cell(1, 1), kBlackMark);
  EXPECT_EQ(w.game().CountDiscs(CellState::Black), 3);  // c1 took b1

  w.record->CopyGgf->trigger();
  const auto copied = ggf::ReadGame(QGuiApplication::clipboard()->text().toStdString());
  ASSERT_TRUE(copied.has_value());
  const auto original = ggf::ReadGame(kSetUpGame);
  EXPECT_EQ(copied->start, original->start);
  ASSERT_EQ(copied->moves.size(), 2u);
  EXPECT_EQ(copied->moves[1].square, original->moves[1].square);
  EXPECT_EQ(copied->result, "+64.00");  // over, though the file did not say so
  // The players are the file's, not the windows'.
  EXPECT_EQ(copied->black, "Ann");
  EXPECT_EQ(copied->white, "Bob");

  // Undo goes back to the set-up start, not to the opening, with White's pass made.
  w.main->Game_UndoExecute();
  const ggf::BoardString start = *ggf::ParseBoardString(kPassStart);
  EXPECT_EQ(w.Board(), ggf::BoardString({start.position.opp, start.position.own}, true));
}

TEST(GgfInTheRecordWindow, ADamagedGameChangesNothingAndSaysWhy) {
  GgfWindows w;
  PlayOpening(w);
  const std::string before = w.moves.CopyText();
  const auto board = w.game().Board;
  for (const std::string& text :
       {std::string("(;GM[Othello]B[a1];)"), std::string("(;GM[Chess]B[f5];)"),
        std::string("(;GM[Othello]B[f5]"),
        // Anti-Othello, alone or among games that could be listed: its values would mean
        // nothing.
        std::string("(;GM[Othello]TY[8a]B[f5];)"), kTwoGames + "(;GM[Othello]TY[8a]B[f5];)"}) {
    SCOPED_TRACE(text);
    w.prompts.errors.clear();
    SetClipboard(text);
    w.record->PasteTranscript->trigger();
    ASSERT_EQ(w.prompts.errors.size(), 1u);
    EXPECT_NE(w.prompts.errors[0].indexOf(QStringLiteral("GGF")), -1);
    if (text.find("TY[8a]") != std::string::npos) {
      EXPECT_NE(w.prompts.errors[0].indexOf(QStringLiteral("anti-Othello")), -1)
          << w.prompts.errors[0].toStdString();
    }
    EXPECT_EQ(w.record->findChild<GameListDialog*>(), nullptr);
    EXPECT_EQ(w.moves.CopyText(), before);
    EXPECT_EQ(w.game().Board, board);
  }
}

// Written as the record window writes: a server's game read and saved is the same text.
const std::string kServerGame =
    "(;GM[Othello]PC[GGS/os]DT[2010.10.11_09:16:41.MDT]PB[ming]PW[ant]RE[-12.000:r]TY[8k]"
    "RB[1440.64]KM[-0.500]BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- "
    "-------- *]B[f5//0.90]W[d6/-16.47/0.24]B[c3//5.70];)";

TEST(GgfInTheRecordWindow, AServerGameIsCopiedAndSavedAsItWasRead) {
  GgfWindows w;
  SetClipboard(kServerGame);
  w.record->PasteTranscript->trigger();
  ASSERT_TRUE(w.prompts.errors.empty()) << w.prompts.errors.front().toStdString();
  w.record->CopyGgf->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kServerGame + "\n");
  w.prompts.fileAnswers = {QStringLiteral("server.ggf")};
  w.record->SaveGgf->trigger();
  std::ifstream saved("server.ggf", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), kServerGame + "\n");

  // A new game is the windows' own again.
  PlayOpening(w);
  w.record->CopyGgf->trigger();
  const auto copied = ggf::ReadGame(QGuiApplication::clipboard()->text().toStdString());
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->black, "Player");
  EXPECT_EQ(copied->type, "8");
  EXPECT_TRUE(copied->others.empty());
}

TEST(GgfInTheRecordWindow, SeveralGamesAreListedAndTheChosenOneIsLoaded) {
  GgfWindows w;
  SetClipboard(kTwoGames);
  w.record->PasteTranscript->trigger();
  auto* list = w.record->findChild<GameListDialog*>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->Table->model()->rowCount(), 2);
  list->ChooseRow(1);
  EXPECT_EQ(w.moves.RowCount(), 4);
  EXPECT_EQ(w.moves.Start(), nullptr);
  list->ChooseRow(0);
  EXPECT_EQ(w.moves.RowCount(), 3);
  EXPECT_EQ(w.moves.Start(), nullptr);  // a BO of the opening is a game from the opening
}

TEST(GgfInTheRecordWindow, SavedAsGgfAndOpenedAgain) {
  GgfWindows w;
  SetClipboard(kSetUpGame);
  w.record->PasteTranscript->trigger();
  const std::string list = w.moves.CopyText();
  w.prompts.fileAnswers = {QStringLiteral("game.ggf")};
  w.record->SaveGgf->trigger();
  ASSERT_TRUE(w.prompts.errors.empty());
  w.main->Menus().GameStart->click();
  ASSERT_EQ(w.moves.Start(), nullptr);

  w.prompts.fileAnswers = {QStringLiteral("game.ggf")};
  w.record->OpenGameFile->trigger();
  ASSERT_TRUE(WaitUntil([&] { return w.moves.CopyText() == list; }));
  ASSERT_NE(w.moves.Start(), nullptr);

  // A folder in its place gives one message and changes nothing.
  std::filesystem::create_directory("folder.ggf");
  w.prompts.fileAnswers = {QStringLiteral("folder.ggf")};
  w.record->OpenGameFile->trigger();
  ASSERT_TRUE(WaitUntil([&] { return !w.prompts.errors.empty(); }));
  EXPECT_EQ(w.moves.CopyText(), list);
}

// A file past the limits is refused with its message before any game is shown: the list, the
// board and the game list stay as they were.
TEST(GgfInTheRecordWindow, AFileOfTooManyGamesIsRefusedAndChangesNothing) {
  GgfWindows w;
  PlayOpening(w);
  const std::string before = w.moves.CopyText();
  const auto board = w.game().Board;
  std::string many;
  many.reserve(5 * (kMaxGames + 1));
  for (std::size_t i = 0; i <= kMaxGames; ++i) many += "(;;)\n";
  WriteFile("many.ggf", many);
  w.prompts.fileAnswers = {QStringLiteral("many.ggf")};
  w.record->OpenGameFile->trigger();
  ASSERT_TRUE(WaitUntil([&] { return !w.prompts.errors.empty(); }, 30000));
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_EQ(w.prompts.errors[0].toStdString(), Message(kTooManyGamesMessage, {"many.ggf"}).Text());
  EXPECT_EQ(w.moves.CopyText(), before);
  EXPECT_EQ(w.game().Board, board);
  EXPECT_EQ(w.record->findChild<GameListDialog*>(), nullptr);
}

// Cancel in the progress box gives the opening up: nothing changes, then or when the reading's
// thread has stopped.
TEST(GgfInTheRecordWindow, ACancelledOpeningChangesNothing) {
  GgfWindows w;
  PlayOpening(w);
  const std::string before = w.moves.CopyText();
  const auto board = w.game().Board;
  WriteFile("two.ggf", kTwoGames);
  w.prompts.fileAnswers = {QStringLiteral("two.ggf")};
  w.record->OpenGameFile->trigger();
  auto* reading = w.record->findChild<GameFileReading*>();
  ASSERT_NE(reading, nullptr);
  ASSERT_NE(reading->Progress(), nullptr);
  emit reading->Progress()->canceled();
  QTest::qWait(300);
  EXPECT_TRUE(w.prompts.errors.empty());
  EXPECT_EQ(w.moves.CopyText(), before);
  EXPECT_EQ(w.game().Board, board);
  EXPECT_EQ(w.record->findChild<GameListDialog*>(), nullptr);
  EXPECT_EQ(w.record->findChild<GameFileReading*>(), nullptr);

  // Chosen again, the file opens as usual; a second choice while the first is read wins.
  w.prompts.fileAnswers = {QStringLiteral("missing.ggf"), QStringLiteral("two.ggf")};
  w.record->OpenGameFile->trigger();
  w.record->OpenGameFile->trigger();
  ASSERT_TRUE(WaitUntil([&] { return w.record->findChild<GameListDialog*>() != nullptr; }));
  QTest::qWait(300);
  EXPECT_TRUE(w.prompts.errors.empty()) << "the first reading was given up";
  EXPECT_EQ(w.record->findChild<GameListDialog*>()->Sorted->rowCount(), 2);
}

TEST(GgfInTheRecordWindow, TheRecordFileRefusesASetUpGameBeforeAskingForAFile) {
  GgfWindows w;
  SetClipboard(kSetUpGame);
  w.record->PasteTranscript->trigger();
  w.prompts.fileAnswers = {QStringLiteral("game.vtl")};
  w.record->Button2->click();
  EXPECT_EQ(w.prompts.filePrompts, 0);
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_NE(w.prompts.errors[0].indexOf(QStringLiteral("GGF")), -1);
  EXPECT_FALSE(std::filesystem::exists("game.vtl"));
}

// The review plays the game from its own start: from the opening, c1 would be no move at all.
TEST(GgfInTheRecordWindow, TheReviewOfASetUpGameBeginsAtItsStart) {
  GgfWindows w;
  SetClipboard(kSetUpGame);
  w.record->PasteTranscript->trigger();
  w.main->Menus().ReviewA1->trigger();
  ASSERT_NE(w.main->Review(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return w.main->Review()->Form() != nullptr; }, 60000));
  ASSERT_TRUE(w.prompts.errors.empty()) << w.prompts.errors.front().toStdString();
  const ReviewForm* form = w.main->Review()->Form();
  ASSERT_EQ(form->Review().size(), 1u);
  EXPECT_EQ(form->Review()[0].move, *ai::ParseSquare("c1"));
  EXPECT_TRUE(form->Review()[0].black);
  EXPECT_TRUE(form->Opening->isHidden());
  // The file's players are named; a game of the windows' own names none.
  EXPECT_FALSE(form->Players->isHidden());
  EXPECT_EQ(form->Players->text(), QStringLiteral("黒: Ann　白: Bob"));
  PlayOpening(w);
  w.main->Menus().ReviewA1->trigger();
  ASSERT_TRUE(WaitUntil([&] { return form->Review().size() == 3u; }, 60000));
  EXPECT_TRUE(form->Players->isHidden());
}

TEST(SetUpPosition, TheEditorsPositionStartsTheGameAndCopiesAsABoardString) {
  GgfWindows w;
  w.main->Menus().Game_Setup->trigger();
  SetupDialog* editor = w.main->findChild<SetupDialog*>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  // Before any game the editor offers the opening position.
  EXPECT_EQ(editor->Position(), ggf::BoardString{});
  const auto board = ggf::ParseBoardString(kPassStart);
  editor->SetPosition(*board);
  editor->accept();
  EXPECT_EQ(w.Board(), ggf::BoardString({board->position.opp, board->position.own}, true))
      << "White has no move there: Black is to move";
  ASSERT_NE(w.moves.Start(), nullptr);

  w.main->Menus().Game_CopyPosition->trigger();
  const auto copied = ggf::ParseBoardString(QGuiApplication::clipboard()->text().toStdString());
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(*copied, w.Board());
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
