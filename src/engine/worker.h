// Thinking off the caller's thread: one thread, made at the first request and kept, that searches
// one position at a time and hands each answer to a callback with the ticket of its request;
// a caller that must answer in turn waits for it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "search/search.h"

namespace vtl::ai {

// What a caller needs of a thinker; a test can put one in that answers on command.
class ThinkingWorker {
 public:
  // Called on the thinking thread; the caller drops tickets it no longer waits for.
  using Done = std::function<void(std::uint64_t ticket, const Result& result)>;
  // Other work on the thinking thread (move values, a review): it reports through callbacks of
  // its own and must end soon after `stop` rises.
  using Task = std::function<void(Searcher& searcher, const std::atomic<bool>& stop)>;
  virtual ~ThinkingWorker() = default;
  // Stops any search under way and asks for this one; tickets increase from 1.
  virtual std::uint64_t Start(const Position& position, const Limits& limits) = 0;
  // Like Start, under the same tickets and cancel; Done is not called for it.
  virtual std::uint64_t StartTask(Task task) = 0;
  // Stops every search asked for so far; returns at once, without waiting for the thread.
  virtual void Cancel() = 0;
  // Returns once no request is waiting or under way: every answer and report of the requests
  // made so far has been handed over. After Cancel it is the stop that a caller waits for; never
  // from the thinking thread. A worker without a thread of its own has nothing to wait for.
  virtual void Wait() {}
};

class Worker final : public ThinkingWorker {
 public:
  // The searcher's table is made on the thread at the first search, not here: it is large.
  explicit Worker(Done done, std::size_t tableMegabytes = 64);
  // Stops the search under way; its answer may still be handed over before the thread ends.
  ~Worker() override;
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // A request replaced by another before its search began gets no answer; a cancelled one that
  // has not begun is answered at once, from a search stopped before it starts.
  std::uint64_t Start(const Position& position, const Limits& limits) override;
  std::uint64_t StartTask(Task task) override;
  void Cancel() override;
  void Wait() override;

 private:
  struct Job {
    std::uint64_t ticket = 0;
    Position position;
    Limits limits;
    Task task;  // when set, run instead of the search
  };
  std::uint64_t Queue(Job job);
  void Run();

  const Done done_;
  const std::size_t tableMegabytes_;
  std::unique_ptr<Searcher> searcher_;  // the thread's own
  std::atomic<bool> stop_{false};       // the limit of the search under way

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;  // the thread finished a request and has no other
  std::optional<Job> job_;        // waiting for the thread
  bool working_ = false;          // the thread is on a request
  std::uint64_t issued_ = 0;      // the latest ticket
  std::uint64_t cancelled_ = 0;   // tickets up to this one are stopped
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace vtl::ai
