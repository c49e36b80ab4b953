// The set-up of a position to start a game from: discs placed by hand on an empty board, the
// standard start or a board string from the clipboard, and the side to move.
#pragma once

#include <QDialog>

#include <cstdint>

#include "record/ggf.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vtl {

class SetupBoard;

class SetupDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SetupDialog(const ggf::BoardString& initial, QWidget* parent = nullptr);

  ggf::BoardString Position() const;
  void SetPosition(const ggf::BoardString& board);
  // As a click on the square (bit 0 a1, 63 h8): the left button turns empty to Black, Black
  // to White and White to empty; the right button goes the other way.
  void ClickCell(int square, bool right = false);

  SetupBoard* Board;
  QGroupBox* ToMove;
  QRadioButton* BlackToMove;
  QRadioButton* WhiteToMove;
  QLabel* Counts;
  QPushButton* ClearButton;
  QPushButton* StandardButton;
  QPushButton* CopyButton;
  QPushButton* PasteButton;
  QPushButton* StartButton;
  QPushButton* CancelButton;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
  void SetDiscs(std::uint64_t black, std::uint64_t white);
  void Copy();
  void Paste();
  void Start();

  std::uint64_t black_ = 0;
  std::uint64_t white_ = 0;
};

}  // namespace vtl
