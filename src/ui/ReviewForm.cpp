/*
 * Shows a finished review as a graph, a table and summary lines, and reports the placement the
 * user clicks. SetReview copies the result into review_, from which the rows, the totals, the
 * opening's name and the copied text are all made. A click in the graph or the table goes through
 * SetCurrent, which marks the placement in both, and then out as moveChosen. The window's place is
 * kept in left_ with its size at scale 1, so ShowBeside can restore it at another scale.
 */
#include "ui/ReviewForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

#include "analysis/openings.h"
#include "platform/scale.h"
#include "record/movelist.h"
#include "rules/notation.h"
#include "ui/OpeningDialog.h"
#include "ui/Placement.h"
#include "ui/ReviewGraph.h"
#include "ui/fonts.h"

namespace vtl {

namespace {

// Gives gains an explicit plus: 3 becomes "+3", while 0 stays "0" and -4 stays "-4".
QString Signed(int value) {
  return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

const QColor kMistakeBackground(255, 215, 215);
constexpr int kRowHeight = 18;  // in the layout's pixels
// Both sizes are for scale 1; SetScale multiplies them, so 12 becomes 18 at 1.5.
constexpr int kFontPixels = 12;

// Draws the colour column's marks as discs of their own colours, ringed so that either shows on
// any background: a selected row's highlight must not turn a black disc white.
class DiscDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The style draws a copy of the cell whose text is removed, which leaves the background and
    // the highlight. The mark is read before the text is cleared, since it decides the disc; a
    // cell with neither mark stays blank.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString mark = cell.text;
    cell.text.clear();
    const QWidget* view = option.widget;
    (view ? view->style() : QApplication::style())
        ->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    const bool black = mark == QString::fromUtf8(kBlackMark);
    if (!black && mark != QString::fromUtf8(kWhiteMark)) return;
    const bool selected = option.state & QStyle::State_Selected;
    // Taken from the font, so the disc grows with the window's scale: a line height of 20 gives a
    // radius of 7.
    const double radius = QFontMetricsF(option.font).height() * 0.35;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Only a black disc on a selected row needs the white ring; a white disc keeps its black one
    // there.
    painter->setPen(QPen(black && selected ? Qt::white : Qt::black, 1));
    painter->setBrush(black ? Qt::black : Qt::white);
    painter->drawEllipse(QRectF(option.rect).center(), radius, radius);
    painter->restore();
  }
};

}  // namespace

// Builds the children once; their texts come from RetranslateUi, which also runs at each change of
// language.
ReviewForm::ReviewForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("ReviewForm"));
  setFont(FormFont(kFontPixels));
  Graph = new ReviewGraph(this);
  Graph->setObjectName(QStringLiteral("ReviewGraph"));
  Table = new QTableWidget(0, kColumns, this);
  Table->setObjectName(QStringLiteral("ReviewTable"));
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->verticalHeader()->hide();
  Table->verticalHeader()->setDefaultSectionSize(kRowHeight);
  Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Table->horizontalHeader()->setSectionsClickable(false);
  Table->setWordWrap(false);
  // The table does not take ownership of a delegate, so the parent given here is what deletes it.
  Table->setItemDelegateForColumn(1, new DiscDelegate(Table));
  Players = new QLabel(this);
  Players->setObjectName(QStringLiteral("ReviewPlayers"));
  Players->setTextFormat(Qt::PlainText);  // names come from the file
  Players->hide();
  Table->installEventFilter(this);  // its width decides which headings need their own
  Opening = new QLabel(this);
  Opening->setObjectName(QStringLiteral("ReviewOpening"));
  Opening->hide();
  Summary = new QLabel(this);
  Help = new QLabel(this);
  CopyButton = new QPushButton(this);
  SaveButton = new QPushButton(this);

  // The help has a line of its own, so that the window's least width is its longest line and
  // not that line and the buttons together.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CopyButton);
  buttons->addWidget(SaveButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Graph);
  layout->addWidget(Players);
  layout->addWidget(Opening);
  layout->addWidget(Summary);
  // The stretch gives the table the height left over when the window grows.
  layout->addWidget(Table, 1);
  layout->addWidget(Help);
  layout->addLayout(buttons);

  // Table rows and graph placements share one index from 0, the position in review_. The mark
  // moves before the signal goes out, so the window already shows the choice when the receiver
  // acts on it.
  connect(Graph, &ReviewGraph::moveClicked, this, [this](int index) {
    SetCurrent(index);
    emit moveChosen(index);
  });
  connect(Table, &QTableWidget::cellClicked, this, [this](int row, int) {
    SetCurrent(row);
    emit moveChosen(row);
  });
  connect(CopyButton, &QPushButton::clicked, this, [this] { Guarded([this] { CopyClick(); }); });
  connect(SaveButton, &QPushButton::clicked, this,
          [this] { Guarded([this] { SaveGraphClick(); }); });
  // Needs every child above to exist, as it sets the text of nearly all of them and fits the
  // columns.
  RetranslateUi();
  // Settled before the first show, so that the window manager places the frame, not the client.
  resize(kFirstSize);
}

