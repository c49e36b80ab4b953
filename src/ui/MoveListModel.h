// The grid's view of the move list: table row 0 is the header, view row i is table row i + 1.
#pragma once

#include <QAbstractTableModel>

#include "record/movelist.h"

namespace vtl {

class MoveListModel : public QAbstractTableModel, private MoveListListener {
  Q_OBJECT
 public:
  explicit MoveListModel(MoveList& list, QObject* parent = nullptr);
  ~MoveListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The header cells are shown in the chosen language; the data cells stay as they are.
  void LanguageChanged();

 private:
  void BeforeInsertRows(int first, int last) override;
  void AfterInsertRows() override;
  void BeforeRemoveRows(int first, int last) override;
  void AfterRemoveRows() override;
  void CellsChanged(int firstRow, int lastRow) override;
  void BeforeReset() override;
  void AfterReset() override;

  MoveList& list_;
};

}  // namespace vtl
