// The record window: the move list in a grid, replay instructions, load, save and copy.
#pragma once

#include <QTableView>
#include <QWidget>

#include "platform/platform.h"
#include "record/movelist.h"

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace vtl {

class MoveListModel;

// Reports a "click" the way the original grid did: a left button released after a press on a
// data cell, or a key that moved the current cell. A right press never moves the current cell.
class RecordGrid : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;

 signals:
  void gridClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool leftPressedOnCell_ = false;
};

class TFormRecord : public QWidget {
  Q_OBJECT
 public:
  explicit TFormRecord(MoveList& list, QWidget* parent = nullptr);
  ~TFormRecord() override;

  MoveList& list() { return list_; }

  // Visible, in front and active, also when it is shown already.
  void ShowRecord();

  void Button1Click();  // load
  void Button2Click();  // save
  void CopyToClipClick();
  void StringGrid1Click();

  RecordGrid* StringGrid1;
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button1;
  QPushButton* Button2;
  QMenu* PopupMenu1;
  QAction* CopyToClip;
  FileDialogState OpenDialog1;
  FileDialogState SaveDialog1;

 private:
  void FormCreate();
  void FormDestroy();

  MoveList& list_;
  MoveListModel* model_;
};

}  // namespace vtl
