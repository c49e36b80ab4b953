// The session's host in the windows: its calls come back through the event loop, a search the
// person waits for shows the busy pointer, and what changed is told by signals. Its calls after
// a delay and its time are a clock's: its own on Qt's timers, or one a test gives it.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

#include "session/session.h"

namespace vtl {

// The program's clock: Qt's single-shot timers, and the milliseconds since it was made.
class TimerClock : public QObject, public SessionClock {
 public:
  explicit TimerClock(QObject* parent = nullptr);
  // The call is dropped if this clock is gone when its time comes.
  void Post(int ms, std::function<void()> call) override;
  std::int64_t Now() override { return elapsed_.elapsed(); }

 private:
  QElapsedTimer elapsed_;
};

class ComputerTurn : public QObject, public SessionHost {
  Q_OBJECT
 public:
  // Without a clock it keeps a TimerClock of its own; a given one must outlive it.
  explicit ComputerTurn(QObject* parent = nullptr, SessionClock* clock = nullptr);
  ~ComputerTurn() override;

  // Safe from any thread with 0 ms: the call is queued to this object's thread. With more it
  // waits on the clock, and is dropped if this object is gone by then.
  void Post(int ms, std::function<void()> call) override;
  std::int64_t Now() override { return clock_.Now(); }
  void BusyChanged(bool busy) override;
  void HintChanged() override { emit hintChanged(); }
  void ValuesChanged() override { emit valuesChanged(); }
  // True while a call that came back runs: a move made then is one the person sees come.
  bool InCall() const { return calling_ > 0; }

 signals:
  void hintChanged();
  void valuesChanged();

 private:
  std::unique_ptr<TimerClock> own_;  // when no clock was given
  SessionClock& clock_;
  bool busy_ = false;
  int calling_ = 0;
};

}  // namespace vtl
