// The windows with a thinking thread that the test drives (the shared FakeWorker, its answers
// and its tasks' reports delivered through Qt's event loop) and the session's time on the
// test's clock.
#pragma once

#include <QCoreApplication>

#include <cstdint>
#include <memory>
#include <utility>

#include "support/fake_worker.h"
#include "ui/ui_support.h"

namespace vtl::test {

// Both windows, the main one thinking through a FakeWorker made at its first request.
struct Thinking : Windows {
  Thinking() : Windows({}, false, SessionTime::Test) {
    Create([this](ai::ThinkingWorker::Done d) {
      auto made =
          std::make_unique<FakeWorker>(std::move(d), [] { QCoreApplication::processEvents(); });
      worker = made.get();
      return made;
    });
  }
  void Click(Move m) {
    game().CellX = m.x;
    game().CellY = m.y;
    main->O_Board_PaintClick();
    QCoreApplication::processEvents();
  }
  std::uint64_t Latest() const { return worker ? worker->issued : 0; }
  int Rows() { return moves.Cell(0, 1).empty() ? 0 : moves.RowCount() - 1; }

  FakeWorker* worker = nullptr;
};

}  // namespace vtl::test
