#include "ui/StatusPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "platform/language.h"
#include "platform/scale.h"
#include "rules/notation.h"
#include "ui/OpeningDialog.h"
#include "ui/fonts.h"

namespace vtl {

namespace {

// The main window's texts, under its name in the translation.
QString tr(const char* text) {
  return QCoreApplication::translate("vtl::TMainForm", text);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height,
                  int fontHeight) {
  auto* label = new QLabel(text, parent);
  label->setFont(FormFont(fontHeight, true));
  label->setGeometry(left, top, width, height);
  return label;
}

TShape* MakeShape(QWidget* parent, TShape::Kind kind, Color brush, int left, int top, int size) {
  auto* shape = new TShape(parent, kind);
  shape->setBrushColor(QColor::fromRgb(brush));
  shape->setGeometry(left, top, size, size);
  return shape;
}

void SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

}  // namespace

StatusPanel::StatusPanel(QMainWindow& window, QWidget* client) : window_(window) {
  Chip_Turn = MakeShape(client, TShape::Kind::Circle, clBlack, 336, 48, 25);
  Label1 = MakeLabel(client, {}, 288, 50, 41, 19, 19);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Shape1 = MakeShape(client, TShape::Kind::Circle, clBlack, 296, 114, 17);
  Shape2 = MakeShape(client, TShape::Kind::Circle, clWhite, 296, 160, 17);
  Shape3 = MakeShape(client, TShape::Kind::Rectangle, clGreen, 296, 224, 17);
  Count_BL = MakeLabel(client, QStringLiteral("2"), 320, 112, 12, 19, 19);
  Count_WH = MakeLabel(client, QStringLiteral("2"), 320, 160, 12, 19, 19);
  Count_NO = MakeLabel(client, QStringLiteral("60"), 320, 222, 23, 19, 19);
  B_P_Label = MakeLabel(client, QStringLiteral("Player1"), 296, 96, 59, 16, 16);
  W_P_Label = MakeLabel(client, QStringLiteral("Comp(1)"), 296, 144, 65, 16, 16);
  Label4 = MakeLabel(client, {}, 296, 200, 31, 16, 16);
  for (QLabel* label : {Count_BL, Count_WH, Count_NO, B_P_Label, W_P_Label, Label4}) {
    label->adjustSize();
    MarkAutoSize(label);
  }
}

void StatusPanel::SetTurn(Side side) {
  Chip_Turn->setBrushColor(QColor::fromRgb(side == Side::Black ? clBlack : clWhite));
}

void StatusPanel::SetCounters(int black, int white, int empty) {
  SetLabel(Count_BL, QString::number(black));
  SetLabel(Count_WH, QString::number(white));
  SetLabel(Count_NO, QString::number(empty));
}

void StatusPanel::ShowPlayer(Side side, int level) {
  const bool black = side == Side::Black;
  SetLabel(black ? B_P_Label : W_P_Label, level > 0 ? QStringLiteral("Comp(%1)").arg(level)
                                          : black   ? QStringLiteral("Player1")
                                                    : QStringLiteral("Player2"));
}

void StatusPanel::Retranslate() {
  Label1->setText(tr("順番"));
  // An English word may be wider than the box: it grows to both sides around the same centre,
  // into the space between the board and the turn disc. Measured in the font as drawn, and
  // rounded up to whole layout pixels.
  const double scale = ScaleOf(&window_);
  const int natural = static_cast<int>(
      std::ceil((Label1->fontMetrics().horizontalAdvance(Label1->text()) + 2) / scale));
  const int width = English() ? std::max(41, natural) : 41;
  SetDesignGeometry(Label1, QRect(288 + 20 - width / 2, 50, width, 19));
  SetLabel(Label4, tr("残り"));
}

void StatusPanel::ShowBestLine(bool on, const ValuesMark* found) {
  bestLineOn_ = on;
  if (!on) {
    if (BestLine) {
      BestLine->hide();
      ShowStatusLine();
    }
    return;
  }
  if (!BestLine) {
    BestLine = new QLabel(&window_);
    BestLine->setObjectName(QStringLiteral("BestLine"));
    BestLine->setFont(FormFont());
    window_.statusBar()->setSizeGripEnabled(false);
    window_.statusBar()->addWidget(BestLine, 1);
    Scale();
  }
  BestLine->show();
  ShowStatusLine();
  QString text;
  if (found && !found->line.empty() && !found->values.empty()) {
    QStringList squares;
    for (const Move m : found->line)
      squares << QString::fromStdString(m == kNoMove ? ai::SquareName(ai::kPass)
                                                     : ai::SquareName(ai::SquareOfCell(m.x, m.y)));
    const CellValue& best = found->values.front();
    QString value = QString::asprintf("%+d", best.value);
    if (best.exact) value += QLatin1Char(' ') + tr("確定");
    if (best.book) value += QLatin1Char(' ') + tr("定石");
    text = tr("読み筋 (%1): %2").arg(value, squares.join(QLatin1Char(' ')));
  }
  // The window keeps its width: a long line ends in an ellipsis, and shows whole as a tip.
  const int room = window_.centralWidget()->width() - 8 - OpeningNameWidth();
  BestLine->setText(BestLine->fontMetrics().elidedText(text, Qt::ElideRight, room));
  BestLine->setToolTip(text);
}

bool StatusPanel::ShowOpeningName(bool on, std::optional<std::size_t> opening) {
  openingNameOn_ = on;
  if (!on) {
    if (!OpeningName) return false;
    OpeningName->hide();
    ShowStatusLine();
    return true;  // the best line has the whole width again
  }
  if (!OpeningName) {
    OpeningName = new QLabel(&window_);
    OpeningName->setObjectName(QStringLiteral("OpeningName"));
    OpeningName->setFont(FormFont());
    OpeningName->setContentsMargins(0, 0, 10, 0);  // apart from the best line after it
    window_.statusBar()->setSizeGripEnabled(false);
    window_.statusBar()->insertWidget(0, OpeningName);
    Scale();
  }
  OpeningName->show();
  ShowStatusLine();
  const QString text = opening ? tr("定石: %1").arg(ShownOpeningName(*opening)) : QString();
  // The window keeps its width: the name takes the room it needs, the best line what is left
  // after it (ending in "…" when it must); every name of the catalogue fits the width.
  const QMargins margins = OpeningName->contentsMargins();
  const int room = window_.centralWidget()->width() - 8 - margins.left() - margins.right();
  OpeningName->setText(OpeningName->fontMetrics().elidedText(text, Qt::ElideRight, room));
  OpeningName->setToolTip(text);
  return bestLineOn_;
}

int StatusPanel::OpeningNameWidth() const {
  if (!OpeningName || !openingNameOn_ || OpeningName->text().isEmpty()) return 0;
  return OpeningName->sizeHint().width() + 6;  // and the status bar's spacing
}

void StatusPanel::ShowStatusLine() {
  if (!BestLine && !OpeningName) return;  // no status bar is made before either is asked for
  window_.statusBar()->setVisible((BestLine && bestLineOn_) || (OpeningName && openingNameOn_));
}

void StatusPanel::Scale() {
  if (BestLine || OpeningName) ScaleChildren(window_.statusBar(), ScaleOf(&window_));
}

}  // namespace vtl