// Must happen here: once the base class's destructor runs, a hide no longer reaches this class's
// hideEvent.
ReviewForm::~ReviewForm() {
  // The program ends with the window open: it opens there next time.
  if (isVisible()) KeepPlace();
}

// Keeps the frame's corner but the client's size, the latter divided by the scale: a client 900
// wide at scale 1.5 is kept as 600. The corner stays in desktop pixels.
void ReviewForm::KeepPlace() {
  left_ = WindowPlace{pos(), Scaled(size(), 1 / scale_)};
  SaveReviewPlace(*left_);
}

void ReviewForm::hideEvent(QHideEvent* event) {
  // A spontaneous hide comes from the window system, as when the window is minimised; only a hide
  // by the program counts as putting the window away.
  if (!event->spontaneous()) KeepPlace();
  QWidget::hideEvent(event);
}

void ReviewForm::ShowBeside(const MainParts& main, const QWidget* record) {
  // A window already open stays where the user has it; only its contents change with a new review.
  if (isVisible()) return;
  // This window's frame is not known before it is shown: the main window's is the same kind.
  const QMargins frame = main.border;
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  // The place left in this run goes before the stored one, which is read only while none is known.
  if (!left_) left_ = LoadReviewPlace();
  // In frame coordinates, like every rectangle handed to the placement functions. The size hint
  // matters when the scaled font needs more room than kLeastSize.
  const QSize least = kLeastSize.expandedTo(minimumSizeHint()).grownBy(frame);
  QRect place;
  if (left_)
    place = OntoScreens({left_->corner, Scaled(left_->size, scale_).grownBy(frame)}, screens);
  // A remembered place is given up only when it would cover the board. Even then its size is kept
  // as the wanted one, and just the corner is chosen anew.
  if (!left_ || place.intersects(main.board)) {
    const QRect shown = record && record->isVisible() ? record->frameGeometry() : QRect();
    const QSize wanted = left_ ? place.size() : Scaled(kFirstSize, scale_).grownBy(frame);
    place = PlaceBeside(wanted.expandedTo(least), least, main, shown.isNull() ? nullptr : &shown,
                        screens);
  }
  // The size first: a size still to be settled by show() would make the corner the client's.
  resize(place.size().shrunkBy(frame));
  move(place.topLeft());
  show();
}

bool ReviewForm::eventFilter(QObject* watched, QEvent* event) {
  // Only watches: the event goes on, so the table still handles its own resize.
  if (watched == Table && event->type() == QEvent::Resize) FitColumns();
  return QWidget::eventFilter(watched, event);
}

// The columns share the list's width, but none is narrower than its heading: a heading wider
// than its share ("最善の評価") sizes its column, and the others share what is left.
void ReviewForm::FitColumns() {
  QHeaderView* header = Table->horizontalHeader();
  // From the table's own size, which a resize sets before its viewport follows; a scroll bar's
  // room kept aside, for a list long enough to have one.
  int room = Table->maximumViewportSize().width() -
             Table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Table);
  // Repeated because each column taken out changes the share of the others. With 800 pixels and
  // eight columns the share is 100; a heading of 135 leaves 665 for seven, or 95 each, so one of
  // 97 that fitted before now needs its own width too. Each further pass follows at least one
  // removal, so the loop ends.
  int sharing = kColumns;
  std::array<bool, kColumns> own{};
  for (bool changed = true; changed && sharing > 0;) {
    changed = false;
    for (int c = 0; c < kColumns; ++c) {
      const int needed = header->sectionSizeHint(c);
      // The test of own comes first for a reason: once every column has its own width, sharing is
      // 0 and the division must not be reached.
      if (own[c] || needed <= room / sharing) continue;
      own[c] = true;
      room -= needed;
      --sharing;
      changed = true;
    }
  }
  for (int c = 0; c < kColumns; ++c)
    header->setSectionResizeMode(c, own[c] ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
}

void ReviewForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QWidget::changeEvent(event);
}

// Works from the kept review, so it can run before the first one, when the totals are zero and the
// opening and players are hidden. The columns are fitted again because new headings have new
// widths.
void ReviewForm::RetranslateUi() {
  setWindowTitle(tr("対局の検討"));
  Table->setHorizontalHeaderLabels({tr("手数"), tr("色"), tr("着手"), tr("評価"), tr("最善手"),
                                    tr("最善の評価"), tr("損失"), tr("悪手")});
  FitColumns();
  Graph->SetLegend(tr("読み切り"), tr("推定"));
  Help->setText(tr("手をクリックすると、その手を打った後に戻ります"));
  CopyButton->setText(tr("表をコピー(&C)"));
  SaveButton->setText(tr("グラフを保存(&S)..."));
  Summary->setText(SummaryText());
  ShowOpening();
  ShowPlayers();
}

void ReviewForm::ShowPlayers() {
  Players->setVisible(players_.has_value());
  // Both names go into one arg call, which replaces the two places at once. With chained calls, a
  // name containing "%2" would have the second name put inside it.
  Players->setText(players_ ? tr("黒: %1　白: %2")
                                  .arg(QString::fromStdString(players_->first),
                                       QString::fromStdString(players_->second))
                            : QString());
}

// The name is looked up from the moves alone, so it is tried only for a game from the usual start.
// It is looked up again after a change of language, as the shown name depends on it.
void ReviewForm::ShowOpening() {
  std::vector<int> moves;
  for (const ai::ReviewedMove& m : review_) moves.push_back(m.move);
  const auto opening = fromOpening_ ? ai::NameOpening(moves) : std::nullopt;
  Opening->setVisible(opening.has_value());
  Opening->setText(opening ? tr("定石: %1").arg(ShownOpeningName(*opening)) : QString());
}

QString ReviewForm::SummaryText() const {
  // Index 0 is Black and 1 White. The comparison adds 1 for each mistake; losses below the limit
  // still count in the sum, so 1 and 6 give 7.
  int loss[2] = {0, 0}, mistakes[2] = {0, 0};
  for (const ai::ReviewedMove& m : review_) {
    loss[m.black ? 0 : 1] += m.loss;
    mistakes[m.black ? 0 : 1] += m.loss >= ReviewGraph::kMistakeLoss;
  }
  return tr("黒: 損失 %1、悪手 %2　白: 損失 %3、悪手 %4")
      .arg(loss[0])
      .arg(mistakes[0])
      .arg(loss[1])
      .arg(mistakes[1]);
}

void ReviewForm::SetReview(const std::vector<ai::ReviewedMove>& review, bool fromOpening,
                           std::optional<std::pair<std::string, std::string>> players) {
  // Stored before anything is refreshed, since the calls below read these members rather than the
  // arguments.
  review_ = review;
  fromOpening_ = fromOpening;
  players_ = std::move(players);
  ShowPlayers();
  Graph->SetReview(review_);
  FillRows();
  Summary->setText(SummaryText());
  ShowOpening();
}

// The one source of cell text for both the table and the copied text, so the two agree. The row
// must exist, or at() throws; the last column falls to the default case.
QString ReviewForm::Cell(int row, int column) const {
  const ai::ReviewedMove& m = review_.at(static_cast<std::size_t>(row));
  switch (column) {
    case 0:
      return QString::number(m.number);
    case 1:
      return QString::fromUtf8(m.black ? kBlackMark : kWhiteMark);
    case 2:
      return QString::fromStdString(ai::SquareName(m.move));
    case 3:
      return Signed(m.played);
    case 4:
      return QString::fromStdString(ai::SquareName(m.best));
    case 5:
      return Signed(m.bestValue);
    case 6:
      return QString::number(m.loss);
    default:
      return m.loss >= ReviewGraph::kMistakeLoss ? QStringLiteral("?") : QString();
  }
}

