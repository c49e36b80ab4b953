#include "game/random.h"

#include <chrono>

namespace vtl {

std::uint32_t Random::SystemMillisecondOfDay() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;
  return static_cast<std::uint32_t>(((ms % kDay) + kDay) % kDay);
}

std::int32_t Random::RandomBelow(std::int32_t n) {
  // splitmix64: a full-period step with a strong output mix, so neighbouring
  // milliseconds still give unrelated draws.
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  if (n <= 0) return 0;
  // Multiply-shift maps the top 32 bits onto 0 .. n-1.
  return static_cast<std::int32_t>(((z >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

}  // namespace vtl
