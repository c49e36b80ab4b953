// The engine session: a stop waits for the worker and nothing of the stopped work follows, the
// worker is used again after it, a level's limits with a front-end's options, and the draws of
// the book. Built alone under ThreadSanitizer too.
#include "engine/engine_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "search/search.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

using namespace std::chrono_literals;

// Guards against a hang only; no test measures how fast an answer comes.
constexpr auto kSessionHang = 30s;

ai::EngineSession Small() {
  return ai::EngineSession({.tableMegabytes = 1});
}

// A task that solves the opening, which only a stop ends, and says when it began and ended.
struct EndlessTask {
  std::mutex mutex;
  std::condition_variable began;
  bool running = false;
  std::atomic<bool> ended{false};
  std::atomic<bool> stoppedAtStart{false};

  ai::ThinkingWorker::Task Task() {
    return [this](ai::Searcher& searcher, const std::atomic<bool>& stop) {
      stoppedAtStart = stop.load();
      {
        const std::lock_guard lock(mutex);
        running = true;
      }
      began.notify_all();
      ai::Limits limits;
      limits.stop = &stop;
      limits.threads = 1;
      searcher.Solve(ai::OpeningPosition(), limits);
      ended = true;
    };
  }
  bool WaitUntilRunning() {
    std::unique_lock lock(mutex);
    return began.wait_for(lock, kSessionHang, [this] { return running; });
  }
};

// Stop returns only once the work under way has ended, and a request still waiting behind it
// is either dropped or run already stopped: nothing of either runs after Stop.
TEST(EngineSession, StopWaitsForTheWorkUnderWayAndWhatWaitsBehindIt) {
  ai::EngineSession engine = Small();
  EndlessTask first, second;
  engine.Run(first.Task());
  ASSERT_TRUE(first.WaitUntilRunning());
  engine.Run(second.Task());  // replaces nothing: the first is under way
  engine.Stop();
  EXPECT_TRUE(first.ended) << "Stop returned while the search still ran";
  const bool secondRan = [&] {
    const std::lock_guard lock(second.mutex);
    return second.running;
  }();
  if (secondRan) {
    EXPECT_TRUE(second.stoppedAtStart) << "a request made before Stop ran unstopped";
    EXPECT_TRUE(second.ended);
  }
}

// The reports of a search go to the reporter until the stop, never after Stop returns, and
// the worker searches again to the end after it.
TEST(EngineSession, NoReportFollowsAStopAndTheWorkerGoesOn) {
  struct Counting final : ai::SearchObserver {
    std::atomic<int> iterations{0};
    std::atomic<bool> afterStop{false};
    std::atomic<int> late{0};
    void Iteration(const ai::SearchReport&) override {
      ++iterations;
      if (afterStop) ++late;
    }
  };
  ai::EngineSession engine = Small();
  Counting reporter;
  std::mutex mutex;
  std::condition_variable told;
  engine.Run([&](ai::Searcher& searcher, const std::atomic<bool>& stop) {
    // Tells the test at each iteration, so that the stop comes while reports flow.
    struct Telling final : ai::SearchObserver {
      ai::SearchObserver* inner;
      std::condition_variable* cv;
      void Iteration(const ai::SearchReport& r) override {
        inner->Iteration(r);
        cv->notify_all();
      }
    } telling;
    ai::StoppableReporter gated(reporter, stop);
    telling.inner = &gated;
    telling.cv = &told;
    ai::Limits limits;
    limits.stop = &stop;
    limits.threads = 1;
    limits.observer = &telling;
    searcher.Search(ai::OpeningPosition(), limits);  // 60 plies: only the stop ends it
  });
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(told.wait_for(lock, kSessionHang, [&] { return reporter.iterations >= 2; }));
  }
  engine.Stop();
  reporter.afterStop = true;
  const int before = reporter.iterations;
  // The next search on the same worker runs to its end, told as it goes.
  ai::Limits limits;
  limits.depth = 4;
  limits.threads = 1;
  Counting next;
  const ai::Result r = engine.SearchNow(ai::OpeningPosition(), limits, &next);
  EXPECT_EQ(r.depth, 4);
  EXPECT_TRUE(ai::LegalMoves(ai::OpeningPosition()) >> r.move & 1);
  EXPECT_EQ(next.iterations, 4);
  EXPECT_EQ(reporter.iterations, before);
  EXPECT_EQ(reporter.late, 0);
}

// A front-end's options over a level: a depth lifts the clock but keeps the level's solve
// unless that is given too, and a time given with a depth holds.
TEST(EngineSession, LevelLimitsWithTheFrontEndsOptions) {
  const ai::Limits four = ai::LevelLimits(4), five = ai::LevelLimits(5);
  struct Case {
    const char* name;
    ai::Strength strength;
    int depth;
    double seconds;
    int exactEmpties;
    int bookMargin;
  };
  const Case cases[] = {
      {"the level alone",
       {.level = 4},
       four.depth,
       four.seconds,
       four.exactEmpties,
       ai::kLevel4BookMargin},
      {"a depth", {.level = 5, .depth = 7}, 7, 0, five.exactEmpties, ai::kLevel5BookMargin},
      {"a depth and its solve",
       {.level = 5, .depth = 7, .exactEmpties = 12},
       7,
       0,
       12,
       ai::kLevel5BookMargin},
      {"a depth and a time",
       {.level = 4, .depth = 9, .seconds = 2.5},
       9,
       2.5,
       four.exactEmpties,
       ai::kLevel4BookMargin},
      {"a time and a margin",
       {.level = 5, .seconds = 0.5, .bookMargin = 0},
       five.depth,
       0.5,
       five.exactEmpties,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ai::Limits limits = ai::LevelLimits(c.strength);
    EXPECT_EQ(limits.depth, c.depth);
    EXPECT_EQ(limits.seconds, c.seconds);
    EXPECT_EQ(limits.exactEmpties, c.exactEmpties);
    EXPECT_EQ(limits.bookMargin, c.bookMargin);
    EXPECT_EQ(limits.nodes, 0u);
  }
  EXPECT_EQ(ai::LevelLimits(ai::Strength{.threads = 1000}).threads, ai::kMaxThreads);
  EXPECT_EQ(ai::LevelLimits(ai::Strength{.threads = 2}).threads, 2);
}

// Without a seed every draw starts from the clock, as the game's players draw; a seed gives a
// sequence of its own, the same for the same seed.
TEST(EngineSession, BookDrawsFromTheClockOrFromASeed) {
  ai::EngineSession clocked({.clock = [] { return 777u; }});
  const std::uint32_t first = clocked.BookDraw();
  EXPECT_EQ(clocked.BookDraw(), first);
  Random shared([] { return 777u; });
  ai::EngineSession sharing({.random = &shared});
  shared.RandomBelow(10);  // a draw of the game's own between the book's changes nothing
  EXPECT_EQ(sharing.BookDraw(), first);

  ai::EngineSession seeded({.seed = 3}), again({.seed = 3});
  std::uint32_t draws[3];
  for (std::uint32_t& d : draws) d = seeded.BookDraw();
  EXPECT_FALSE(draws[0] == draws[1] && draws[1] == draws[2]) << "a seed gives a sequence";
  for (const std::uint32_t d : draws) EXPECT_EQ(again.BookDraw(), d);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
