// The choice of an opening to start a game from: a random balanced one, or one of the named
// lines with its moves.
#pragma once

#include <QDialog>

#include <QString>

#include <cstddef>
#include <optional>

class QPushButton;
class QTableWidget;

namespace vtl {

// A named line's name as the windows show it: in English when that is chosen, else in Japanese.
QString ShownOpeningName(std::size_t index);

class OpeningDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OpeningDialog(QWidget* parent = nullptr);

  // The chosen row: nothing for the random balanced opening, else the named line's index.
  std::optional<std::size_t> Chosen() const;
  // Chooses a row as a click does: 0 is the random balanced opening, row r the line r - 1.
  void ChooseRow(int row);

  QTableWidget* List;
  QPushButton* StartButton;
  QPushButton* CancelButton;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
};

}  // namespace vtl
