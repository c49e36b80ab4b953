#include "ui/FormRecordSrc.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/groupbox.h"
#include "platform/scale.h"
#include "record/recordfile.h"
#include "record/transcript.h"
#include "settings/settings.h"
#include "ui/MoveListModel.h"
#include "ui/Preferences.h"
#include "ui/fonts.h"

namespace vtl {

namespace {

// In the layout's pixels. A section holds the cell and the grid line at its right or below it:
// 64 pixels of cell and 1 of line, 16 pixels and the line.
constexpr QSize kSize(292, 499);
constexpr int kColumnWidth = 65;
constexpr int kRowHeight = 17;
constexpr QRect kGridPlace(8, 8, 273, 385);
constexpr QRect kBoxPlace(16, 400, 265, 49);
constexpr QRect kLoadPlace(16, 464, 121, 25);
constexpr QRect kSavePlace(152, 464, 121, 25);
// Shortened, the grid still shows its header and five rows.
constexpr int kLeastGridHeight = 6 * kRowHeight + 2;

}  // namespace

void RecordGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  // A right press never moves the current cell, and a press below the rows must not clear the
  // highlight of the row that a replay would use.
  if (event->button() != Qt::LeftButton || !at.isValid()) {
    event->accept();
    return;
  }
  leftPressedOnCell_ = true;
  const QModelIndex before = currentIndex();
  QTableView::mousePressEvent(event);
  // Shift only extends the selection; the current cell, and so the chosen row, stay.
  chosen_ = (event->modifiers() & Qt::ShiftModifier) ? before : at;
  selectionModel()->setCurrentIndex(chosen_, QItemSelectionModel::NoUpdate);
}

void RecordGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && leftPressedOnCell_) {
    leftPressedOnCell_ = false;
    // A drag has moved the current cell along; the pressed cell is the one chosen.
    if (chosen_.isValid())
      selectionModel()->setCurrentIndex(chosen_, QItemSelectionModel::NoUpdate);
    emit gridClicked();
  }
}

void RecordGrid::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    event->accept();
    emit copyRequested();
    return;
  }
  const QModelIndex before = currentIndex();
  QTableView::keyPressEvent(event);
  if (currentIndex() != before && currentIndex().isValid()) emit gridClicked();
}

