#include "ui/GameListModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vtl {

double ResultNumber(std::string_view result) {
  std::size_t i = 0;
  while (i < result.size() && result[i] == ' ') ++i;
  double sign = 1;
  if (i < result.size() && (result[i] == '+' || result[i] == '-')) {
    if (result[i] == '-') sign = -1;
    ++i;
  }
  const auto digit = [&] { return i < result.size() && result[i] >= '0' && result[i] <= '9'; };
  if (!digit()) return std::numeric_limits<double>::quiet_NaN();
  double value = 0;
  for (; digit(); ++i) value = value * 10 + (result[i] - '0');
  if (i < result.size() && result[i] == '.') {
    double scale = 0.1;
    for (++i; digit(); ++i, scale /= 10) value += (result[i] - '0') * scale;
  }
  return sign * value;
}

void GameListModel::SetGames(std::shared_ptr<const std::vector<ggf::Game>> games) {
  beginResetModel();
  games_ = std::move(games);
  results_.clear();
  blackRanks_.clear();
  whiteRanks_.clear();
  if (games_) {
    results_.reserve(games_->size());
    for (const ggf::Game& game : *games_) results_.push_back(ResultNumber(game.result));
  }
  endResetModel();
}

const ggf::Game* GameListModel::GameAt(int index) const {
  if (!games_ || index < 0 || static_cast<std::size_t>(index) >= games_->size()) return nullptr;
  return &(*games_)[static_cast<std::size_t>(index)];
}

void GameListModel::Retranslate() {
  headers_[kNumber] = tr("番号");
  headers_[kBlack] = tr("黒");
  headers_[kWhite] = tr("白");
  headers_[kResult] = tr("結果");
  headers_[kStart] = tr("開始");
  standard_ = tr("標準");
  setUp_ = tr("設定");
  emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
  if (rowCount() > 0) emit dataChanged(index(0, kStart), index(rowCount() - 1, kStart));
}

int GameListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !games_ ? 0 : static_cast<int>(games_->size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
  const ggf::Game* game = GameAt(index.row());
  if (!game) return {};
  if (role == Qt::TextAlignmentRole && (index.column() == kNumber || index.column() == kResult))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case kNumber:
      return index.row() + 1;
    case kBlack:
      return QString::fromStdString(game->black);
    case kWhite:
      return QString::fromStdString(game->white);
    case kResult:
      return QString::fromStdString(game->result);
    case kStart:
      return game->standard() ? standard_ : setUp_;
    default:
      return {};
  }
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumns)
    return QAbstractTableModel::headerData(section, orientation, role);
  return headers_[section];
}

namespace {

unsigned char Folded(char c) {
  return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

bool NameLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

}  // namespace

const std::vector<int>& GameListModel::NameRanks(int column) const {
  std::vector<int>& rank = column == kBlack ? blackRanks_ : whiteRanks_;
  if (!rank.empty() || !games_) return rank;
  const auto name = [&](int i) -> const std::string& {
    const ggf::Game& game = (*games_)[static_cast<std::size_t>(i)];
    return column == kBlack ? game.black : game.white;
  };
  std::vector<int> order(games_->size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return NameLess(name(a), name(b)); });
  rank.resize(order.size());
  int r = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && NameLess(name(order[i - 1]), name(order[i]))) ++r;
    rank[static_cast<std::size_t>(order[i])] = r;
  }
  return rank;
}

bool GameListModel::Less(int column, int a, int b) const {
  // Ties go by the file's order, so that a sort never depends on the one before it.
  if (Before(column, a, b)) return true;
  return !Before(column, b, a) && a < b;
}

bool GameListModel::Before(int column, int a, int b) const {
  const ggf::Game& x = (*games_)[static_cast<std::size_t>(a)];
  const ggf::Game& y = (*games_)[static_cast<std::size_t>(b)];
  switch (column) {
    case kBlack:
    case kWhite: {
      const std::vector<int>& rank = NameRanks(column);
      return rank[static_cast<std::size_t>(a)] < rank[static_cast<std::size_t>(b)];
    }
    case kResult: {
      const double p = results_[static_cast<std::size_t>(a)];
      const double q = results_[static_cast<std::size_t>(b)];
      if (std::isnan(p) != std::isnan(q)) return std::isnan(q);
      if (std::isnan(p)) return x.result < y.result;
      return p < q;
    }
    case kStart:
      // Standard before set up.
      return x.standard() && !y.standard();
    default:
      return false;
  }
}

bool GameSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto* games = qobject_cast<const GameListModel*>(sourceModel());
  if (!games) return QSortFilterProxyModel::lessThan(left, right);
  return games->Less(left.column(), left.row(), right.row());
}

}  // namespace vtl
