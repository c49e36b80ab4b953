/*
 * Judges an answer against an exercise's stored move values and works out when the exercise is due
 * again. Judge leaves the exercise unchanged; the result reaches the schedule through a separate
 * call to Answer. Judge takes the first value as the best one, so the values must be in the order
 * SortValues gives.
 */
#include "practice/exercise.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vtl::practice {

std::optional<Value> Exercise::ValueOf(int move) const {
  for (const Value& v : values)
    if (v.move == move) return v;
  return std::nullopt;
}

bool Exercise::Exact() const {
  return std::all_of(values.begin(), values.end(),
                     [](const Value& v) { return v.origin == Origin::kExact; });
}

void SortValues(std::vector<Value>& values) {
  std::sort(values.begin(), values.end(), [](const Value& a, const Value& b) {
    return a.value != b.value ? a.value > b.value : a.move < b.move;
  });
}

std::optional<Verdict> Judge(const Exercise& exercise, int move, std::vector<int> line) {
  const std::optional<Value> answer = exercise.ValueOf(move);
  const std::optional<Value> played = exercise.ValueOf(exercise.played);
  if (!answer || exercise.values.empty()) return std::nullopt;
  Verdict v;
  v.move = move;
  v.value = answer->value;
  v.best = exercise.Best();
  // A played move without a value counts as the best, so no answer can then beat it.
  v.played = played ? played->value : v.best;
  // With best 6 and played 2, an answer worth 5 is right; with played 5 it is not, and only 6 is.
  v.right = v.value >= v.best - kRightWithin && v.value > v.played;
  v.exact = answer->origin == Origin::kExact && exercise.values.front().origin == Origin::kExact;
  v.line = std::move(line);
  return v;
}

void Answer(Schedule& schedule, bool right, std::int64_t today) {
  if (right) {
    // From box 2 a right answer leads to box 3, due in 7 days; in box 5 it stays there, due in 60.
    schedule.box = std::clamp(schedule.box + 1, 0, kBoxes - 1);
    ++schedule.right;
  } else {
    schedule.box = 0;
    ++schedule.wrong;
  }
  schedule.due = today + kBoxDays[schedule.box];
}

std::int64_t Today() {
  using namespace std::chrono;
  return floor<days>(system_clock::now()).time_since_epoch().count();
}

std::string DateText(std::int64_t days) {
  using namespace std::chrono;
  const year_month_day date{sys_days{std::chrono::days{days}}};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace vtl::practice
