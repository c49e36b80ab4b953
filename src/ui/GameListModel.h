// The games of a file as the game list's rows, in the file's order, and the order that each
// column sorts them in. Rows are made as the view asks for them: a file may hold 100 000 games.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <memory>
#include <vector>

#include "record/ggf.h"

namespace vtl {

class GameListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kNumber, kBlack, kWhite, kResult, kStart, kColumns };

  using QAbstractTableModel::QAbstractTableModel;

  void SetGames(std::shared_ptr<const std::vector<ggf::Game>> games);
  // The game at its index in the file; nullptr past the end.
  const ggf::Game* GameAt(int index) const;
  // Whether game a comes before game b in the column's ascending order: the number and the
  // result by their values (a result without a number after those with one), the names by
  // their letters whatever their case; equals by their places in the file.
  bool Less(int column, int a, int b) const;
  // The headers' and the start column's words, in the language now chosen.
  void Retranslate();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  bool Before(int column, int a, int b) const;  // the column's order alone, with ties
  // Each game's name in the column as its place among the names, made at the first sort by
  // it: the sort then compares numbers.
  const std::vector<int>& NameRanks(int column) const;

  std::shared_ptr<const std::vector<ggf::Game>> games_;
  std::vector<double> results_;  // each game's result as a number, NaN without one
  mutable std::vector<int> blackRanks_;
  mutable std::vector<int> whiteRanks_;
  QString headers_[kColumns];
  QString standard_;
  QString setUp_;
};

// "+12.00", "-64.00:r", "0" and the like as their number; NaN for a text that begins with none.
double ResultNumber(std::string_view result);

// Sorts the rows by the model's own order, without making a text of any cell.
class GameSortModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace vtl
