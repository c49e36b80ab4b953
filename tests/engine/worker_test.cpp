// The thinking thread: answers carry their request's ticket, a cancel stops a search without
// waiting for it, and the thread is reused and ended once. Built alone under ThreadSanitizer too.
#include "engine/worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "search/search.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using namespace std::chrono_literals;

// Guards against a hang only; no test measures how fast an answer comes.
constexpr auto kHang = 30s;
constexpr std::size_t kTableMegabytes = 1;

bool Legal(const ai::Position& p, int move) {
  if (move == ai::kPass) return ai::LegalMoves(p) == 0;
  return move >= 0 && move < 64 && (ai::LegalMoves(p) >> move & 1);
}

// Black to move at the opening, and White to move after c4: no move is legal in both, so an
// answer shows which position was searched.
const ai::Position kBlackFirst = ai::OpeningPosition();
const ai::Position kWhiteReply = ai::Play(ai::OpeningPosition(), 26);

ai::Limits Depth(int depth) {
  ai::Limits limits;
  limits.depth = depth;
  return limits;
}

// The answers as they come from the thread.
class Answers {
 public:
  ai::ThinkingWorker::Done Callback() {
    return [this](std::uint64_t ticket, const ai::Result& result) {
      {
        const std::lock_guard lock(mutex_);
        got_.emplace_back(ticket, result);
      }
      changed_.notify_all();
    };
  }
  // The answer to `ticket`, or nothing when it has not come within kHang.
  std::optional<ai::Result> WaitFor(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    std::optional<ai::Result> found;
    changed_.wait_for(lock, kHang, [&] {
      for (const auto& [t, r] : got_)
        if (t == ticket) found = r;
      return found.has_value();
    });
    return found;
  }
  std::vector<std::pair<std::uint64_t, ai::Result>> Got() {
    const std::lock_guard lock(mutex_);
    return got_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<std::uint64_t, ai::Result>> got_;
};

TEST(Worker, EachAnswerCarriesTheTicketOfItsRequest) {
  ASSERT_EQ(ai::LegalMoves(kBlackFirst) & ai::LegalMoves(kWhiteReply), 0u);
  Answers answers;
  ai::Worker worker(answers.Callback(), kTableMegabytes);
  std::uint64_t last = 0;
  for (const ai::Position& p : {kBlackFirst, kWhiteReply, kBlackFirst, kWhiteReply}) {
    const std::uint64_t ticket = worker.Start(p, Depth(4));
    EXPECT_GT(ticket, last);
    last = ticket;
    const auto result = answers.WaitFor(ticket);
    ASSERT_TRUE(result) << "ticket " << ticket;
    EXPECT_TRUE(Legal(p, result->move)) << "ticket " << ticket << " move " << result->move;
  }
  EXPECT_EQ(answers.Got().size(), 4u) << "one answer per request";
}

// The search has no limit of its own: only the cancel can end it.
TEST(Worker, ACancelEndsASearchWithoutLimits) {
  for (const auto delay : {0ms, 20ms, 200ms}) {
    SCOPED_TRACE(delay.count());
    Answers answers;
    ai::Worker worker(answers.Callback(), kTableMegabytes);
    const std::uint64_t ticket = worker.Start(kBlackFirst, ai::Limits{});
    std::this_thread::sleep_for(delay);  // before, while or well after the search begins
    worker.Cancel();
    const auto result = answers.WaitFor(ticket);
    ASSERT_TRUE(result) << "the cancelled search still answers";
    EXPECT_TRUE(Legal(kBlackFirst, result->move));
  }
}

// The thread is held inside the first answer: a cancel or a request that waited for it would
// never return, and the test would hang instead of going on.
TEST(Worker, CancelAndStartNeverWaitForTheThread) {
  std::mutex mutex;
  std::condition_variable cv;
  bool inside = false, release = false;
  Answers answers;
  auto record = answers.Callback();
  ai::Worker worker(
      [&](std::uint64_t ticket, const ai::Result& result) {
        if (ticket == 1) {
          std::unique_lock lock(mutex);
          inside = true;
          cv.notify_all();
          cv.wait(lock, [&] { return release; });
        }
        record(ticket, result);
      },
      kTableMegabytes);
  ASSERT_EQ(worker.Start(kBlackFirst, Depth(2)), 1u);
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(cv.wait_for(lock, kHang, [&] { return inside; }));
  }
  worker.Cancel();
  const std::uint64_t second = worker.Start(kWhiteReply, Depth(3));
  worker.Cancel();
  const std::uint64_t third = worker.Start(kWhiteReply, Depth(3));
  {
    const std::lock_guard lock(mutex);
    release = true;
  }
  cv.notify_all();
  const auto result = answers.WaitFor(third);
  ASSERT_TRUE(result);
  EXPECT_TRUE(Legal(kWhiteReply, result->move));
  for (const auto& [ticket, r] : answers.Got())
    EXPECT_NE(ticket, second) << "replaced before its search began";
}

