// An exercise made of a player's own mistake: the position, the move that was played there,
// every legal move's value, where it came from and when it is next due. Judging an answer and
// the spaced repetition live here too. Plain C++ with no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/rules.h"

namespace vtl::practice {

// A placement that loses this many discs against the best move is a mistake.
inline constexpr int kMistakeDiscs = 4;
// An answer within this many discs of the best value is right (if it beats the move played).
inline constexpr int kRightWithin = 1;

// Where a move's value comes from.
enum class Origin {
  kExact,      // solved
  kBook,       // the opening book's
  kEstimated,  // a search of fixed depth
};

struct Value {
  int move = ai::kPass;
  int value = 0;  // the final disc difference for the side to move
  Origin origin = Origin::kEstimated;
  friend bool operator==(const Value&, const Value&) = default;
};

// The game the mistake was made in, as its record names it; any text may be empty.
struct Source {
  std::string date;
  std::string black;
  std::string white;
  int number = 0;  // the placement's number in the game, from 1
  friend bool operator==(const Source&, const Source&) = default;
};

// Boxes 0 to kBoxes - 1: a right answer moves an exercise one box on, a wrong one back to 0;
// the box reached says how many days until it is due again.
inline constexpr int kBoxes = 6;
inline constexpr int kBoxDays[kBoxes] = {1, 1, 3, 7, 21, 60};

struct Schedule {
  int box = 0;
  std::int64_t due = 0;  // days since 1970-01-01 UTC
  int right = 0;
  int wrong = 0;
  friend bool operator==(const Schedule&, const Schedule&) = default;
};

struct Exercise {
  ai::Position position;  // for the side to move, which has a placement
  bool black = true;      // the side to move
  int played = ai::kPass;
  std::vector<Value> values;  // every legal move once, best first, ties by square
  Source source;
  Schedule schedule;

  // Nothing for a move that is not legal here.
  std::optional<Value> ValueOf(int move) const;
  int Best() const { return values.empty() ? 0 : values.front().value; }
  // Every value solved.
  bool Exact() const;
  friend bool operator==(const Exercise&, const Exercise&) = default;
};

// Sorts values best first, ties by square.
void SortValues(std::vector<Value>& values);

struct Verdict {
  bool right = false;
  int move = ai::kPass;
  int value = 0;  // the answer's
  int best = 0;
  int played = 0;         // the value of the move that was played in the game
  bool exact = false;     // the answer's value and the best one are both solved
  std::vector<int> line;  // from the position after the answer, passes as ai::kPass
};

// Right: within kRightWithin discs of the best value and better than the move played. Nothing
// for a move that is not legal in the exercise's position.
std::optional<Verdict> Judge(const Exercise& exercise, int move, std::vector<int> line = {});

// Records an answer on `today` (days since 1970-01-01 UTC).
void Answer(Schedule& schedule, bool right, std::int64_t today);
inline bool Due(const Schedule& schedule, std::int64_t today) {
  return schedule.due <= today;
}
// The day it is now, in UTC.
std::int64_t Today();
// "YYYY-MM-DD" of a day counted from 1970-01-01.
std::string DateText(std::int64_t days);

}  // namespace vtl::practice
