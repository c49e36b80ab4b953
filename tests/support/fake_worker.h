// A thinking thread that the test drives, for the session alone and for the windows: it keeps
// every request, answers a search only when told and runs a task only when told, late or not at
// all. Its answers come from a thread of their own, as the real worker's do; a caller whose
// answers travel through an event loop gives it a pump that delivers them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "engine/worker.h"
#include "rules/notation.h"

namespace vtl::test {

class FakeWorker : public ai::ThinkingWorker {
 public:
  // `pump` runs after an answer and while a task runs on a thread of its own: the windows' tests
  // let it process Qt's events. Without one, what was posted waits for the test to run it.
  explicit FakeWorker(Done done, std::function<void()> pump = {})
      : done_(std::move(done)), pump_(std::move(pump)) {}
  std::uint64_t Start(const ai::Position& p, const ai::Limits& limits) override {
    requests[++issued] = {p, limits, {}};
    return issued;
  }
  std::uint64_t StartTask(Task task) override {
    requests[++issued] = {{}, {}, std::move(task)};
    return issued;
  }
  void Cancel() override {
    cancelled = issued;
    ++cancels;
  }

  // Answers a search from a thread of its own, as the real worker does.
  void Answer(std::uint64_t ticket, Move cell) {
    ai::Result result;
    result.move = cell == kNoMove ? ai::kPass : ai::SquareOfCell(cell.x, cell.y);
    std::thread([&] { done_(ticket, result); }).join();
    Pump();
  }
  // Runs a task here as the thread would, stopped when it was cancelled, unless it is to run
  // late, as a task that did not see the stop in time does.
  void RunTask(std::uint64_t ticket, bool late = false) {
    std::atomic<bool> stop{!late && ticket <= cancelled};
    TaskOf(ticket)(OwnSearcher(), stop);
  }
  // Runs the task of `ticket` on a thread of its own, late, pumping meanwhile, until `enough`
  // holds or it ends (30 s at the most); then stops it.
  template <typename Enough>
  void Run(std::uint64_t ticket, Enough enough) {
    ASSERT_TRUE(IsTask(ticket)) << "ticket " << ticket << " is no task";
    std::atomic<bool> stop{false}, ended{false};
    // A copy: the test's thread may ask for more while this one runs.
    const Task task = TaskOf(ticket);
    ai::Searcher& searcher = OwnSearcher();
    std::thread thread([&] {
      task(searcher, stop);
      ended = true;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ended && !enough() && std::chrono::steady_clock::now() < until) Pump();
    stop = true;
    thread.join();
    Pump();
  }
  void RunToEnd(std::uint64_t ticket) {
    Run(ticket, [] { return false; });
  }

  bool IsTask(std::uint64_t ticket) const {
    const auto r = requests.find(ticket);
    return r != requests.end() && r->second.task;
  }
  std::uint64_t LatestTask() const { return Latest(true); }
  std::uint64_t LatestSearch() const { return Latest(false); }

  struct Request {
    ai::Position position;
    ai::Limits limits;
    Task task;  // set for a task, empty for a search
  };
  std::map<std::uint64_t, Request> requests;
  std::uint64_t issued = 0;
  std::uint64_t cancelled = 0;  // tickets up to this one were cancelled
  int cancels = 0;

 private:
  void Pump() {
    if (pump_) pump_();
  }
  Task TaskOf(std::uint64_t ticket) const { return requests.at(ticket).task; }
  // Made at the first task: a task of the windows searches for real.
  ai::Searcher& OwnSearcher() {
    if (!searcher_) searcher_ = std::make_unique<ai::Searcher>(16);
    return *searcher_;
  }
  std::uint64_t Latest(bool task) const {
    for (auto r = requests.rbegin(); r != requests.rend(); ++r)
      if (static_cast<bool>(r->second.task) == task) return r->first;
    return 0;
  }

  Done done_;
  std::function<void()> pump_;
  std::unique_ptr<ai::Searcher> searcher_;
};

}  // namespace vtl::test