TFormRecord::TFormRecord(MoveList& list, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      list_(list) {
  setFont(FormFont());
  setFixedSize(kSize);

  model_ = new MoveListModel(list_, this);
  StringGrid1 = new RecordGrid(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setModel(model_);
  SetDesignGeometry(StringGrid1, kGridPlace);
  StringGrid1->verticalHeader()->hide();
  for (QHeaderView* header : {StringGrid1->horizontalHeader(), StringGrid1->verticalHeader()}) {
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
  }
  StringGrid1->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  StringGrid1->horizontalHeader()->setFixedHeight(kRowHeight);
  StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  StringGrid1->setWordWrap(false);
  StringGrid1->setTabKeyNavigation(false);  // Tab moves on to the next control
  StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  StringGrid1->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);

  GroupBox1 = new TGroupBox(this);
  SetDesignGeometry(GroupBox1, kBoxPlace);
  Label1 = new QLabel(GroupBox1);
  Label1->setGeometry(8, 16, 185, 14);
  Label2 = new QLabel(GroupBox1);
  Label2->setGeometry(8, 32, 237, 14);

  Button1 = new QPushButton(this);
  SetDesignGeometry(Button1, kLoadPlace);
  Button2 = new QPushButton(this);
  SetDesignGeometry(Button2, kSavePlace);
  setTabOrder(StringGrid1, GroupBox1);
  setTabOrder(GroupBox1, Button1);
  setTabOrder(Button1, Button2);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setFont(font());  // a popup is a window of its own and inherits no font
  CopyToClip = PopupMenu1->addAction(QString());
  CopyToClip->setObjectName(QStringLiteral("CopyToClip"));
  CopyTranscript = PopupMenu1->addAction(QString());
  CopyTranscript->setObjectName(QStringLiteral("CopyTranscript"));
  PasteTranscript = PopupMenu1->addAction(QString());
  PasteTranscript->setObjectName(QStringLiteral("PasteTranscript"));
  CopyGgf = PopupMenu1->addAction(QString());
  CopyGgf->setObjectName(QStringLiteral("CopyGgf"));
  PopupMenu1->addSeparator();
  OpenGameFile = PopupMenu1->addAction(QString());
  OpenGameFile->setObjectName(QStringLiteral("OpenGameFile"));
  SaveGgf = PopupMenu1->addAction(QString());
  SaveGgf->setObjectName(QStringLiteral("SaveGgf"));
  GgfOpenDialog.filter = GgfSaveDialog.filter = QStringLiteral("GGF (*.ggf)");
  GgfOpenDialog.suffix = GgfSaveDialog.suffix = QStringLiteral("ggf");
  GgfOpenDialog.initialName = GgfSaveDialog.initialName = QStringLiteral("*.ggf");
  GgfSaveDialog.askBeforeCreating = false;
  RetranslateUi();

  connect(StringGrid1, &RecordGrid::gridClicked, this,
          [this] { Guarded([this] { StringGrid1Click(); }); });
  // Both are scroll areas: they report the point in their viewports' coordinates.
  for (auto [sender, area] :
       {std::pair<QWidget*, QWidget*>{StringGrid1, StringGrid1->viewport()},
        {StringGrid1->horizontalHeader(), StringGrid1->horizontalHeader()->viewport()}})
    connect(sender, &QWidget::customContextMenuRequested, this,
            [this, area](const QPoint& at) { PopupMenu1->popup(area->mapToGlobal(at)); });
  connect(StringGrid1, &RecordGrid::copyRequested, this,
          [this] { Guarded([this] { CopyToClipClick(); }); });
  connect(CopyToClip, &QAction::triggered, this,
          [this] { Guarded([this] { CopyToClipClick(); }); });
  connect(CopyTranscript, &QAction::triggered, this,
          [this] { Guarded([this] { CopyTranscriptClick(); }); });
  connect(PasteTranscript, &QAction::triggered, this,
          [this] { Guarded([this] { PasteTranscriptClick(); }); });
  connect(CopyGgf, &QAction::triggered, this, [this] { Guarded([this] { CopyGgfClick(); }); });
  connect(OpenGameFile, &QAction::triggered, this,
          [this] { Guarded([this] { OpenGameFileClick(); }); });
  connect(SaveGgf, &QAction::triggered, this, [this] { Guarded([this] { SaveGgfClick(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });

  // New rows come one at a time at the end; a load or a paste replaces the list instead.
  connect(model_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int, int last) {
            if (!followNewest_) return;
            StringGrid1->doItemsLayout();  // the scroll range must know the new row first
            StringGrid1->scrollTo(model_->index(last, 0));
          });

  // Before the window takes its place: its size is settled first.
  if (const int percent = LoadBoardScale(); percent != 100) SetScale(percent / 100.0);
  Guarded([this] { FormCreate(); });
}

void TFormRecord::SetScale(double scale) {
  SetWindowScale(this, scale);
  setFixedSize(Scaled(kSize, scale));
  ScaleChildren(this, scale);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(Scaled(kColumnWidth, scale));
  StringGrid1->horizontalHeader()->setFixedHeight(Scaled(kRowHeight, scale));
  StringGrid1->verticalHeader()->setDefaultSectionSize(Scaled(kRowHeight, scale));
  Shorten();
  RetranslateUi();  // the group box's lines are fitted in the font as drawn
}

QSize TFormRecord::DesignedSize() const {
  return Scaled(kSize, ScaleOf(this));
}

int TFormRecord::LeastHeight() const {
  return Scaled(kSize.height() - kGridPlace.height() + kLeastGridHeight, ScaleOf(this));
}

void TFormRecord::FitHeight(int most) {
  mostHeight_ = most;
  Shorten();
}

void TFormRecord::Shorten() {
  const double scale = ScaleOf(this);
  const QSize full = DesignedSize();
  const int by = full.height() - std::clamp(mostHeight_, LeastHeight(), full.height());
  setFixedSize(full.width(), full.height() - by);
  StringGrid1->setGeometry(Scaled(kGridPlace, scale).adjusted(0, 0, 0, -by));
  for (auto [below, place] : {std::pair<QWidget*, QRect>{GroupBox1, kBoxPlace},
                              {Button1, kLoadPlace},
                              {Button2, kSavePlace}})
    below->move(Scaled(place, scale).topLeft() - QPoint(0, by));
}

void TFormRecord::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QWidget::changeEvent(event);
}

void TFormRecord::RetranslateUi() {
  setWindowTitle(tr("戦跡"));
  GroupBox1->setTitle(tr("手数の戻し方"));
  Label1->setText(tr("１．戻したい手数の所をクリックする。"));
  Label2->setText(tr("２．VantoliメニューかRecordら→RePlayを選ぶ"));
  for (QLabel* label : {Label1, Label2}) {
    // The substitute font runs a little wider than the layout's; keep the line in the box.
    label->setFont(GroupBox1->font());
    const int room = GroupBox1->width() - label->x() - 4;
    const int natural = label->fontMetrics().horizontalAdvance(label->text());
    if (natural > room) {
      QFont narrower = label->font();
      narrower.setLetterSpacing(QFont::AbsoluteSpacing,
                                -qreal(natural - room) / qreal(label->text().size()));
      label->setFont(narrower);
    }
    label->adjustSize();
  }
  Button1->setText(tr("読み込み"));
  Button2->setText(tr("保存"));
  CopyToClip->setText(tr("コピー(&C)"));
  CopyTranscript->setText(tr("Copy as transcript(&T)"));
  PasteTranscript->setText(tr("Paste transcript or GGF(&V)"));
  CopyGgf->setText(tr("Copy as GGF(&G)"));
  OpenGameFile->setText(tr("Open game file(&O)..."));
  SaveGgf->setText(tr("Save as GGF(&S)..."));
  model_->LanguageChanged();
}

TFormRecord::~TFormRecord() {
  Guarded([this] { FormDestroy(); });
}

void TFormRecord::FormCreate() {
  // A settings file that cannot be read was reported by the main window already.
  const FormRecordSettings s = LoadFormRecordSettings();
  move(s.left, s.top);
  list_.SelectedRow = 0;
  list_.WriteHeader();
  StringGrid1->setCurrentIndex(model_->index(0, 0));
}

void TFormRecord::FormDestroy() {
  SaveFormRecordSettings(pos().x(), pos().y(),
                         [](const std::string& text) { vtl::ShowMessage(Message(text)); });
}

void TFormRecord::ShowRecord() {
  // Some window managers offer to minimise even this window; showing brings it back.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void TFormRecord::StringGrid1Click() {
  const QModelIndex current = StringGrid1->currentIndex();
  if (current.isValid()) list_.StringGrid1Click(current.row() + 1);
}

void TFormRecord::CopyToClipClick() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(list_.CopyText()));
}

