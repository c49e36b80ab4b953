// Game → Review: checks the move list, runs the review on the thinking thread behind a
// progress box with Cancel, and shows the result in the review window, whose clicks replay
// the game to the chosen placement.
#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

#include "analysis/review.h"
#include "record/movelist.h"

class QProgressDialog;

namespace vtl {

class ReviewForm;
class Session;
class TFormRecord;
class TMainForm;

class ReviewCommand : public QObject {
  Q_OBJECT
 public:
  ReviewCommand(TMainForm& main, Session& session, MoveList& moves, TFormRecord* record);
  ~ReviewCommand() override;

  // A computer's move awaited is played first: the review waits for the thread. A list that is
  // not a game from the start gives the transcript's message and changes nothing.
  void Execute();
  // The progress box while a review runs, else nullptr.
  QProgressDialog* Progress() const { return progress_; }
  // The review window, made at the first finished review.
  ReviewForm* Form() const { return form_.get(); }
  // Rebuilds the game just after the review's placement `index`, as RePlay of its row does,
  // but no computer plays on from there.
  void GoTo(int index);

 private:
  void Cancelled();
  void Finished(const std::vector<ai::ReviewedMove>& review);
  void CloseProgress();

  TMainForm& main_;
  Session& session_;
  MoveList& moves_;
  TFormRecord* record_;
  QProgressDialog* progress_ = nullptr;
  std::vector<MoveRow> asked_;               // the rows of the game under review
  std::vector<MoveRow> reviewed_;            // the rows of the game in the window
  std::optional<StartPosition> askedStart_;  // and the positions they start from
  std::optional<StartPosition> reviewedStart_;
  std::shared_ptr<const ggf::Game> askedSource_;  // and the GGF games they were read from
  std::shared_ptr<const ggf::Game> reviewedSource_;
  std::unique_ptr<ReviewForm> form_;
};

}  // namespace vtl
