/*
 * Shows a file's games in a table through two models: the source model keeps the file's order and
 * a proxy sorts and filters it, so a row of the view must be mapped back before it names a game.
 * Games come in directly or from a reading on another thread, whose callback hands them to the
 * same ShowGames. Double click, Enter and the Open button end in ChooseCurrent, which only emits
 * the game's index in the file. RetranslateUi sets the title, the texts and the count again after
 * a change of rows, reading or language.
 */
#include "ui/GameListDialog.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "ui/GameFile.h"
#include "ui/GameListModel.h"
#include "ui/fonts.h"

namespace vtl {

// RetranslateUi comes near the end because it writes to the labels, the buttons and the model made
// above it.
GameListDialog::GameListDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GameListDialog"));
  setModal(false);
  setFont(FormFont());
  Games = new GameListModel(this);
  Sorted = new GameSortModel(this);
  Sorted->setSourceModel(Games);

  FilterLabel = new QLabel(this);
  PlayerFilter = new QLineEdit(this);
  PlayerFilter->setObjectName(QStringLiteral("PlayerFilter"));
  PlayerFilter->setClearButtonEnabled(true);
  FilterLabel->setBuddy(PlayerFilter);
  CountLabel = new QLabel(this);
  CountLabel->setObjectName(QStringLiteral("GameCount"));
  auto* filter = new QHBoxLayout;
  filter->addWidget(FilterLabel);
  filter->addWidget(PlayerFilter, 1);
  filter->addWidget(CountLabel);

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
  // One width for each column but the last, which stretches. With fewer numbers than that the
  // remaining columns would get width 0.
  const int widths[GameListModel::kColumns - 1] = {56, 166, 110, 110, 84, 44, 52};
  for (int column = 0; column < GameListModel::kColumns - 1; ++column)
    header->resizeSection(column, widths[column]);
  header->setStretchLastSection(true);
  Table->setSortingEnabled(true);
  // The model has no comparison of its own for the number column, so its tie rule leaves the games
  // in the file's order.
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
  layout->addLayout(filter);
  layout->addWidget(Table, 1);
  layout->addLayout(buttons);

  filterPause_ = new QTimer(this);
  filterPause_->setSingleShot(true);
  filterPause_->setInterval(kFilterPauseMs);
  connect(filterPause_, &QTimer::timeout, this, &GameListDialog::ApplyFilter);
  connect(PlayerFilter, &QLineEdit::textChanged, this, &GameListDialog::FilterChanged);
  connect(OpenButton, &QPushButton::clicked, this, &GameListDialog::ChooseCurrent);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
  connect(Table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) ChooseRow(index.row());
  });
  RetranslateUi();
  resize(760, 420);
}

void GameListDialog::ShowGames(std::shared_ptr<const GameRows> games, const QString& fileName) {
  fileName_ = QFileInfo(fileName).fileName();
  // The filter first, while the old rows are still there: the new ones are filtered once.
  {
    // Unblocked, the clearing would reach FilterChanged and filter the old rows, or start the
    // pause.
    const QSignalBlocker quiet(PlayerFilter);
    PlayerFilter->clear();
  }
  filterPause_->stop();
  Sorted->SetPlayerFilter(QString());
  Games->SetGames(std::move(games));
  // The first row as sorted, not always the file's first game. Making it current lets Enter choose
  // it at once.
  if (Sorted->rowCount() > 0) Table->selectRow(0);
  RetranslateUi();
}

void GameListDialog::LoadFile(const QString& path) {
  // Cancel runs the old reading's callback before it returns, and that clears reading_ and
  // readingName_. It must therefore come before both are set for the new file.
  if (reading_) reading_->Cancel();
  readingName_ = QFileInfo(path).fileName();
  reading_ = ReadGameFileLater(this, path, [this, path](GameFileResult result) {
    // The finished reading is deleted only later, so the pointer would still be set here and
    // RetranslateUi would go on showing the file as loading.
    reading_ = nullptr;
    readingName_.clear();
    if (result.games) ShowGames(result.games, path);
    // Needed after a refusal or a cancel, when ShowGames has not run: the title goes back to the
    // file still listed.
    RetranslateUi();
    if (!result.error.isEmpty()) CurrentPrompts().ShowError(result.error);
    emit fileRead(result.games != nullptr);
  });
  RetranslateUi();
}

GameFileReading* GameListDialog::Reading() const {
  return reading_;
}

std::optional<ggf::Game> GameListDialog::GameAt(int index) const {
  return Games->GameAt(index);
}

// If sorting puts the file's sixth game on top, row 0 gives 5. A row outside the view has no valid
// index, which maps to -1.
int GameListDialog::IndexAtRow(int row) const {
  const QModelIndex at = Sorted->mapToSource(Sorted->index(row, 0));
  return at.isValid() ? at.row() : -1;
}

void GameListDialog::ChooseRow(int row) {
  if (row < 0 || row >= Sorted->rowCount()) return;
  // Selecting the row also makes it current, which is what ChooseCurrent reads.
  Table->selectRow(row);
  ChooseCurrent();
}

void GameListDialog::ChooseCurrent() {
  // Enter straight after typing a name chooses among the games of that name.
  if (filterPause_->isActive()) ApplyFilter();
  // Read after the filter has been applied, since that can move the current row. With no current
  // row this asks for row -1, gets -1, and nothing is emitted.
  const int index = IndexAtRow(Table->currentIndex().row());
  if (index >= 0) emit gameChosen(index);
}

// Starting a running timer begins its 300 ms again, so letters typed 100 ms apart in a long list
// filter it once, 300 ms after the last of them.
void GameListDialog::FilterChanged() {
  if (Games->rowCount() <= kFilterAtOnceGames)
    ApplyFilter();
  else
    filterPause_->start();
}

// Runs from the timer, from typing in a short list, or early from ChooseCurrent; stopping the
// timer keeps a waiting pause from filtering again. Spaces around the name are dropped, so spaces
// alone show every game.
void GameListDialog::ApplyFilter() {
  filterPause_->stop();
  Sorted->SetPlayerFilter(PlayerFilter->text().trimmed());
  // The chosen game stays chosen when it is still shown; else the first one shown is.
  if (!Table->currentIndex().isValid() && Sorted->rowCount() > 0) Table->selectRow(0);
  ShowCount();
}

// One number when the filter hides nothing, else shown and total. The English locale groups digits
// alike in either language: 12345 becomes 12,345.
void GameListDialog::ShowCount() {
  const QLocale numbers(QLocale::English);
  const int all = Games->rowCount();
  const int shown = Sorted->rowCount();
  CountLabel->setText(shown == all
                          ? tr("%1 局").arg(numbers.toString(all))
                          : tr("%1 / %2 局").arg(numbers.toString(shown), numbers.toString(all)));
}

void GameListDialog::keyPressEvent(QKeyEvent* event) {
  // Enter stops here and does not reach QDialog's own handling; other keys do, such as Escape,
  // which closes the dialog.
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
    title += QStringLiteral(" - ") + tr("%1 を読み込み中…").arg(readingName_);
  else if (!fileName_.isEmpty())
    title += QStringLiteral(" - ") + fileName_;
  setWindowTitle(title);
  FilterLabel->setText(tr("対局者(&P):"));
  PlayerFilter->setPlaceholderText(tr("名前の一部（大文字と小文字は区別しません）"));
  OpenButton->setText(tr("開く"));
  CloseButton->setText(tr("閉じる"));
  // This also gives the model its first header texts, as the constructor ends up here too.
  Games->Retranslate();
  ShowCount();
}

}  // namespace vtl
