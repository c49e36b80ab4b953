#include "ui/WindowScale.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/scale.h"
#include "ui/BoardPanel.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainMenus.h"
#include "ui/Preferences.h"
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

WindowScale::WindowScale(Targets targets) : to_(std::move(targets)) {}

void WindowScale::Restore() {
  percent_ = LoadBoardScale();
  to_.menus.ShowBoardScale(percent_);
  if (percent_ != 100) Apply();
}

void WindowScale::Step(int steps) {
  const auto last = static_cast<std::ptrdiff_t>(std::size(kBoardScales)) - 1;
  Set(kBoardScales[std::clamp<std::ptrdiff_t>(ScaleIndex(percent_) + steps, 0, last)]);
}

void WindowScale::Set(int percent) {
  const std::ptrdiff_t index = ScaleIndex(percent);
  if (index == std::ssize(kBoardScales)) return;
  to_.menus.ShowBoardScale(percent);
  if (percent == percent_) return;
  percent_ = percent;
  Apply();
  SaveBoardScale(percent);
}

void WindowScale::Apply() {
  const double scale = percent_ / 100.0;
  QMainWindow& window = to_.window;
  SetWindowScale(&window, scale);
  window.centralWidget()->setFixedSize(Scaled(to_.clientSize, scale));
  ScaleChildren(window.centralWidget(), scale);
  to_.board.FitEdges();
  to_.status.Scale();
  // Label1's width and the status line's ellipses are measured in the font as drawn.
  to_.retranslate();
  if (record_) record_->SetScale(scale);
  if (ReviewForm* review = to_.review()) review->SetScale(scale);
  // The status bar measures its new font at its layout request: the size is settled now, before
  // the window is kept on the screen.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  window.layout()->activate();
  if (window.isVisible()) KeepOnScreen();
  if (record_ && record_->OnScreen()) PlaceRecordWindow();
}

// A window grown near the screen's edge is moved back inside it, frame and all, as the review
// window is.
void WindowScale::KeepOnScreen() {
  QMainWindow& window = to_.window;
  const QRect frame = window.frameGeometry();
  const QRect whole(frame.topLeft(), window.size().grownBy(BorderOf(window)));
  const QPoint corner = OntoScreens(whole, AvailableScreens()).topLeft();
  if (corner != frame.topLeft()) window.move(corner);
}

MainParts WindowScale::Parts() const {
  const QMainWindow& window = to_.window;
  return {window.frameGeometry(), GlobalRect(*window.centralWidget()),
          GlobalRect(*to_.board.O_Board), BorderOf(window)};
}

void WindowScale::PlaceRecordWindow() {
  if (!record_) return;
  const MainParts main = Parts();
  // Before its first show the record window has no frame yet: it gets one like the main window's.
  const QMargins border = record_->isVisible() ? BorderOf(*record_) : main.border;
  const int frameHeight = border.top() + border.bottom();
  const QRect kept(record_->pos(), record_->DesignedSize().grownBy(border));
  const QRect place =
      PlaceRecord(kept, record_->LeastHeight() + frameHeight, main, AvailableScreens());
  // The size first: the corner is the frame's only once the size is settled.
  record_->FitHeight(place.height() - frameHeight);
  if (place.topLeft() != record_->pos()) record_->move(place.topLeft());
}

void WindowScale::ShowRecord() {
  if (!record_) return;
  if (!record_->OnScreen()) PlaceRecordWindow();
  record_->ShowRecord();
}

}  // namespace vtl
