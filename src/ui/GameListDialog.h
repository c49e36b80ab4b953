// The games of a GGF file in a window beside the board: one row a game, sorted by any column,
// and the game to open chosen by a double click, Enter or the Open button.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

#include "record/ggf.h"

class QPushButton;
class QTableView;

namespace vtl {

class GameListModel;
class GameSortModel;

class GameListDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GameListDialog(QWidget* parent = nullptr);

  // Replaces the rows; the title names the file. Null shows no games.
  void ShowGames(std::shared_ptr<const std::vector<ggf::Game>> games, const QString& fileName);
  // Reads the file on a thread of its own, then shows its games, or its message in the error
  // box and no games; the window stays live meanwhile.
  void LoadFile(const QString& path);
  // The game at its index in the file; nullptr past the end.
  const ggf::Game* GameAt(int index) const;
  // The index in the file of the game at a row of the view, as sorted; -1 past the rows.
  int IndexAtRow(int row) const;
  // As a double click on a row: the current row becomes that one and its game is chosen.
  void ChooseRow(int row);

  QTableView* Table;
  QPushButton* OpenButton;
  QPushButton* CloseButton;
  GameListModel* Games;
  GameSortModel* Sorted;

 signals:
  // index: the game's place in the file, from 0.
  void gameChosen(int index);
  // After LoadFile, once the games are shown or the message has been.
  void fileRead(bool ok);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RetranslateUi();
  void ChooseCurrent();

  QString fileName_;
  bool reading_ = false;
};

}  // namespace vtl
