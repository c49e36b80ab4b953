// The review window: the value graph above the list of placements, with copy and save.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/review.h"
#include "platform/platform.h"
#include "ui/Placement.h"
#include "ui/Preferences.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vtl {

class ReviewGraph;

class ReviewForm : public QWidget {
  Q_OBJECT
 public:
  explicit ReviewForm(QWidget* parent = nullptr);
  ~ReviewForm() override;

  // Shows the window where it was left, pulled onto the screens; the first time, and when that
  // place would cover the board, beside the main window, clear of it and of the record window
  // (when shown) if the screen allows.
  void ShowBeside(const MainParts& main, const QWidget* record);
  // The client size the window first opens with, and the least it takes to stand clear, in the
  // layout's pixels.
  static constexpr QSize kFirstSize{560, 600};
  static constexpr QSize kLeastSize{420, 440};

  // `fromOpening`: the game began at the opening position, so that its opening has a name.
  // `players`: Black's and White's names, for a game read from a file.
  void SetReview(const std::vector<ai::ReviewedMove>& review, bool fromOpening = true,
                 std::optional<std::pair<std::string, std::string>> players = std::nullopt);
  const std::vector<ai::ReviewedMove>& Review() const { return review_; }
  // Marks a placement (an index into the review) in the list and the graph.
  void SetCurrent(int index);
  // Letters, rows and the graph at `scale` times the layout's (the main window's Board size), and
  // the window at that times the size the user gave it, within its screen.
  void SetScale(double scale);

  // The list as text: tab-separated, header first, one CR LF line per row.
  QString CopyText() const;
  void CopyClick();
  // Asks for a file and writes the graph there as a PNG image.
  void SaveGraphClick();

  ReviewGraph* Graph;
  QTableWidget* Table;
  QLabel* Players;  // who played a game read from a file; hidden for a game of our own
  QLabel* Opening;  // the named line the game follows; hidden when it follows none
  QLabel* Summary;
  QLabel* Help;
  QPushButton* CopyButton;
  QPushButton* SaveButton;
  FileDialogState SaveDialog;

  static constexpr int kColumns = 8;

 signals:
  // A placement was clicked in the list or the graph: the game should go to just after it.
  void moveChosen(int index);

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RetranslateUi();
  void FitColumns();
  void FillRows();
  QString Cell(int row, int column) const;
  QString SummaryText() const;
  void ShowOpening();
  void ShowPlayers();
  void KeepPlace();

  std::vector<ai::ReviewedMove> review_;
  bool fromOpening_ = true;
  std::optional<std::pair<std::string, std::string>> players_;
  // Where the window was last put away in this run, its size in the layout's pixels, so that a
  // size given at one scale opens in proportion at another.
  std::optional<WindowPlace> left_;
  double scale_ = 1;
};

}  // namespace vtl
