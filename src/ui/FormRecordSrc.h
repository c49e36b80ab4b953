// The record window: the move list in a grid, replay instructions, load, save and copy.
#pragma once

#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "record/ggf.h"
#include "record/movelist.h"

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace vtl {

class GameFileReading;
class GameListDialog;
class GameRows;
class MoveListModel;

// Reports a "click" when a left button is released after a press on a data cell (the pressed
// cell becomes current; a drag only extends the selection), or when a key moved the current cell.
// A right press, and a press outside the cells, change nothing. Ctrl+C copies the whole list.
class RecordGrid : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;

 signals:
  void gridClicked();
  void copyRequested();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool leftPressedOnCell_ = false;
  QPersistentModelIndex chosen_;  // the cell that a release makes current
};

class TFormRecord : public QWidget {
  Q_OBJECT
 public:
  explicit TFormRecord(MoveList& list, QWidget* parent = nullptr);
  ~TFormRecord() override;

  MoveList& list() { return list_; }

  // Visible, in front and active, also when it is shown already or minimised.
  void ShowRecord();
  // Shown and not minimised: what the user can see of it.
  bool OnScreen() const { return isVisible() && !isMinimized(); }

  void Button1Click();  // load
  void Button2Click();  // save
  void CopyToClipClick();
  // The game as a standard transcript, and a transcript's game in place of the list.
  void CopyTranscriptClick();
  // Takes a GGF game too: one game is loaded, several are listed to choose from.
  void PasteTranscriptClick();
  // GGF games: the list's game written to a file or the clipboard, and a file's games read.
  void SaveGgfClick();
  void CopyGgfClick();
  void OpenGameFileClick();
  // The names that a GGF game of our own gives the players, Black then White (a game read
  // from a file keeps its own).
  std::function<std::pair<std::string, std::string>()> PlayerNames;
  void StringGrid1Click();
  // Puts a game's rows, from its start (none: the opening position), in place of the list and
  // asks for the board to be rebuilt at its end; `source` the GGF game they were read from.
  // With goOn the computer plays on from the last row as after RePlay; without, the game is
  // only shown there until the player goes on.
  void ShowGame(std::vector<MoveRow> rows, std::optional<StartPosition> start = std::nullopt,
                std::shared_ptr<const ggf::Game> source = nullptr, bool goOn = false);
  // Makes the list's chosen row the grid's current one, after the list was replaced.
  void ShowChosenRow();
  // Makes `row` of the list (1: the first move) the grid's current one.
  void ShowRow(int row);
  // The window and its grid at `scale` times the layout (the main window's Board size).
  void SetScale(double scale);
  // The window's size at its scale, and the least height it can be shortened to.
  QSize DesignedSize() const;
  int LeastHeight() const;
  // No taller than `most` (a screen's room), down to LeastHeight: the grid shows fewer rows
  // and what lies below it moves up.
  void FitHeight(int most);
  // When on, the grid scrolls to each row as it is added.
  void SetFollowNewest(bool on) { followNewest_ = on; }

  RecordGrid* StringGrid1;
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button1;
  QPushButton* Button2;
  QMenu* PopupMenu1;
  QAction* CopyToClip;
  QAction* CopyTranscript;
  QAction* PasteTranscript;
  QAction* CopyGgf;
  QAction* OpenGameFile;
  QAction* SaveGgf;
  FileDialogState OpenDialog1;
  FileDialogState SaveDialog1;
  FileDialogState GgfOpenDialog;
  FileDialogState GgfSaveDialog;

 signals:
  // The list's last row is chosen and the board should be rebuilt there, as RePlay does.
  void replayRequested();
  // The same rebuild, shown only: no computer plays on.
  void gameShown();
  // A load replaced the list: the game on the board is no longer the list's.
  void listReplaced();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FormCreate();
  // The list's game as GGF text; TranscriptError when its rows are no game.
  std::string GgfText() const;
  // One game loads into the list; more open the game list.
  void ShowGames(std::shared_ptr<const GameRows> games, const QString& source);
  // A game of a file or a paste in place of the list.
  void ShowListed(const ggf::Game& game);
  void FormDestroy();
  // The texts that have an English form; again on every change of language.
  void RetranslateUi();

  MoveList& list_;
  MoveListModel* model_;
  void Shorten();

  bool followNewest_ = false;
  int mostHeight_ = std::numeric_limits<int>::max();
  GameListDialog* gameList_ = nullptr;  // made at the first file of several games
  QPointer<GameFileReading> reading_;   // the game file being read, if any
};

}  // namespace vtl
