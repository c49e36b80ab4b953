/*
 * Serves rows of games to a table, and compares and filters them for a sorting proxy. A source row
 * is the game's index in the file throughout, and the proxy passes such rows to the model for each
 * decision. Replacing the games turns their results into numbers at once, while ranks for names
 * and dates are made when a sort first needs them, so that its many comparisons are of integers
 * and not of texts. What is derived from the games is dropped whenever they are replaced.
 */
#include "ui/GameListModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vtl {

namespace {

// Changes only A to Z. The unsigned result puts the bytes of letters beyond ASCII after ASCII
// ones, whether char is signed or not.
unsigned char Folded(char c) {
  return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// Empty text counts as ASCII.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// "Bob" and "BOB" are equal here, neither being less, and "Ann" comes before "Anna".
bool NameLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Reads the number that starts the text, after spaces and one sign, and ignores what follows it:
// "-12.50" gives 12, then 12.5, then -12.5. Without a digit right after the sign the result is
// NaN, so ".5" is no number.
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
    // For 12.34 the loop adds 3 * 0.1, then 4 * 0.01. A point without digits adds nothing.
    double scale = 0.1;
    for (++i; digit(); ++i, scale /= 10) value += (result[i] - '0') * scale;
  }
  return sign * value;
}

// folded_ is filled only when the whole text is ASCII, so for a text that is not empty an empty
// folded_ tells Matches to leave the comparison to Qt.
NameFilter::NameFilter(const QString& text) : text_(text) {
  const QByteArray utf8 = text.toUtf8();
  if (IsAscii(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))))
    for (const char c : utf8) folded_ += static_cast<char>(Folded(c));
}

bool NameFilter::Matches(std::string_view name) const {
  if (text_.isEmpty()) return true;
  // Letters beyond ASCII have their cases by Qt's rules; ASCII alone, as most names are, is
  // compared byte by byte.
  if (folded_.empty() || !IsAscii(name)) return Text(name).contains(text_, Qt::CaseInsensitive);
  // Only the name's side is folded, as folded_ was when the filter was made: "SMI" is kept as
  // "smi" and found in "BlackSmith". The order of the two parameters matters for this.
  return std::search(name.begin(), name.end(), folded_.begin(), folded_.end(),
                     [](char x, char y) { return Folded(x) == y; }) != name.end();
}

// The derived lists must go with the old games: Ranks takes a list that is not empty as ready, and
// would return ranks of the wrong games. Shrinking asks for the memory back, which clearing alone
// keeps.
void GameListModel::SetGames(std::shared_ptr<const GameRows> games) {
  beginResetModel();
  games_ = std::move(games);
  results_.clear();
  results_.shrink_to_fit();
  blackRanks_.clear();
  blackRanks_.shrink_to_fit();
  whiteRanks_.clear();
  whiteRanks_.shrink_to_fit();
  dateRanks_.clear();
  dateRanks_.shrink_to_fit();
  if (games_) {
    // One number for each row, NaN included, so that a row indexes results_ directly.
    results_.reserve(games_->size());
    for (std::size_t i = 0; i < games_->size(); ++i)
      results_.push_back(ResultNumber(games_->Get(i, GameRows::kResult)));
  }
  // Views and the proxy read the rows anew from here on, so results_ has to be complete by now.
  endResetModel();
}

std::optional<ggf::Game> GameListModel::GameAt(int index) const {
  // A negative index is caught before the cast, which would make it a huge one.
  if (!games_ || index < 0) return std::nullopt;
  return games_->Game(static_cast<std::size_t>(index));
}

// Needs games and a row within them, neither of which is checked. Without games the model has no
// rows to ask about.
bool GameListModel::PlayedBy(int index, const NameFilter& filter) const {
  const auto i = static_cast<std::size_t>(index);
  return filter.Matches(games_->Get(i, GameRows::kBlack)) ||
         filter.Matches(games_->Get(i, GameRows::kWhite));
}

void GameListModel::Retranslate() {
  headers_[kNumber] = tr("番号");
  headers_[kDate] = tr("日付");
  headers_[kBlack] = tr("黒");
  headers_[kWhite] = tr("白");
  headers_[kResult] = tr("結果");
  headers_[kMoves] = tr("手数");
  headers_[kType] = tr("種類");
  headers_[kStart] = tr("開始");
  standard_ = tr("標準");
  setUp_ = tr("設定");
  emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
  // Only the start column has translated words in its cells. The check is needed because an empty
  // model has no valid index to report.
  if (rowCount() > 0) emit dataChanged(index(0, kStart), index(rowCount() - 1, kStart));
}