TEST(Worker, ManyRequestsAndCancelsInARow) {
  Answers answers;
  ai::Worker worker(answers.Callback(), kTableMegabytes);
  std::vector<ai::Position> asked(1);  // by ticket; ticket 0 is never given
  for (int i = 0; i < 300; ++i) {
    const ai::Position& p = i % 2 ? kWhiteReply : kBlackFirst;
    ASSERT_EQ(worker.Start(p, ai::Limits{}), asked.size());
    asked.push_back(p);
    if (i % 3 == 0) worker.Cancel();
    if (i % 50 == 0) std::this_thread::sleep_for(1ms);  // lets some searches begin
  }
  const std::uint64_t last = worker.Start(kBlackFirst, Depth(3));
  asked.push_back(kBlackFirst);
  ASSERT_TRUE(answers.WaitFor(last));
  std::uint64_t previous = 0;
  for (const auto& [ticket, result] : answers.Got()) {
    ASSERT_LT(ticket, asked.size());
    EXPECT_GT(ticket, previous) << "answered once, in the order asked";
    previous = ticket;
    EXPECT_TRUE(Legal(asked[ticket], result.move)) << "ticket " << ticket;
  }
}

// A task shares the thread, its searcher and its tickets with the searches, and a cancel ends it.
TEST(Worker, ATaskRunsOnTheThreadAndStopsOnCancel) {
  std::mutex mutex;
  std::condition_variable cv;
  std::optional<int> found;  // a move searched with the thread's searcher
  bool running = false, ended = false;
  Answers answers;
  ai::Worker worker(answers.Callback(), kTableMegabytes);  // ends before what the task uses
  const std::uint64_t first = worker.Start(kBlackFirst, Depth(2));
  const std::uint64_t task = worker.StartTask([&](ai::Searcher& s, const std::atomic<bool>& stop) {
    ai::Limits limits;
    limits.stop = &stop;
    const int move = s.Search(kBlackFirst, Depth(1)).move;
    {
      const std::lock_guard lock(mutex);
      found = move;
      running = true;
    }
    cv.notify_all();
    s.Solve(kBlackFirst, limits);  // the whole game: only the cancel ends it
    {
      const std::lock_guard lock(mutex);
      ended = true;
    }
    cv.notify_all();
  });
  EXPECT_GT(task, first);
  std::unique_lock lock(mutex);
  ASSERT_TRUE(cv.wait_for(lock, kHang, [&] { return running; }));
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(Legal(kBlackFirst, *found));
  EXPECT_FALSE(ended);
  worker.Cancel();
  EXPECT_TRUE(cv.wait_for(lock, kHang, [&] { return ended; }));
  for (const auto& [ticket, r] : answers.Got()) EXPECT_NE(ticket, task) << "no answer for a task";
}

TEST(Worker, DestroyedWhileSearchingOrNeverUsed) {
  {
    ai::Worker unused([](std::uint64_t, const ai::Result&) {});
  }
  Answers answers;
  {
    ai::Worker worker(answers.Callback(), kTableMegabytes);
    worker.Start(kBlackFirst, ai::Limits{});
    std::this_thread::sleep_for(20ms);
  }  // a search without limits: only the destructor's stop ends it
  EXPECT_LE(answers.Got().size(), 1u);
  {
    ai::Worker worker(answers.Callback(), kTableMegabytes);
    worker.Start(kBlackFirst, ai::Limits{});
  }  // at once: the search may not have begun
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
