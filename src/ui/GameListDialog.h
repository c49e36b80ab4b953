// The games of a GGF file in a window beside the board: one row a game, sorted by any column,
// filtered by a player's name, and the game to open chosen by a double click, Enter or the Open
// button.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

#include "record/gamerows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace vtl {

class GameFileReading;
class GameListModel;
class GameSortModel;

class GameListDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GameListDialog(QWidget* parent = nullptr);

  // Replaces the rows and shows every game, the filter emptied; the title names the file. Null
  // shows no games. The filter (PlayerFilter) shows the games whose Black or White holds its
  // text, letters of either case alike.
  void ShowGames(std::shared_ptr<const GameRows> games, const QString& fileName);
  // Reads the file on a thread of its own, with a progress box and its Cancel, then shows its
  // games; a file refused shows its message in the error box, and neither that nor a cancel
  // changes the list. The window stays live meanwhile.
  void LoadFile(const QString& path);
  // The reading that LoadFile started while it lasts, else nullptr.
  GameFileReading* Reading() const;
  // The game at its index in the file, read again from its text; nothing past the end.
  std::optional<ggf::Game> GameAt(int index) const;
  // The index in the file of the game at a row of the view, as sorted and filtered; -1 past
  // the rows.
  int IndexAtRow(int row) const;
  // As a double click on a row: the current row becomes that one and its game is chosen.
  void ChooseRow(int row);

  QLabel* FilterLabel;
  QLineEdit* PlayerFilter;
  QLabel* CountLabel;
  QTableView* Table;
  QPushButton* OpenButton;
  QPushButton* CloseButton;
  GameListModel* Games;
  GameSortModel* Sorted;

 signals:
  // index: the game's place in the file, from 0.
  void gameChosen(int index);
  // After LoadFile, once the games are shown, the message has been, or the reading was
  // cancelled (ok false for both).
  void fileRead(bool ok);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RetranslateUi();
  void ChooseCurrent();
  // The filter applies at once to a list of up to this many games; to a longer one, whose
  // filtering and sorting take a few tenths of a second, when the typing pauses.
  static constexpr int kFilterAtOnceGames = 100'000;
  static constexpr int kFilterPauseMs = 300;
  void FilterChanged();
  void ApplyFilter();
  void ShowCount();

  QString fileName_;
  QString readingName_;
  QPointer<GameFileReading> reading_;
  QTimer* filterPause_;
};

}  // namespace vtl
