// The session's clock as a test drives it: posted calls wait in a queue until the test lets
// time pass, a millisecond at a time, and the clock reads only what the test let pass.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "session/session.h"

namespace vtl::test {

class TestClock : public SessionClock {
 public:
  void Post(int ms, std::function<void()> call) override {
    calls.push_back({now + ms, std::move(call)});
  }
  std::int64_t Now() override { return now; }

  // Runs every call that is due, in the order posted, and those they post.
  void Run() {
    for (;;) {
      auto due = std::find_if(calls.begin(), calls.end(), [&](auto& c) { return c.due <= now; });
      if (due == calls.end()) return;
      auto call = std::move(due->call);
      calls.erase(due);
      call();
    }
  }
  // Lets `ms` milliseconds pass, each running what falls due in it.
  void Advance(int ms) {
    for (int i = 0; i < ms; ++i) {
      ++now;
      Run();
    }
  }

  struct Call {
    std::int64_t due;
    std::function<void()> call;
  };
  std::deque<Call> calls;
  std::int64_t now = 1000;
};

}  // namespace vtl::test
