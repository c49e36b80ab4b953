// The windows with a thinking thread that the test drives: a worker that keeps every request,
// answers a search only when told and runs a task only when told, late or not at all.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "engine/worker.h"
#include "rules/notation.h"
#include "ui/ui_support.h"

namespace vtl::test {

class FakeWorker : public ai::ThinkingWorker {
 public:
  explicit FakeWorker(Done done) : done_(std::move(done)) {}
  std::uint64_t Start(const ai::Position& p, const ai::Limits& limits) override {
    searches[++issued] = {p, limits};
    return issued;
  }
  std::uint64_t StartTask(Task task) override {
    tasks[++issued] = std::move(task);
    return issued;
  }
  void Cancel() override { ++cancels; }

  // Answers a search from a thread of its own, as the real worker does; the answer arrives
  // through the event loop.
  void Answer(std::uint64_t ticket, Move cell) {
    ai::Result result;
    result.move = cell == kNoMove ? ai::kPass : ai::SquareOfCell(cell.x, cell.y);
    std::thread([&] { done_(ticket, result); }).join();
    QCoreApplication::processEvents();
  }
  // Runs the task of `ticket` on a thread of its own, handing its reports to the window
  // thread, until `enough` holds or it ends; then stops it.
  template <typename Enough>
  void Run(std::uint64_t ticket, Enough enough) {
    ASSERT_TRUE(tasks.count(ticket)) << "ticket " << ticket << " is no task";
    std::atomic<bool> stop{false}, ended{false};
    // A copy: the window thread may ask for more while this one runs.
    const Task task = tasks[ticket];
    std::thread thread([&] {
      task(searcher_, stop);
      ended = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!ended && !enough() && clock.elapsed() < 30000) QCoreApplication::processEvents();
    stop = true;
    thread.join();
    QCoreApplication::processEvents();
  }
  void RunToEnd(std::uint64_t ticket) {
    Run(ticket, [] { return false; });
  }
  std::uint64_t LatestTask() const { return tasks.empty() ? 0 : tasks.rbegin()->first; }
  std::uint64_t LatestSearch() const { return searches.empty() ? 0 : searches.rbegin()->first; }

  struct Search {
    ai::Position position;
    ai::Limits limits;
  };
  std::uint64_t issued = 0;
  int cancels = 0;
  std::map<std::uint64_t, Task> tasks;
  std::map<std::uint64_t, Search> searches;

 private:
  Done done_;
  ai::Searcher searcher_{16};
};

// Both windows, the main one thinking through a FakeWorker made at its first request.
struct Thinking : Windows {
  Thinking() : Windows({}, false) {
    main = std::make_unique<TMainForm>(moves, random, nullptr, [this](ai::ThinkingWorker::Done d) {
      auto made = std::make_unique<FakeWorker>(std::move(d));
      worker = made.get();
      return made;
    });
    record = std::make_unique<TFormRecord>(moves);
    main->SetFormRecord(record.get());
    main->show();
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
