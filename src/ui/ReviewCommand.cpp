#include "ui/ReviewCommand.h"

#include <QProgressBar>
#include <QProgressDialog>

#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/scale.h"
#include "record/replay.h"
#include "record/transcript.h"
#include "rules/notation.h"
#include "session/session.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/ReviewForm.h"
#include "ui/fonts.h"

namespace vtl {

namespace {

bool SameMove(const MoveRow* a, const MoveRow& b) {
  return a && a->kind == b.kind && a->x == b.x && a->y == b.y;
}

}  // namespace

ReviewCommand::ReviewCommand(TMainForm& main, Session& session, MoveList& moves,
                             TFormRecord* record)
    : main_(main), session_(session), moves_(moves), record_(record) {}

ReviewCommand::~ReviewCommand() {
  CloseProgress();
}

void ReviewCommand::Execute() {
  if (progress_) return;
  // Checked whole before anything stops: a list that cannot be reviewed leaves all as it was.
  std::vector<MoveRow> game = ListGame(moves_);
  if (game.empty()) {
    CurrentPrompts().ShowMessage(tr("検討する手がありません"));
    return;
  }
  asked_ = std::move(game);
  askedStart_ = moves_.Start() ? std::optional<StartPosition>(*moves_.Start()) : std::nullopt;
  askedSource_ = moves_.Source();
  std::vector<int> squares;
  for (const MoveRow& row : asked_) squares.push_back(ai::SquareOfCell(row.x, row.y));

  // A computer's move awaited keeps the thread first: the review starts once it is played.
  session_.DropHint();

  progress_ = new QProgressDialog(&main_);
  progress_->setFont(FormFont());
  progress_->setWindowTitle(ApplicationTitle());
  progress_->setLabelText(tr("対局を検討しています…"));
  progress_->setCancelButtonText(tr("中止"));
  // The placements reviewed, as they are counted, rather than a percentage.
  auto* bar = new QProgressBar(progress_);
  bar->setFormat(tr("%v / %m 手"));
  progress_->setBar(bar);
  progress_->setRange(0, static_cast<int>(squares.size()));
  progress_->setValue(0);
  progress_->setWindowModality(Qt::ApplicationModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(0);
  connect(progress_, &QProgressDialog::canceled, this,
          [this] { Guarded([this] { Cancelled(); }); });
  progress_->show();

  session_.RequestReview(
      std::move(squares),
      {[this](int reviewed, int total) {
         if (!progress_) return;
         progress_->setMaximum(total);
         progress_->setValue(reviewed);
       },
       [this](const std::vector<ai::ReviewedMove>& review) { Guarded([&] { Finished(review); }); },
       [this](const Message& failure) {
         CloseProgress();
         CurrentPrompts().ShowError(ShownText(failure));
       }},
      askedStart_);
}

void ReviewCommand::CloseProgress() {
  if (!progress_) return;
  QProgressDialog* box = std::exchange(progress_, nullptr);
  box->disconnect(this);  // hiding must not count as a cancel
  box->hide();
  box->deleteLater();
}

void ReviewCommand::Cancelled() {
  session_.CancelReview();
  CloseProgress();
}

void ReviewCommand::Finished(const std::vector<ai::ReviewedMove>& review) {
  CloseProgress();
  reviewed_ = asked_;
  reviewedStart_ = askedStart_;
  reviewedSource_ = askedSource_;
  if (!form_) {
    form_ = std::make_unique<ReviewForm>();
    form_->SetScale(ScaleOf(&main_));
    connect(form_.get(), &ReviewForm::moveChosen, this,
            [this](int index) { Guarded([this, index] { GoTo(index); }); });
  }
  std::optional<std::pair<std::string, std::string>> players;
  if (reviewedSource_) players.emplace(reviewedSource_->black, reviewedSource_->white);
  form_->SetReview(review, !reviewedStart_, std::move(players));
  form_->ShowBeside(main_.Parts(), record_);
  form_->raise();
  form_->activateWindow();
}

void ReviewCommand::GoTo(int index) {
  if (index < 0 || index >= static_cast<int>(reviewed_.size())) return;
  const int row = index + 1;
  // After a replay or other moves the list may no longer hold the reviewed game up to this
  // placement: it gets the reviewed game back, as a pasted transcript would.
  const StartPosition* start = moves_.Start();
  bool same =
      moves_.RowCount() > row && (start ? std::optional(*start) : std::nullopt) == reviewedStart_;
  for (int r = 1; same && r <= row; ++r)
    same = SameMove(moves_.MoveAt(r), reviewed_[static_cast<std::size_t>(r - 1)]);
  if (!same) {
    moves_.ReplaceGame(reviewedStart_, reviewed_);
    moves_.SetSource(reviewedSource_);
  }
  if (record_) record_->ShowRow(row);
  moves_.StringGrid1Click(row);
  // Only a look at the position: no computer plays on until the player goes on (RePlay, Start
  // or a move).
  main_.ShowPositionAt(row);
}

}  // namespace vtl