int GameListModel::rowCount(const QModelIndex& parent) const {
  // A table's rows have no children, so a valid parent has none.
  return parent.isValid() || !games_ ? 0 : static_cast<int>(games_->size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
  if (!games_ || index.row() < 0 || static_cast<std::size_t>(index.row()) >= games_->size())
    return {};
  const auto i = static_cast<std::size_t>(index.row());
  const int column = index.column();
  if (role == Qt::TextAlignmentRole && (column == kNumber || column == kResult || column == kMoves))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case kNumber:
      // Counted from the source row, so a game keeps its number however the view is sorted.
      return index.row() + 1;
    case kDate:
      return Text(games_->Get(i, GameRows::kDate));
    case kBlack:
      return Text(games_->Get(i, GameRows::kBlack));
    case kWhite:
      return Text(games_->Get(i, GameRows::kWhite));
    case kResult:
      return Text(games_->Get(i, GameRows::kResult));
    case kMoves:
      return games_->Placements(i);
    case kType:
      return Text(games_->Get(i, GameRows::kType));
    case kStart:
      return games_->Standard(i) ? standard_ : setUp_;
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

// Sorts a list of row numbers by text, then walks it and raises the rank only where the text
// changes. For Bob, ann, BOB the order is 1, 0, 2 or 1, 2, 0, and the ranks by row are 1, 0, 1
// either way. The ranks are kept until SetGames clears them.
const std::vector<int>& GameListModel::Ranks(int column) const {
  // Any column but Black and White is taken for the date, so callers may ask for these three only.
  std::vector<int>& rank = column == kBlack   ? blackRanks_
                           : column == kWhite ? whiteRanks_
                                              : dateRanks_;
  if (!rank.empty() || !games_) return rank;
  const GameRows::Field field = column == kBlack   ? GameRows::kBlack
                                : column == kWhite ? GameRows::kWhite
                                                   : GameRows::kDate;
  const auto text = [&](int i) { return games_->Get(static_cast<std::size_t>(i), field); };
  // Names by their letters whatever their case; dates by their texts, the empty one last.
  const auto less = [&](int a, int b) {
    if (field != GameRows::kDate) return NameLess(text(a), text(b));
    const std::string_view p = text(a);
    const std::string_view q = text(b);
    // With just one of them empty, a comes first when b's date is the empty one.
    if (p.empty() != q.empty()) return q.empty();
    return p < q;
  };
  std::vector<int> order(games_->size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), less);
  rank.resize(order.size());
  int r = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The list is sorted, so neighbours are either less or equal, and equal ones share a rank.
    if (i > 0 && less(order[i - 1], order[i])) ++r;
    rank[static_cast<std::size_t>(order[i])] = r;
  }
  return rank;
}

bool GameListModel::Less(int column, int a, int b) const {
  // Ties go by the file's order, so that a sort never depends on the one before it.
  if (Before(column, a, b)) return true;
  // The second call tells a tie from b coming first. If games 3 and 7 both have 40 moves, neither
  // is before the other and 3 < 7 decides. In descending order the proxy asks with the sides
  // swapped, so ties are reversed as well.
  return !Before(column, b, a) && a < b;
}

// Compares by the column alone and is false both ways for a tie, which Less relies on.
bool GameListModel::Before(int column, int a, int b) const {
  const auto x = static_cast<std::size_t>(a);
  const auto y = static_cast<std::size_t>(b);
  switch (column) {
    case kBlack:
    case kWhite:
    case kDate: {
      const std::vector<int>& rank = Ranks(column);
      return rank[x] < rank[y];
    }
    case kResult: {
      const double p = results_[x];
      const double q = results_[y];
      // Comparing with NaN is false both ways, which would make it equal to every number and leave
      // the sort without a consistent order. Results without a number therefore go after the
      // others, and among themselves by text.
      if (std::isnan(p) != std::isnan(q)) return std::isnan(q);
      if (std::isnan(p))
        return games_->Get(x, GameRows::kResult) < games_->Get(y, GameRows::kResult);
      return p < q;
    }
    case kMoves:
      return games_->Placements(x) < games_->Placements(y);
    case kType:
      return games_->Get(x, GameRows::kType) < games_->Get(y, GameRows::kType);
    case kStart:
      // Standard before set up.
      return games_->Standard(x) && !games_->Standard(y);
    // The number column ends here: no game is before another, and Less falls back on the file's
    // order.
    default:
      return false;
  }
}

void GameSortModel::SetPlayerFilter(const QString& text) {
  // An unchanged text stops here, sparing the filtering and sorting of all rows that invalidate
  // brings.
  if (text == filterText_) return;
  filterText_ = text;
  filter_ = NameFilter(text);
  invalidate();
}

void GameSortModel::setSourceModel(QAbstractItemModel* model) {
  // Set before the base class takes the model, so that any comparison or filtering it starts finds
  // games_ ready. Another kind of model gives null, and the base class's rules then apply.
  games_ = qobject_cast<const GameListModel*>(model);
  QSortFilterProxyModel::setSourceModel(model);
}

bool GameSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  if (!games_) return QSortFilterProxyModel::lessThan(left, right);
  // The proxy passes indexes of the source model, so the rows are already places in the file.
  return games_->Less(left.column(), left.row(), right.row());
}

bool GameSortModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  // With no filter the names are not read at all.
  if (filter_.empty()) return true;
  if (!games_) return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
  return games_->PlayedBy(sourceRow, filter_);
}

}  // namespace vtl
