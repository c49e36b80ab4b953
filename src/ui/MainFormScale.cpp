// The windows' size chosen in Option → Board size(&Z): the main window with its children, the
// record window and the review window brought to the scale; the record window kept on its
// screen and off the board.
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>
#include <iterator>

#include "platform/platform.h"
#include "platform/scale.h"
#include "ui/BoardPanel.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/ReviewCommand.h"
#include "ui/ReviewForm.h"
#include "ui/StatusPanel.h"

namespace vtl {

namespace {

std::ptrdiff_t ScaleIndex(int percent) {
  return std::ranges::find(kBoardScales, percent) - std::begin(kBoardScales);
}

QList<QRect> AvailableScreens() {
  QList<QRect> screens;
  for (const QScreen* each : QGuiApplication::screens())
    screens.push_back(each->availableGeometry());
  return screens;
}

// The frame's border around a shown top-level window.
QMargins BorderOf(const QWidget& window) {
  const QRect frame = window.frameGeometry(), inside = window.geometry();
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}

QRect GlobalRect(const QWidget& widget) {
  return {widget.mapToGlobal(QPoint()), widget.size()};
}

}  // namespace

// At start, before the window's size is settled and its place taken.
void TMainForm::RestoreBoardScale() {
  boardScale_ = LoadBoardScale();
  menus_->ShowBoardScale(boardScale_);
  if (boardScale_ != 100) ApplyBoardScale();
}

void TMainForm::StepBoardScale(int steps) {
  const auto last = static_cast<std::ptrdiff_t>(std::size(kBoardScales)) - 1;
  SetBoardScale(kBoardScales[std::clamp<std::ptrdiff_t>(ScaleIndex(boardScale_) + steps, 0, last)]);
}

void TMainForm::SetBoardScale(int percent) {
  const std::ptrdiff_t index = ScaleIndex(percent);
  if (index == std::ssize(kBoardScales)) return;
  menus_->ShowBoardScale(percent);
  if (percent == boardScale_) return;
  boardScale_ = percent;
  ApplyBoardScale();
  SaveBoardScale(percent);
}

void TMainForm::ApplyBoardScale() {
  const double scale = boardScale_ / 100.0;
  SetWindowScale(this, scale);
  centralWidget()->setFixedSize(Scaled(kClientSize, scale));
  ScaleChildren(centralWidget(), scale);
  board_->FitEdges();
  status_->Scale();
  // Label1's width and the status line's ellipses are measured in the font as drawn.
  RetranslateUi();
  if (formRecord_) formRecord_->SetScale(scale);
  if (review_ && review_->Form()) review_->Form()->SetScale(scale);
  // The status bar measures its new font at its layout request: the size is settled now, before
  // the window is kept on the screen.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  layout()->activate();
  if (isVisible()) KeepOnScreen();
  if (formRecord_ && formRecord_->OnScreen()) PlaceRecordWindow();
}

// A window grown near the screen's edge is moved back inside it, frame and all, as the review
// window is.
void TMainForm::KeepOnScreen() {
  const QRect frame = frameGeometry();
  const QRect whole(frame.topLeft(), size().grownBy(BorderOf(*this)));
  const QPoint corner = OntoScreens(whole, AvailableScreens()).topLeft();
  if (corner != frame.topLeft()) move(corner);
}

MainParts TMainForm::Parts() const {
  return {frameGeometry(), GlobalRect(*centralWidget()), GlobalRect(*board_->O_Board),
          BorderOf(*this)};
}

void TMainForm::PlaceRecordWindow() {
  if (!formRecord_) return;
  const MainParts main = Parts();
  // Before its first show the record window has no frame yet: it gets one like the main window's.
  const QMargins border = formRecord_->isVisible() ? BorderOf(*formRecord_) : main.border;
  const int frameHeight = border.top() + border.bottom();
  const QRect kept(formRecord_->pos(), formRecord_->DesignedSize().grownBy(border));
  const QRect place =
      PlaceRecord(kept, formRecord_->LeastHeight() + frameHeight, main, AvailableScreens());
  // The size first: the corner is the frame's only once the size is settled.
  formRecord_->FitHeight(place.height() - frameHeight);
  if (place.topLeft() != formRecord_->pos()) formRecord_->move(place.topLeft());
}

void TMainForm::ShowRecordWindow() {
  if (!formRecord_) return;
  if (!formRecord_->OnScreen()) PlaceRecordWindow();
  formRecord_->ShowRecord();
}

}  // namespace vtl
