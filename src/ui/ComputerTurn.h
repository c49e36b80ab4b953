// The session's host in the windows: its calls come back through the event loop, a search the
// person waits for shows the busy pointer, and what changed is told by signals.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>

#include "session/session.h"

namespace vtl {

class ComputerTurn : public QObject, public SessionHost {
  Q_OBJECT
 public:
  explicit ComputerTurn(QObject* parent = nullptr);
  ~ComputerTurn() override;

  // Safe from any thread with 0 ms: the call is queued to this object's thread.
  void Post(int ms, std::function<void()> call) override;
  std::int64_t Now() override { return clock_.elapsed(); }
  void BusyChanged(bool busy) override;
  void HintChanged() override { emit hintChanged(); }
  void ValuesChanged() override { emit valuesChanged(); }
  // True while a call that came back runs: a move made then is one the person sees come.
  bool InCall() const { return calling_ > 0; }

 signals:
  void hintChanged();
  void valuesChanged();

 private:
  QElapsedTimer clock_;
  bool busy_ = false;
  int calling_ = 0;
};

}  // namespace vtl
