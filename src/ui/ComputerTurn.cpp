/*
 * Runs the session's posted calls from the event loop, under Guarded, and shows its busy state as
 * the application's pointer.
 */
#include "ui/ComputerTurn.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

#include "platform/platform.h"

namespace vtl {

TimerClock::TimerClock(QObject* parent) : QObject(parent) {
  elapsed_.start();
}

void TimerClock::Post(int ms, std::function<void()> call) {
  QTimer::singleShot(ms, this, std::move(call));
}

ComputerTurn::ComputerTurn(QObject* parent, SessionClock* clock)
    : QObject(parent),
      own_(clock ? nullptr : std::make_unique<TimerClock>()),
      clock_(clock ? *clock : *own_) {}

ComputerTurn::~ComputerTurn() {
  // An override cursor belongs to the application and would outlast this object.
  BusyChanged(false);
}

void ComputerTurn::Post(int ms, std::function<void()> call) {
  auto guarded = [this, call = std::move(call)] {
    // A count rather than a flag, as a call that runs its own event loop can let another in.
    ++calling_;
    Guarded(call);
    --calling_;
  };
  if (ms <= 0)
    QMetaObject::invokeMethod(this, std::move(guarded), Qt::QueuedConnection);
  else
    clock_.Post(ms, [alive = QPointer<ComputerTurn>(this), guarded = std::move(guarded)] {
      if (alive) guarded();
    });
}

void ComputerTurn::BusyChanged(bool busy) {
  // Override cursors stack, so only a change of state may push or pop one.
  if (busy && !busy_) QApplication::setOverrideCursor(Qt::BusyCursor);
  if (!busy && busy_) QApplication::restoreOverrideCursor();
  busy_ = busy;
}

}  // namespace vtl
