/*
 * Edits a position by hand until the user starts from it or cancels. The discs are held in black_
 * and white_, one bit per square, while the side to move is held only by the radio buttons;
 * Position() joins the two into a board seen from the mover. Clicks, the clear and standard
 * buttons and a pasted string all end in SetDiscs, which brings the board and the counts up to
 * date. Start closes the dialog as accepted only when WhyUnplayable gives no reason against the
 * position.
 */
#include "ui/SetupDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <bit>
#include <string>

#include "platform/platform.h"
#include "record/position_check.h"
#include "ui/SetupBoard.h"
#include "ui/fonts.h"

namespace vtl {

SetupDialog::SetupDialog(const ggf::BoardString& initial, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SetupDialog"));
  setModal(true);
  setFont(FormFont());
  Board = new SetupBoard(this);
  Board->onCell = [this](int square, bool right) { ClickCell(square, right); };

  BlackToMove = new QRadioButton(this);
  WhiteToMove = new QRadioButton(this);
  auto* sides = new QButtonGroup(this);
  sides->addButton(BlackToMove);
  sides->addButton(WhiteToMove);
  Counts = new QLabel(this);
  Counts->setObjectName(QStringLiteral("SetupCounts"));
  ClearButton = new QPushButton(this);
  StandardButton = new QPushButton(this);
  CopyButton = new QPushButton(this);
  PasteButton = new QPushButton(this);
  StartButton = new QPushButton(this);
  StartButton->setDefault(true);
  CancelButton = new QPushButton(this);

  ToMove = new QGroupBox(this);
  auto* toMove = new QVBoxLayout(ToMove);
  toMove->addWidget(BlackToMove);
  toMove->addWidget(WhiteToMove);
  auto* side = new QVBoxLayout;
  side->addWidget(ToMove);
  side->addWidget(Counts);
  side->addSpacing(12);
  for (QPushButton* button : {ClearButton, StandardButton, CopyButton, PasteButton})
    side->addWidget(button);
  side->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(Board, 1);
  top->addLayout(side);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(StartButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  // Clearing leaves the side to move as chosen; the standard start sets it too.
  connect(ClearButton, &QPushButton::clicked, this, [this] { SetDiscs(0, 0); });
  connect(StandardButton, &QPushButton::clicked, this, [this] { SetPosition({}); });
  connect(CopyButton, &QPushButton::clicked, this, &SetupDialog::Copy);
  connect(PasteButton, &QPushButton::clicked, this, &SetupDialog::Paste);
  connect(StartButton, &QPushButton::clicked, this, &SetupDialog::Start);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Both calls need every widget above: this one also writes the counts, still 0 and 0, before
  // SetPosition puts in the real discs.
  RetranslateUi();
  SetPosition(initial);
}

void SetupDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void SetupDialog::RetranslateUi() {
  setWindowTitle(tr("局面の設定"));
  ToMove->setTitle(tr("手番"));
  BlackToMove->setText(tr("黒"));
  WhiteToMove->setText(tr("白"));
  ClearButton->setText(tr("空にする"));
  StandardButton->setText(tr("初期配置"));
  CopyButton->setText(tr("コピー"));
  PasteButton->setText(tr("貼り付け"));
  StartButton->setText(tr("開始"));
  CancelButton->setText(tr("キャンセル"));
  SetDiscs(black_, white_);  // the counts' words
}

// The mover's discs come first: with White to move, white_ becomes own and black_ opp. SetPosition
// undoes the same swap.
ggf::BoardString SetupDialog::Position() const {
  const bool black = !WhiteToMove->isChecked();
  return {black ? ai::Position{black_, white_} : ai::Position{white_, black_}, black};
}

void SetupDialog::SetPosition(const ggf::BoardString& board) {
  (board.blackToMove ? BlackToMove : WhiteToMove)->setChecked(true);
  const ai::Position& p = board.position;
  if (board.blackToMove)
    SetDiscs(p.own, p.opp);
  else
    SetDiscs(p.opp, p.own);
}

void SetupDialog::SetDiscs(std::uint64_t black, std::uint64_t white) {
  black_ = black;
  // No square may hold both colours, and Black wins a clash: black 01 and white 11 in binary leave
  // white 10.
  white_ = white & ~black;
  Board->SetDiscs(black_, white_);
  Counts->setText(tr("黒 %1  白 %2").arg(std::popcount(black_)).arg(std::popcount(white_)));
}

void SetupDialog::ClickCell(int square, bool right) {
  // SquareAt gives -1 off the grid, and a shift by a negative count or by 64 and more is
  // undefined.
  if (square < 0 || square > 63) return;
  const std::uint64_t bit = std::uint64_t{1} << square;
  // 0 empty, 1 Black, 2 White, around in either direction.
  const int now = (black_ & bit) ? 1 : (white_ & bit) ? 2 : 0;
  // Adding 2 modulo 3 is one step back: a right click on empty gives 2, White, and on White (2 +
  // 2) % 3 = 1, Black.
  const int next = (now + (right ? 2 : 1)) % 3;
  // The square is emptied in both colours first, so next == 0 needs no case of its own.
  std::uint64_t black = black_ & ~bit, white = white_ & ~bit;
  if (next == 1) black |= bit;
  if (next == 2) white |= bit;
  SetDiscs(black, white);
}

void SetupDialog::Copy() {
  QApplication::clipboard()->setText(QString::fromStdString(ggf::FormatBoardString(Position())));
}

void SetupDialog::Paste() {
  const std::string text = QApplication::clipboard()->text().toStdString();
  std::string error;
  const std::optional<ggf::BoardString> board = ggf::ParseBoardString(text, &error);
  // A string that cannot be read leaves the discs and the side to move untouched.
  if (!board) {
    CurrentPrompts().ShowMessage(
        tr("クリップボードの文字列は局面として読めません: %1").arg(QString::fromStdString(error)));
    return;
  }
  SetPosition(*board);
}

void SetupDialog::Start() {
  const std::string_view why = WhyUnplayable(Position());
  // A refused position keeps the dialog open with its discs, ready to be corrected.
  if (!why.empty()) {
    vtl::ShowMessage(Message(why));
    return;
  }
  accept();
}

}  // namespace vtl
