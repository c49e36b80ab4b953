// The openings seen from the main window: the name of the one the game follows in the status
// line beside the best line, and a new game started from one.
#include <QMetaObject>

#include <algorithm>
#include <optional>

#include "analysis/openings.h"
#include "platform/platform.h"
#include "rules/notation.h"
#include "rules/rules.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/OpeningDialog.h"
#include "ui/StatusPanel.h"

namespace vtl {

namespace {

// The named line the list's game follows, when that game is the one on the board.
std::optional<std::size_t> OpeningOfGame(const MoveList& moves, const Game& game) {
  if (moves.Start()) return std::nullopt;
  std::vector<int> squares;
  for (int r = 1; r < moves.RowCount() && r <= kCells; ++r) {
    const MoveRow* row = moves.MoveAt(r);
    if (!row || !OnBoard(row->x, row->y)) break;
    squares.push_back(ai::SquareOfCell(row->x, row->y));
  }
  const ai::Replayed played = ai::Replay(ai::OpeningPosition(), true, squares);
  if (played.fault != ai::ReplayFault::kNone) return std::nullopt;
  // A list loaded over the game and not yet replayed is not the game on the board.
  const ai::Position blackToMove =
      played.black ? played.end : ai::Position{played.end.opp, played.end.own};
  if (blackToMove != ai::PositionOfBoard(game.Board, Side::Black)) return std::nullopt;
  return ai::NameOpening(squares);
}

}  // namespace

void TMainForm::UpdateBestLine() {
  // Only the line of the position on the board.
  const ValuesMark& found = session_.Values();
  status_->ShowBestLine(prefs_.bestLine, found.ticket == TicketOf(game_) ? &found : nullptr);
}

void TMainForm::FollowOpening() {
  if (!prefs_.openingName || openingQueued_) return;
  // A person's placement reaches the list after the board shows it: the name is read once both
  // have it, and once for a whole game played at a stroke.
  openingQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        openingQueued_ = false;
        UpdateOpeningName();
      },
      Qt::QueuedConnection);
}

void TMainForm::UpdateOpeningName() {
  const auto opening =
      prefs_.openingName ? OpeningOfGame(moves_, game_) : std::optional<std::size_t>();
  if (status_->ShowOpeningName(prefs_.openingName, opening)) UpdateBestLine();
}

void TMainForm::Game_OpeningExecute() {
  if (!OpeningChooser) {
    OpeningChooser = new OpeningDialog(this);
    connect(OpeningChooser, &QDialog::accepted, this,
            [this] { Guarded([this] { StartChosenOpening(); }); });
  }
  OpeningChooser->open();
}

void TMainForm::StartChosenOpening() {
  const auto chosen = OpeningChooser->Chosen();
  std::vector<int> squares;
  if (chosen) {
    squares = ai::OpeningSquares(*chosen);
  } else {
    random_.Reseed();
    squares = ai::RandomBalancedOpening([this](int n) { return random_.RandomBelow(n); });
  }
  if (squares.empty()) {
    CurrentPrompts().ShowMessage(tr("定石のデータがないため、ランダムな互角の定石を選べません"));
    return;
  }
  StartFromOpening(squares);
}

void TMainForm::StartFromOpening(const std::vector<int>& squares) {
  DropHint();
  session_.StartFrom(squares);
  if (formRecord_) formRecord_->ShowChosenRow();
  RefreshMarks();
}

}  // namespace vtl