void ReviewForm::FillRows() {
  Table->clearContents();
  Table->setRowCount(static_cast<int>(review_.size()));
  for (int r = 0; r < Table->rowCount(); ++r) {
    const ai::ReviewedMove& m = review_[static_cast<std::size_t>(r)];
    const bool mistake = m.loss >= ReviewGraph::kMistakeLoss;
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem(Cell(r, c));
      item->setTextAlignment(Qt::AlignCenter);
      // The opening book's values: italic and blue, as on the board.
      if (m.book && (c == 3 || c == 5)) {
        QFont font = item->font();
        font.setItalic(true);
        item->setFont(font);
        item->setForeground(QColor(0, 70, 170));
        item->setToolTip(tr("定石の評価値"));
      }
      // After the book's colours on purpose: a book value in a mistake's row turns red but keeps
      // its italics and tooltip.
      if (mistake) {
        item->setBackground(kMistakeBackground);
        item->setForeground(QColor(160, 0, 0));
      }
      Table->setItem(r, c, item);
    }
  }
}

void ReviewForm::SetScale(double scale) {
  // Measured with the old scale, before scale_ changes: a window 900 wide at 1.5 gives 600, and so
  // 1200 at 2.
  const QSize given = Scaled(size(), 1 / scale_);
  scale_ = scale;
  setFont(FormFont(Scaled(kFontPixels, scale)));
  Table->verticalHeader()->setDefaultSectionSize(Scaled(kRowHeight, scale));
  Graph->SetScale(scale);
  FitColumns();
  // A hidden window needs no new size here, because ShowBeside works it out from the scale when it
  // opens.
  if (!isVisible()) return;
  const QRect frame = frameGeometry();
  // The frame's real border, known now that the window is shown. It is added for the placement and
  // taken off again for resize, which sets the client's size.
  const QMargins border(geometry().left() - frame.left(), geometry().top() - frame.top(),
                        frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  // The hint is read after the fonts have changed, so the texts at the new size still fit.
  const QSize wanted = Scaled(given, scale).expandedTo(minimumSizeHint());
  const QRect place = OntoScreens({frame.topLeft(), wanted.grownBy(border)}, screens);
  resize(place.size().shrunkBy(border));
  move(place.topLeft());
}

// Marks without emitting moveChosen. Selecting a row in code does not raise cellClicked either, so
// the click handlers can call this without a loop. An index outside the table, such as -1, clears
// the selection.
void ReviewForm::SetCurrent(int index) {
  Graph->SetCurrent(index);
  if (index < 0 || index >= Table->rowCount()) {
    Table->clearSelection();
    return;
  }
  Table->selectRow(index);
  Table->scrollToItem(Table->item(index, 0));
}

QString ReviewForm::CopyText() const {
  QStringList header;
  // The headings come from the table, so the copy is in the language shown.
  for (int c = 0; c < kColumns; ++c) header << Table->horizontalHeaderItem(c)->text();
  QString text = header.join(u'\t') + QStringLiteral("\r\n");
  for (int r = 0; r < static_cast<int>(review_.size()); ++r) {
    QStringList cells;
    for (int c = 0; c < kColumns; ++c) cells << Cell(r, c);
    text += cells.join(u'\t') + QStringLiteral("\r\n");
  }
  return text;
}

void ReviewForm::CopyClick() {
  QGuiApplication::clipboard()->setText(CopyText());
}

void ReviewForm::SaveGraphClick() {
  SaveDialog.filter = tr("PNG 画像(*.png)");
  SaveDialog.suffix = QStringLiteral("png");
  SaveDialog.initialName = QStringLiteral("review.png");
  SaveDialog.askBeforeCreating = false;
  const auto name = CurrentPrompts().SaveFileName(this, SaveDialog);
  if (!name) return;
  // The format is named, so the file is a PNG whatever ending the user typed.
  if (!Graph->Picture().save(*name, "PNG"))
    CurrentPrompts().ShowError(
        tr("ファイル %1 を保存できません").arg(QDir::toNativeSeparators(*name)));
}

}  // namespace vtl
