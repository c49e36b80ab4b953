/*
 * Reads and writes a set of exercises as text: a header line, then one line of tab-separated
 * fields for each exercise. ReadFile checks the path and size and passes the bytes to ParseFile,
 * which gives each line that is not blank to ParseLine; a line that fails goes into the set's
 * damaged list and the rest still load. WriteFile first appends the damaged lines to a side file,
 * then writes a temporary file and renames it over the target. FormatLine and ParseLine must agree
 * on the fields and their order.
 */
#include "practice/exercise_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "record/fd.h"
#include "record/ggf.h"
#include "rules/notation.h"

namespace vtl::practice {

namespace {

// In order: board, move played, values, date, black, white, move number, box, due day, right count
// and wrong count.
constexpr int kFields = 11;

// ParseValues turns these marks back into origins, so the two must change together.
char OriginMark(Origin origin) {
  return origin == Origin::kExact ? 'x' : origin == Origin::kBook ? 'b' : 'e';
}

// A free text on one field of one line: tabs, line ends and other control bytes become blanks.
std::string FieldText(std::string_view text) {
  // A tab left in a name would shift the later fields, and a line end would split the exercise in
  // two. Bytes from 0x80 up, as in UTF-8 text, pass unchanged.
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return out;
}

// Gives one part more than there are separators, empty parts included: "a,,b" split at commas
// gives "a", "" and "b", and an empty text gives one empty part. The parts are views into the
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

// A decimal integer from low to high, a sign allowed only where signed.
template <typename T>
bool Integer(std::string_view text, T low, T high, T& value, bool signedText = false) {
  // from_chars accepts a minus but no plus, and FormatLine writes a plus before positive values.
  if (signedText && !text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || (!signedText && text[0] == '-')) return false;
  T v{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "12a" fails. The caller's value is set only on success.
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  value = v;
  return true;
}

// Returns false so that a check can give its reason and leave in one statement; with a null `why`
// the reason is dropped.
bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

bool ParseValues(std::string_view text, const ai::Position& p, std::vector<Value>& values,
                 std::string* why) {
  // One bit for each square already given a value. It must end up equal to the legal moves, so
  // that each legal move has one value and no other move has any.
  std::uint64_t seen = 0;
  for (std::string_view token : Split(text, ' ')) {
    const std::size_t colon = token.find(':');
    const std::optional<int> move =
        colon == std::string_view::npos ? std::nullopt : ai::ParseSquare(token.substr(0, colon));
    // At least a digit and the mark must follow the colon: "d3:+4x" has its colon at 2 and is 6
    // long, where 5 is the least.
    if (!move || *move == ai::kPass || token.size() < colon + 3)
      return Fail(why, "the value '" + std::string(token) + "' is not MOVE:VALUE and a mark");
    const std::uint64_t bit = std::uint64_t{1} << *move;
    if (!(ai::LegalMoves(p) & bit) || (seen & bit))
      return Fail(why, "the value of " + ai::SquareName(*move) +
                           ((seen & bit) ? " comes twice" : ", which is not legal there"));
    seen |= bit;
    Value v;
    v.move = *move;
    const char mark = token.back();
    if (mark != 'x' && mark != 'b' && mark != 'e')
      return Fail(why, "the value '" + std::string(token) + "' is marked neither x, b nor e");
    v.origin = mark == 'x' ? Origin::kExact : mark == 'b' ? Origin::kBook : Origin::kEstimated;
    // The number lies between the colon and the mark: for "d3:+4x" it is the 6 - 2 - 2 = 2
    // characters "+4".
    if (!Integer(token.substr(colon + 1, token.size() - colon - 2), -64, 64, v.value, true))
      return Fail(why, "the value '" + std::string(token) + "' is not a disc difference");
    values.push_back(v);
  }
  if (seen != ai::LegalMoves(p)) return Fail(why, "a legal move has no value");
  // The order in the file does not matter, but Best() and Judge read the first value as the best.
  SortValues(values);
  return true;
}

bool WriteAll(int fd, std::string_view text) {
  for (std::size_t done = 0; done < text.size();) {
    // A write may take only part of the text or be interrupted by a signal, so the loop goes on
    // from what was already written.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Appends the damaged lines to the side file, never through a link.
void KeepAside(const std::string& aside, const std::vector<DamagedLine>& damaged) {
  // O_APPEND keeps the lines saved by earlier writes, and O_NONBLOCK keeps a FIFO at this path
  // from holding up the open. The type is then checked on the open descriptor, so it is that of
  // the very file to be written.
  Fd fd(::open(aside.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
               0600));
  struct stat status {};
  if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw FileError("cannot keep the damaged lines in " + aside +
                    (KindOfPath(aside) == PathKind::kLink ? ", a symbolic link" : "") +
                    "; the exercises were not written");
  std::string text;
  for (const DamagedLine& d : damaged) text.append(d.text).append("\n");
  bool written = WriteAll(fd.get(), text);
  // The call stands before the `&&` so that it runs even after a failed write.
  written = ::fsync(fd.get()) == 0 && written;
  if (!fd.Close() || !written)
    throw FileError("cannot write " + aside + "; the exercises were not written");
}

}  // namespace

// An exercise with the same position and side to move is replaced but its schedule is kept, so
// making the same mistake again does not lose the progress. Returns true for a new exercise and
// false for a replaced one.
bool ExerciseSet::Add(Exercise exercise) {
  for (Exercise& e : exercises)
    if (e.position == exercise.position && e.black == exercise.black) {
      exercise.schedule = e.schedule;
      e = std::move(exercise);
      return false;
    }
  exercises.push_back(std::move(exercise));
  return true;
}

std::size_t ExerciseSet::DueCount(std::int64_t today) const {
  return static_cast<std::size_t>(
      std::count_if(exercises.begin(), exercises.end(),
                    [today](const Exercise& e) { return Due(e.schedule, today); }));
}

std::string FormatLine(const Exercise& e) {
  std::string values;
  for (const Value& v : e.values) {
    if (!values.empty()) values += ' ';
    // A solved 4 is written as "+4x", zero as "0x" and -2 as "-2x".
    values += ai::SquareName(v.move) + ':' + (v.value > 0 ? "+" : "") + std::to_string(v.value) +
              OriginMark(v.origin);
  }
  const Schedule& s = e.schedule;
  std::string line = ggf::FormatBoardString({e.position, e.black});
  // Only the three source texts are free text, so only they go through FieldText.
  for (const std::string& field :
       {ai::SquareName(e.played), values, FieldText(e.source.date), FieldText(e.source.black),
        FieldText(e.source.white), std::to_string(e.source.number), std::to_string(s.box),
        std::to_string(s.due), std::to_string(s.right), std::to_string(s.wrong)})
    line.append("\t").append(field);
  return line;
}

std::optional<Exercise> ParseLine(std::string_view line, std::string* why) {
  const std::vector<std::string_view> f = Split(line, '\t');
  // Split keeps empty fields, so a game without a date or names still has the full count.
  if (f.size() != kFields) {
    Fail(why, std::to_string(f.size()) + " fields, not " + std::to_string(kFields));
    return std::nullopt;
  }
  Exercise e;
  std::string error;
  const std::optional<ggf::BoardString> board = ggf::ParseBoardString(f[0], &error);
  if (!board || f[0].find(';') != std::string_view::npos) {
    Fail(why, "the board: " + (board ? "a ';' in it" : error));
    return std::nullopt;
  }
  e.position = board->position;
  e.black = board->blackToMove;
  if (!ai::LegalMoves(e.position)) {
    Fail(why, "the side to move has no placement");
    return std::nullopt;
  }
  const std::optional<int> played = ai::ParseSquare(f[1]);
  // The shift brings the played square's bit down to the lowest place, where 1 tests it. A pass
  // has no such bit and is turned away first.
  if (!played || *played == ai::kPass || !(ai::LegalMoves(e.position) >> *played & 1)) {
    Fail(why, "the move played '" + std::string(f[1]) + "' is not legal there");
    return std::nullopt;
  }
  e.played = *played;
  if (!ParseValues(f[2], e.position, e.values, why)) return std::nullopt;
  e.source = {std::string(f[3]), std::string(f[4]), std::string(f[5]), 0};
  Schedule& s = e.schedule;
  constexpr std::int64_t kDays = 10'000'000;  // some 27,000 years either way
  // The box is used as an index into kBoxDays, hence its bound. The counts stop at a billion,
  // which leaves an int room for Answer to add to them. Only the due day may carry a sign.
  if (!Integer(f[6], 0, 1'000'000, e.source.number) || !Integer(f[7], 0, kBoxes - 1, s.box) ||
      !Integer(f[8], -kDays, kDays, s.due, true) || !Integer(f[9], 0, 1'000'000'000, s.right) ||
      !Integer(f[10], 0, 1'000'000'000, s.wrong)) {
    Fail(why, "the move number, box, due day or counts are not numbers in their range");
    return std::nullopt;
  }
  return e;
}

std::string FormatFile(const ExerciseSet& set) {
  std::string text = std::string(kFileMagic) + ' ' + std::to_string(kFileVersion) + '\n';
  // Damaged lines are not part of this text, which is why WriteFile saves them first.
  for (const Exercise& e : set.exercises) text.append(FormatLine(e)).append("\n");
  return text;
}

ExerciseSet ParseFile(std::string_view text, const std::string& name) {
  ExerciseSet set;
  // An empty file is a set without exercises, not a file with a wrong header.
  if (text.empty()) return set;
  const std::vector<std::string_view> lines = Split(text, '\n');
  std::string_view header = lines.front();
  if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
  // The first word is compared alone, to tell some other kind of file from an exercises file of
  // another version. Either way the exception keeps a caller from going on with an empty set.
  const std::string_view magic = header.substr(0, header.find(' '));
  if (magic != kFileMagic)
    throw FileError(name + " is not an exercises file (its first line is not '" +
                    std::string(kFileMagic) + " " + std::to_string(kFileVersion) +
                    "'); it was left as it is");
  if (header != std::string(kFileMagic) + ' ' + std::to_string(kFileVersion))
    throw FileError(name + " is an exercises file of another version ('" + std::string(header) +
                    "'); it was left as it is");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The text ends with a line end, so Split gives an empty last line, which is skipped here.
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string why;
    if (std::optional<Exercise> e = ParseLine(line, &why))
      set.Add(std::move(*e));
    else
      set.damaged.push_back({static_cast<int>(i + 1), std::string(lines[i]), why});
  }
  return set;
}

ExerciseSet ReadFile(const std::string& path) {
  switch (KindOfPath(path)) {
    case PathKind::kNone:
      // No file yet is no error: it reads as an empty set.
      return {};
    case PathKind::kLink:
      throw FileError(path + " is a symbolic link, which is never followed; it was not read");
    case PathKind::kOther:
      throw FileError(path + " is not a plain file; it was not read");
    case PathKind::kFile:
      break;
  }
  // O_NONBLOCK: a FIFO put in the file's place would otherwise wait for a writer.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat status {};
  // Checked again on the open descriptor, because the path may have changed since KindOfPath
  // looked at it.
  if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw FileError("cannot open " + path);
  if (static_cast<std::uint64_t>(status.st_size) > kMaxFileBytes)
    throw FileError(path + " is larger than " + std::to_string(kMaxFileBytes) +
                    " bytes, too large for an exercises file; it was left as it is");
  // The extra byte tells a file of exactly kMaxFileBytes from a longer one.
  std::string bytes(kMaxFileBytes + 1, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError("cannot read " + path);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > kMaxFileBytes)  // it grew since
    throw FileError(path + " is larger than " + std::to_string(kMaxFileBytes) +
                    " bytes, too large for an exercises file; it was left as it is");
  bytes.resize(done);
  return ParseFile(bytes, path);
}

std::vector<std::string> WriteFile(const std::string& path, ExerciseSet& set) {
  const PathKind kind = KindOfPath(path);
  if (kind == PathKind::kLink)
    throw FileError(path + " is a symbolic link, which is never followed; the exercises were " +
                    "not written");
  if (kind == PathKind::kOther) throw FileError(path + " is not a plain file; nothing was written");
  const std::filesystem::path p(path);
  std::error_code ignored;  // a folder that cannot be made fails below
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ignored);
  std::vector<std::string> report;
  // The new file leaves these lines out, so they must be in the side file before the old one is
  // replaced; if KeepAside throws, the old file still holds them. The list is cleared once they
  // are kept, so that the next write does not append them again.
  if (!set.damaged.empty()) {
    const std::string aside = path + ".damaged";
    KeepAside(aside, set.damaged);
    for (const DamagedLine& d : set.damaged)
      report.push_back("line " + std::to_string(d.number) + " of " + path + " could not be read (" +
                       d.why + ") and is kept in " + aside);
    set.damaged.clear();
  }
  // The temporary file lies in the target's own folder because rename cannot cross file systems.
  // For "exercises.txt" the pattern is ".exercises.txt.XXXXXX", and mkostemp puts the real name
  // into the string, where rename and unlink find it.
  std::string name = (p.parent_path() / ("." + p.filename().string() + ".XXXXXX")).string();
  Fd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) throw FileError("cannot create " + path);
  bool written = WriteAll(fd.get(), FormatFile(set));
  // Synced before the rename, so that a crash does not leave the target's name on a file whose
  // contents never reached the disk.
  written = ::fsync(fd.get()) == 0 && written;
  written = fd.Close() && written;
  // A link put in the way meanwhile would be replaced: refuse it at the last moment too.
  const bool link = KindOfPath(path) == PathKind::kLink;
  // The rename swaps the file in one step, so a reader finds the old contents or the new, not a
  // mixture. On failure the temporary file is removed and the old one stays as it was.
  if (!written || link || ::rename(name.c_str(), path.c_str()) != 0) {
    ::unlink(name.c_str());
    throw FileError(link ? path +
                               " is a symbolic link, which is never followed; the exercises "
                               "were not written"
                         : "cannot write " + path);
  }
  return report;
}

// A relative XDG_DATA_HOME is ignored, as the XDG convention asks, and HOME is tried next. The
// result is empty when neither can be used, so callers must check for that.
std::string DefaultFilePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/vantoli/exercises.txt";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/vantoli/exercises.txt";
  return {};
}

}  // namespace vtl::practice
