/*
 * Runs requests one at a time from a single waiting slot: queueing overwrites the slot and raises
 * the stop flag, and the thread empties it and runs a search or a task. The mutex guards the slot,
 * tickets and states, while the stop flag is atomic because a search reads it without the lock.
 */
#include "engine/worker.h"

#include <utility>

namespace vtl::ai {

Worker::Worker(Done done, std::size_t tableMegabytes)
    : done_(std::move(done)), tableMegabytes_(tableMegabytes) {}

Worker::~Worker() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

std::uint64_t Worker::Start(const Position& position, const Limits& limits) {
  return Queue(Job{0, position, limits, {}});
}

std::uint64_t Worker::StartTask(Task task) {
  return Queue(Job{0, {}, {}, std::move(task)});
}

std::uint64_t Worker::Queue(Job job) {
  std::uint64_t ticket;
  {
    const std::lock_guard lock(mutex_);
    ticket = ++issued_;
    job.ticket = ticket;
    job_ = std::move(job);
    stop_ = true;  // the search under way makes room
    if (!thread_.joinable()) thread_ = std::thread(&Worker::Run, this);
  }
  wake_.notify_one();
  return ticket;
}

void Worker::Cancel() {
  const std::lock_guard lock(mutex_);
  // With three tickets issued this becomes 3: tickets 1 to 3 start stopped, while ticket 4 runs
  // normally.
  cancelled_ = issued_;
  stop_ = true;
}

void Worker::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !working_ && !job_.has_value(); });
}

void Worker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      working_ = false;
      // Waiters are woken only when the slot is empty, so Wait does not return between two
      // requests.
      if (!job_) idle_.notify_all();
      wake_.wait(lock, [this] { return quit_ || job_.has_value(); });
      if (quit_) return;
      job = std::move(*job_);
      job_.reset();
      working_ = true;
      // Set under the lock, so that a cancel between the request and here is not lost.
      stop_ = job.ticket <= cancelled_;
    }
    if (!searcher_) searcher_ = std::make_unique<Searcher>(tableMegabytes_);
    if (job.task) {
      job.task(*searcher_, stop_);
      continue;
    }
    job.limits.stop = &stop_;
    done_(job.ticket, searcher_->Search(job.position, job.limits));
  }
}

}  // namespace vtl::ai
