#include "ui/GameListDialog.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "ui/GameFile.h"
#include "ui/GameListModel.h"
#include "ui/fonts.h"

namespace vtl {

GameListDialog::GameListDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GameListDialog"));
  setModal(false);
  setFont(FormFont());
  Games = new GameListModel(this);
  Sorted = new GameSortModel(this);
  Sorted->setSourceModel(Games);
  Table = new QTableView(this);
  Table->setObjectName(QStringLiteral("GameList"));
  Table->setModel(Sorted);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->setWordWrap(false);
  Table->verticalHeader()->hide();
  // Fixed heights and widths: sizing to the contents would read every one of the rows.
  Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Table->verticalHeader()->setDefaultSectionSize(18);
  QHeaderView* header = Table->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->resizeSection(GameListModel::kNumber, 64);
  header->resizeSection(GameListModel::kBlack, 140);
  header->resizeSection(GameListModel::kWhite, 140);
  header->resizeSection(GameListModel::kResult, 80);
  header->setStretchLastSection(true);
  Table->setSortingEnabled(true);
  Table->sortByColumn(GameListModel::kNumber, Qt::AscendingOrder);

  OpenButton = new QPushButton(this);
  CloseButton = new QPushButton(this);
  // Enter is the list's own key (keyPressEvent): no button takes it as the default.
  OpenButton->setAutoDefault(false);
  CloseButton->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OpenButton);
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Table, 1);
  layout->addLayout(buttons);

  connect(OpenButton, &QPushButton::clicked, this, &GameListDialog::ChooseCurrent);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
  connect(Table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) ChooseRow(index.row());
  });
  RetranslateUi();
  resize(560, 420);
}

void GameListDialog::ShowGames(std::shared_ptr<const std::vector<ggf::Game>> games,
                               const QString& fileName) {
  fileName_ = QFileInfo(fileName).fileName();
  Games->SetGames(std::move(games));
  if (Sorted->rowCount() > 0) Table->selectRow(0);
  RetranslateUi();
}

void GameListDialog::LoadFile(const QString& path) {
  reading_ = true;
  ShowGames(nullptr, path);
  ReadGameFileLater(this, path, [this, path](GameFileResult result) {
    reading_ = false;
    ShowGames(result.games, path);
    if (!result.games) CurrentPrompts().ShowError(result.error);
    emit fileRead(result.games != nullptr);
  });
}

const ggf::Game* GameListDialog::GameAt(int index) const {
  return Games->GameAt(index);
}

int GameListDialog::IndexAtRow(int row) const {
  const QModelIndex at = Sorted->mapToSource(Sorted->index(row, 0));
  return at.isValid() ? at.row() : -1;
}

void GameListDialog::ChooseRow(int row) {
  if (row < 0 || row >= Sorted->rowCount()) return;
  Table->selectRow(row);
  ChooseCurrent();
}

void GameListDialog::ChooseCurrent() {
  const int index = IndexAtRow(Table->currentIndex().row());
  if (index >= 0) emit gameChosen(index);
}

void GameListDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    ChooseCurrent();
    return;
  }
  QDialog::keyPressEvent(event);
}

void GameListDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void GameListDialog::RetranslateUi() {
  QString title = tr("対局の一覧");
  if (reading_)
    title += QStringLiteral(" - ") + tr("%1 を読み込み中…").arg(fileName_);
  else if (!fileName_.isEmpty())
    title += QStringLiteral(" - ") + fileName_;
  setWindowTitle(title);
  OpenButton->setText(tr("開く"));
  CloseButton->setText(tr("閉じる"));
  Games->Retranslate();
}

}  // namespace vtl
