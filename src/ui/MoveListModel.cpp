/*
 * Presents a MoveList to Qt's views as a table and turns the list's change notices into model
 * signals. Qt needs each begin call before the rows change and its end call after, so the Before
 * and After notices must come in pairs.
 */
#include "ui/MoveListModel.h"

#include "platform/language.h"

namespace vtl {

MoveListModel::MoveListModel(MoveList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {
  list_.SetListener(this);
}

// The list is held by reference and must outlive the model; without this reset it would keep a
// pointer to a destroyed listener.
MoveListModel::~MoveListModel() {
  list_.SetListener(nullptr);
}

int MoveListModel::rowCount(const QModelIndex& parent) const {
  // A list with only its header gives 0 rows.
  return parent.isValid() ? 0 : list_.RowCount() - 1;
}

int MoveListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : MoveList::ColCount;
}

QVariant MoveListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return QString::fromStdString(list_.Cell(index.column(), index.row() + 1));
}

QVariant MoveListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return ShownText(list_.Cell(section, 0));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

void MoveListModel::LanguageChanged() {
  emit headerDataChanged(Qt::Horizontal, 0, MoveList::ColCount - 1);
}

// Table rows 5 to 6 become view rows 4 to 5; first must be at least 1.
void MoveListModel::BeforeInsertRows(int first, int last) {
  beginInsertRows({}, first - 1, last - 1);
}
void MoveListModel::AfterInsertRows() {
  endInsertRows();
}
void MoveListModel::BeforeRemoveRows(int first, int last) {
  beginRemoveRows({}, first - 1, last - 1);
}
void MoveListModel::AfterRemoveRows() {
  endRemoveRows();
}

// Rows 0 to 3 signal the header, then view rows 0 to 2.
void MoveListModel::CellsChanged(int firstRow, int lastRow) {
  if (firstRow == 0) {
    emit headerDataChanged(Qt::Horizontal, 0, MoveList::ColCount - 1);
    if (lastRow == 0) return;
    firstRow = 1;
  }
  emit dataChanged(index(firstRow - 1, 0), index(lastRow - 1, MoveList::ColCount - 1));
}

void MoveListModel::BeforeReset() {
  beginResetModel();
}
void MoveListModel::AfterReset() {
  endResetModel();
}

}  // namespace vtl
