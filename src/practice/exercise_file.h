// The exercises file: a header line, then one line per exercise (README, "The exercises
// file"). It sits in the user's data folder beside the kept game, so the same care applies: a
// symbolic link there is never followed, a file too large or of another kind is refused and
// left as it is, and a damaged line is never lost. Plain C++ with no Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "practice/exercise.h"

namespace vtl::practice {

inline constexpr std::string_view kFileMagic = "vantoli-exercises";
inline constexpr int kFileVersion = 1;
// A line takes about 250 bytes: room for tens of thousands of exercises.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// What keeps a file from being read or written; what() says which file and why, in English.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A line of the file that could not be read, kept as it was.
struct DamagedLine {
  int number = 0;  // in the file, from 1 (the header)
  std::string text;
  std::string why;
};

struct ExerciseSet {
  std::vector<Exercise> exercises;  // in the file's order, new ones last
  std::vector<DamagedLine> damaged;

  // The same position with the same side to move is one exercise: an exercise found already
  // takes the new one's move, values and source and keeps its own schedule. True when new.
  bool Add(Exercise exercise);
  std::size_t DueCount(std::int64_t today) const;
};

// One exercise's line, without its line end.
std::string FormatLine(const Exercise& exercise);
// Nothing for a line that is not an exercise, `why` then saying what is wrong.
std::optional<Exercise> ParseLine(std::string_view line, std::string* why = nullptr);

// The whole file's text: the header, then each exercise's line.
std::string FormatFile(const ExerciseSet& set);
// Damaged lines are kept aside in the set; a text that does not begin with the header (or
// names another version) throws FileError with `name` in the message. The empty text is an
// empty set.
ExerciseSet ParseFile(std::string_view text, const std::string& name);

// Nothing there is an empty set. Throws FileError for a link, anything but a plain file, a
// file over kMaxFileBytes, one that cannot be read or is not an exercises file.
ExerciseSet ReadFile(const std::string& path);
// Writes the set through a new file in the same folder that then replaces the old one, making
// the folder when needed. Damaged lines are first appended to "PATH.damaged" (never through a
// link) and then dropped from the set. Throws FileError, with the old file left as it was,
// when a link or anything but a plain file is in the way, or a file cannot be written; gives
// the messages of what was kept aside.
std::vector<std::string> WriteFile(const std::string& path, ExerciseSet& set);

// $XDG_DATA_HOME/vantoli/exercises.txt, or ~/.local/share/vantoli/exercises.txt when that
// is not set or not absolute: the folder where the game keeps the unfinished game. Empty
// when neither is known.
std::string DefaultFilePath();

}  // namespace vtl::practice
