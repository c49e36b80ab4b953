// Games from a set-up position, and the position as a board string.
#include <QClipboard>
#include <QGuiApplication>

#include "record/position_check.h"
#include "record/start.h"
#include "rules/notation.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/SetupDialog.h"

namespace vtl {

namespace {

ggf::BoardString BoardOfGame(const Game& game) {
  return {ai::PositionOfBoard(game.Board, game.Turn), game.Turn == Side::Black};
}

}  // namespace

void TMainForm::Game_SetupExecute() {
  // Before the first game the board is no position to begin from: the editor shows the start.
  ggf::BoardString board = BoardOfGame(game_);
  if (!WhyUnplayable(board).empty()) board = ggf::BoardString{};
  if (!SetupEditor) {
    SetupEditor = new SetupDialog(board, this);
    connect(SetupEditor, &QDialog::accepted, this,
            [this] { Guarded([this] { StartFromSetup(SetupEditor->Position()); }); });
  } else {
    SetupEditor->SetPosition(board);
  }
  SetupEditor->open();
}

void TMainForm::StartFromSetup(const ggf::BoardString& board) {
  DropHint();
  session_.StartFromPosition(StartOfBoard(board));
  if (formRecord_) formRecord_->ShowChosenRow();
  RefreshMarks();
}

void TMainForm::Game_CopyPositionExecute() {
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(ggf::FormatBoardString(BoardOfGame(game_))));
}

}  // namespace vtl
