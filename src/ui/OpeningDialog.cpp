/*
 * Lets the user pick an opening from a table of names and moves. Row 0 offers a random one and row
 * i + 1 holds entry i of ai::Openings(), a shift that filling, translating and Chosen() share. The
 * constructor writes the moves once, while RetranslateUi() writes the other texts and runs again
 * at a language change.
 */
#include "ui/OpeningDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string_view>

#include "analysis/openings.h"
#include "platform/language.h"
#include "ui/fonts.h"

namespace vtl {

// The length is passed along because a string_view need not end in a null character.
QString ShownOpeningName(std::size_t index) {
  const std::string_view name = ai::OpeningName(index, English());
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

OpeningDialog::OpeningDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OpeningDialog"));
  setFont(FormFont());
  const int rows = static_cast<int>(ai::Openings().size()) + 1;
  List = new QTableWidget(rows, 2, this);
  List->setObjectName(QStringLiteral("OpeningList"));
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  List->verticalHeader()->hide();
  List->verticalHeader()->setDefaultSectionSize(18);
  List->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  List->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  List->horizontalHeader()->setSectionsClickable(false);
  List->setWordWrap(false);
  // item() returns null for a cell never set, so each cell gets its item before any text is
  // written.
  for (int r = 0; r < rows; ++r) {
    List->setItem(r, 0, new QTableWidgetItem);
    List->setItem(r, 1, new QTableWidgetItem);
  }
  for (std::size_t i = 0; i < ai::Openings().size(); ++i) {
    const std::string_view moves = ai::Openings()[i].moves;
    QTableWidgetItem* item = List->item(static_cast<int>(i) + 1, 1);
    item->setText(QString::fromLatin1(moves.data(), static_cast<qsizetype>(moves.size())));
    item->setToolTip(item->text());  // the longest lines are cut at the window's edge
  }
  StartButton = new QPushButton(this);
  StartButton->setDefault(true);
  CancelButton = new QPushButton(this);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(StartButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List, 1);
  layout->addLayout(buttons);

  connect(StartButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(List, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    // The row is made current before the dialog closes, so that Chosen() reports it.
    ChooseRow(row);
    accept();
  });
  // Needs the table items and both buttons to exist already.
  RetranslateUi();
  ChooseRow(0);
  resize(600, 480);
}

void OpeningDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void OpeningDialog::RetranslateUi() {
  setWindowTitle(tr("定石から始める"));
  List->setHorizontalHeaderLabels({tr("定石"), tr("手順")});
  List->item(0, 0)->setText(tr("ランダムな互角の定石"));
  for (std::size_t i = 0; i < ai::Openings().size(); ++i)
    List->item(static_cast<int>(i) + 1, 0)->setText(ShownOpeningName(i));
  StartButton->setText(tr("開始"));
  CancelButton->setText(tr("キャンセル"));
}

// Row 3 gives entry 2. Row 0 and the -1 of a table with no current cell both give nullopt.
std::optional<std::size_t> OpeningDialog::Chosen() const {
  const int row = List->currentRow();
  if (row <= 0) return std::nullopt;
  return static_cast<std::size_t>(row - 1);
}

// Chosen() reads the current cell, not the selection, so both are set here.
void OpeningDialog::ChooseRow(int row) {
  List->selectRow(row);
  List->setCurrentCell(row, 0);
}

}  // namespace vtl
