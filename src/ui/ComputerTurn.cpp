#include "ui/ComputerTurn.h"

#include <QApplication>
#include <QTimer>

#include <utility>

#include "platform/platform.h"

namespace vtl {

ComputerTurn::ComputerTurn(QObject* parent) : QObject(parent) {
  clock_.start();
}

ComputerTurn::~ComputerTurn() {
  BusyChanged(false);
}

void ComputerTurn::Post(int ms, std::function<void()> call) {
  auto guarded = [this, call = std::move(call)] {
    ++calling_;
    Guarded(call);
    --calling_;
  };
  if (ms <= 0)
    QMetaObject::invokeMethod(this, std::move(guarded), Qt::QueuedConnection);
  else
    QTimer::singleShot(ms, this, std::move(guarded));
}

void ComputerTurn::BusyChanged(bool busy) {
  if (busy && !busy_) QApplication::setOverrideCursor(Qt::BusyCursor);
  if (!busy && busy_) QApplication::restoreOverrideCursor();
  busy_ = busy;
}

}  // namespace vtl
