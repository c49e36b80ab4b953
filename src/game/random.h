// The computer player's generator. Every draw is preceded by a reseed from the clock,
// so a draw depends only on the millisecond of the day and on n.
#pragma once

#include <cstdint>
#include <functional>

namespace vtl {

class Random {
 public:
  // Milliseconds since midnight UTC, 0 .. 86 399 999.
  using Clock = std::function<std::uint32_t()>;

  static std::uint32_t SystemMillisecondOfDay();

  explicit Random(Clock clock = SystemMillisecondOfDay) : clock_(std::move(clock)) {}

  void Reseed() { state_ = clock_(); }
  // Uniform in 0 .. n-1; 0 for n <= 0. Always advances the state.
  std::int32_t RandomBelow(std::int32_t n);

  std::uint64_t State() const { return state_; }
  void SetState(std::uint64_t state) { state_ = state; }

 private:
  Clock clock_;
  std::uint64_t state_ = 0;
};

}  // namespace vtl
