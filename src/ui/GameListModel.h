// The games of a file as the game list's rows, in the file's order, the order that each column
// sorts them in, and the filter by a player's name. Rows are made as the view asks for them: a
// file may hold a million games.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/gamerows.h"

namespace vtl {

// Part of a player's name, letters of either case alike; the empty text matches every name.
class NameFilter {
 public:
  NameFilter() = default;
  explicit NameFilter(const QString& text);
  bool empty() const { return text_.isEmpty(); }
  bool Matches(std::string_view name) const;

 private:
  QString text_;
  std::string folded_;  // the text in lower case when it is ASCII, else empty
};

class GameListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kNumber, kDate, kBlack, kWhite, kResult, kMoves, kType, kStart, kColumns };

  using QAbstractTableModel::QAbstractTableModel;

  void SetGames(std::shared_ptr<const GameRows> games);
  // The game at its index in the file, read again from its text; nothing past the end.
  std::optional<ggf::Game> GameAt(int index) const;
  // Whether game a comes before game b in the column's ascending order: the number, the result
  // and the moves by their values (a result without a number after those with one), the names
  // by their letters whatever their case, the date and the type by their texts (an empty date
  // last); equals by their places in the file.
  bool Less(int column, int a, int b) const;
  // Whether Black or White of the game matches the filter.
  bool PlayedBy(int index, const NameFilter& filter) const;
  // The headers' and the start column's words, in the language now chosen.
  void Retranslate();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  bool Before(int column, int a, int b) const;  // the column's order alone, with ties
  // Each game's name or date in the column as its place among them, made at the first sort by
  // it: the sort then compares numbers.
  const std::vector<int>& Ranks(int column) const;

  std::shared_ptr<const GameRows> games_;
  std::vector<double> results_;  // each game's result as a number, NaN without one
  mutable std::vector<int> blackRanks_;
  mutable std::vector<int> whiteRanks_;
  mutable std::vector<int> dateRanks_;
  QString headers_[kColumns];
  QString standard_;
  QString setUp_;
};

// "+12.00", "-64.00:r", "0" and the like as their number; NaN for a text that begins with none.
double ResultNumber(std::string_view result);

// Sorts the rows by the model's own order, without making a text of any cell, and shows only
// the games of a player.
class GameSortModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  // Only the games whose Black or White holds text, letters of either case alike; every game
  // for the empty text.
  void SetPlayerFilter(const QString& text);
  QString PlayerFilter() const { return filterText_; }
  void setSourceModel(QAbstractItemModel* model) override;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  const GameListModel* games_ = nullptr;  // the source model, when it is the game list's
  QString filterText_;
  NameFilter filter_;
};

}  // namespace vtl
