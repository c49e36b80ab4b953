// The openings seen from the main window: the name of the one the game follows in the status
// line, and a new game started from one.
#include <QLabel>
#include <QMetaObject>
#include <QStatusBar>

#include <algorithm>

#include "ai/notation.h"
#include "ai/openings.h"
#include "ai/rules.h"
#include "platform/platform.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/OpeningDialog.h"
#include "ui/fonts.h"

namespace vtl {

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

std::optional<std::size_t> TMainForm::OpeningOfGame() const {
  if (moves_.Start()) return std::nullopt;
  std::vector<int> squares;
  for (int r = 1; r < moves_.RowCount() && r <= kCells; ++r) {
    const MoveRow* row = moves_.MoveAt(r);
    if (!row || !OnBoard(row->x, row->y)) break;
    squares.push_back(ai::SquareOfCell(row->x, row->y));
  }
  const ai::Replayed played = ai::Replay(ai::OpeningPosition(), true, squares);
  if (played.fault != ai::ReplayFault::kNone) return std::nullopt;
  // A list loaded over the game and not yet replayed is not the game on the board.
  const ai::Position blackToMove =
      played.black ? played.end : ai::Position{played.end.opp, played.end.own};
  if (blackToMove != ai::PositionOfBoard(game_.Board, Side::Black)) return std::nullopt;
  return ai::NameOpening(squares);
}

void TMainForm::UpdateOpeningName() {
  if (!prefs_.openingName) {
    if (OpeningName) {
      OpeningName->hide();
      ShowStatusLine();
      UpdateBestLine();  // the best line has the whole width again
    }
    return;
  }
  if (!OpeningName) {
    OpeningName = new QLabel(this);
    OpeningName->setObjectName(QStringLiteral("OpeningName"));
    OpeningName->setFont(FormFont());
    OpeningName->setContentsMargins(0, 0, 10, 0);  // apart from the best line after it
    statusBar()->setSizeGripEnabled(false);
    statusBar()->insertWidget(0, OpeningName);
    ScaleStatusLine();
  }
  OpeningName->show();
  ShowStatusLine();
  const auto opening = OpeningOfGame();
  const QString text = opening ? tr("定石: %1").arg(ShownOpeningName(*opening)) : QString();
  // The window keeps its width: the name takes the room it needs, the best line what is left
  // after it (ending in "…" when it must); every name of the catalogue fits the width.
  const QMargins margins = OpeningName->contentsMargins();
  const int room = centralWidget()->width() - 8 - margins.left() - margins.right();
  OpeningName->setText(OpeningName->fontMetrics().elidedText(text, Qt::ElideRight, room));
  OpeningName->setToolTip(text);
  if (prefs_.bestLine) UpdateBestLine();
}

int TMainForm::OpeningNameWidth() const {
  if (!OpeningName || !prefs_.openingName || OpeningName->text().isEmpty()) return 0;
  return OpeningName->sizeHint().width() + 6;  // and the status bar's spacing
}

void TMainForm::ShowStatusLine() {
  if (!BestLine && !OpeningName) return;  // no status bar is made before either is asked for
  statusBar()->setVisible((BestLine && prefs_.bestLine) || (OpeningName && prefs_.openingName));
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