void TFormRecord::CopyTranscriptClick() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(FormatTranscript(list_)));
}

void TFormRecord::ShowGame(std::vector<MoveRow> rows, std::optional<StartPosition> start,
                           std::shared_ptr<const ggf::Game> source, bool goOn) {
  const int last = static_cast<int>(rows.size());
  list_.ReplaceGame(std::move(start), std::move(rows));
  list_.SetSource(std::move(source));
  StringGrid1->setCurrentIndex(model_->index(last - 1, 0));
  list_.StringGrid1Click(last);
  if (goOn)
    emit replayRequested();
  else
    emit gameShown();
}

void TFormRecord::ShowChosenRow() {
  ShowRow(list_.GetSelectedRow());
}

void TFormRecord::ShowRow(int row) {
  StringGrid1->setCurrentIndex(model_->index(row - 1, 0));
}

void TFormRecord::Button1Click() {
  const auto name = CurrentPrompts().OpenFileName(this, OpenDialog1);
  if (!name) return;
  const Message message = LoadRecordFile(list_, name->toStdString());
  emit listReplaced();
  // A load starts again at the first row, as the list was emptied before it was filled.
  StringGrid1->setCurrentIndex(model_->index(0, 0));
  if (!message.empty()) vtl::ShowMessage(message);
}

void TFormRecord::Button2Click() {
  // Said before a file is chosen: the file cannot hold this game.
  if (list_.Start()) throw Error(std::string(kTranscriptSetUpMessage));
  const auto name = CurrentPrompts().SaveFileName(this, SaveDialog1);
  if (!name) return;
  SaveRecordFile(list_, name->toStdString());
}

}  // namespace vtl
