#include "settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>

#include "record/convert.h"
#include "record/fd.h"
#include "settings/ini.h"

namespace vtl {

namespace {

constexpr std::string_view kRecordSection = "[FormRecord]";

ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  ssize_t n;
  do n = ::read(fd, buffer, size);
  while (n < 0 && errno == EINTR);
  return n;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Opens the settings file for reading. O_NONBLOCK: opening a FIFO would otherwise wait for
// a writer.
int OpenForReading() {
  return ::open(kSettingsFileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// The length of the file, read no further: only a regular file has one. A device such as
// /dev/zero never ends, and a folder or FIFO is no settings file.
bool RegularLength(int fd, std::size_t& length) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  length = static_cast<std::size_t>(status.st_size);
  return true;
}

enum class WholeRead { Ok, Missing, Failed };

WholeRead ReadWholeFile(std::string& bytes) {
  Fd fd(OpenForReading());
  if (fd.get() < 0) return errno == ENOENT ? WholeRead::Missing : WholeRead::Failed;
  std::size_t left = 0;
  if (!RegularLength(fd.get(), left)) return WholeRead::Failed;
  char buffer[65536];
  while (left > 0) {
    const ssize_t n = ReadSome(fd.get(), buffer, std::min(sizeof buffer, left));
    if (n < 0) return WholeRead::Failed;
    if (n == 0) break;  // the file got shorter since it was opened
    bytes.append(buffer, static_cast<std::size_t>(n));
    left -= static_cast<std::size_t>(n);
  }
  return WholeRead::Ok;
}

// Empty with the error text set when the file is there but unreadable; the caller then
// reads only defaults.
IniFile OpenReader(Message& error) {
  std::string bytes;
  WholeRead read = WholeRead::Failed;
  try {
    read = ReadWholeFile(bytes);
  } catch (const std::bad_alloc&) {
    // A file of gigabytes is no settings file either.
  }
  switch (read) {
    case WholeRead::Ok:
      return IniFile(bytes);
    case WholeRead::Missing:
      return IniFile();
    case WholeRead::Failed:
      break;
  }
  error = Message(kCannotOpenMessage, {kSettingsFileName});
  return IniFile();
}

class DiskFile : public SettingsFile {
 public:
  Status ReadLines(const std::function<bool(const std::string&)>& take) override {
    Fd fd(OpenForReading());
    if (fd.get() < 0) return Status::CannotOpen;
    std::size_t left = 0;
    if (!RegularLength(fd.get(), left)) return Status::CannotRead;
    char buffer[65536];
    std::string line;
    bool inLine = false;  // a byte of the current line was seen, even if only a dropped CR
    while (left > 0) {
      const ssize_t n = ReadSome(fd.get(), buffer, std::min(sizeof buffer, left));
      if (n < 0) return Status::CannotRead;
      if (n == 0) break;
      left -= static_cast<std::size_t>(n);
      for (ssize_t i = 0; i < n; ++i) {
        const char c = buffer[i];
        if (c == '\n') {
          if (!take(line)) return Status::Ok;
          line.clear();
          inLine = false;
        } else {
          inLine = true;
          if (c != '\r') line.push_back(c);
        }
      }
    }
    if (inLine) take(line);
    return Status::Ok;
  }

  Status WriteLines(const std::vector<std::string>& lines) override {
    std::string bytes;
    for (const auto& line : lines) {
      bytes += line;
      bytes += "\r\n";
    }
    // No temporary file and rename: the file keeps its owner and mode, and a read-only file
    // makes the open fail before anything is truncated. O_NONBLOCK: a FIFO without a reader
    // fails at once instead of holding up the end of the program.
    Fd fd(::open(kSettingsFileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666));
    if (fd.get() < 0) return Status::CannotCreate;
    if (!WriteAll(fd.get(), bytes)) return Status::CannotWrite;
    return fd.Close() ? Status::Ok : Status::CannotWrite;
  }
};

std::string Entry(std::string_view key, std::int32_t value) {
  return std::string(key) + "=" + std::to_string(value);
}

[[noreturn]] void Fail(std::string_view pattern) {
  throw Error(Message(pattern, {kSettingsFileName}));
}

void WriteOrFail(SettingsFile& file, const std::vector<std::string>& lines) {
  switch (file.WriteLines(lines)) {
    case SettingsFile::Status::Ok:
      return;
    case SettingsFile::Status::CannotCreate:
      Fail(kCannotCreateMessage);
    default:
      Fail(kCannotWriteMessage);
  }
}

}  // namespace

SettingsFile& DiskSettingsFile() {
  static DiskFile file;
  return file;
}

MainFormSettings LoadMainFormSettings() {
  MainFormSettings s;
  const IniFile ini = OpenReader(s.error);
  s.black = ini.ReadInteger("Players", "BlackPlayer", s.black);
  s.white = ini.ReadInteger("Players", "WhitePlayer", s.white);
  s.left = ini.ReadInteger("MainForm", "XPos", s.left);
  s.top = ini.ReadInteger("MainForm", "YPos", s.top);
  s.show = ini.ReadInteger("MainForm", "RecordShow", s.show);
  return s;
}

FormRecordSettings LoadFormRecordSettings() {
  FormRecordSettings s;
  const IniFile ini = OpenReader(s.error);
  s.left = ini.ReadInteger("FormRecord", "XPos", s.left);
  s.top = ini.ReadInteger("FormRecord", "YPos", s.top);
  return s;
}

void SaveRecordSection(std::int32_t left, std::int32_t top, SettingsFile& file) {
  WriteOrFail(file, {std::string(kRecordSection), Entry("XPos", left), Entry("YPos", top)});
}

void SaveFormRecordSettings(std::int32_t left, std::int32_t top, const MessageFn& showMessage,
                            SettingsFile& file) {
  SaveRecordSection(left, top, file);

  // Reads back what was just written, up to the record window's own section line.
  std::vector<std::string> lines;
  std::string last;
  const auto read = file.ReadLines([&](const std::string& line) {
    last = line;
    lines.push_back(line);
    return line != kRecordSection;
  });
  if (read != SettingsFile::Status::Ok) showMessage("Error02");
  // The old platform's close of a file it never opened failed here, ending the stage.
  if (read == SettingsFile::Status::CannotOpen) Fail(kCannotOpenMessage);

  if (last != kRecordSection) lines.emplace_back(kRecordSection);
  lines.push_back(Entry("XPos", left));
  lines.push_back(Entry("YPos", top));

  const auto written = file.WriteLines(lines);
  if (written != SettingsFile::Status::Ok) showMessage("Error01");
  if (written == SettingsFile::Status::CannotCreate) Fail(kCannotCreateMessage);
}

void SaveMainFormSettings(std::int32_t left, std::int32_t top, bool mark, const Game& game,
                          SettingsFile& file) {
  const int black = game.BlackIsComputer ? game.BlackLevel : 0;
  const int white = game.WhiteIsComputer ? game.WhiteLevel : 0;
  std::vector<std::string> lines = {"[Players]",
                                    Entry("BlackPlayer", black),
                                    Entry("WhitePlayer", white),
                                    "[MainForm]",
                                    Entry("XPos", left),
                                    Entry("YPos", top),
                                    Entry("RecordShow", mark ? 1 : 0),
                                    std::string(kRecordSection)};

  // Keeps what stage 1 left behind the record window's section line.
  bool behind = false;
  const auto read = file.ReadLines([&](const std::string& line) {
    if (behind)
      lines.push_back(line);
    else
      behind = line == kRecordSection;
    return true;
  });
  if (read != SettingsFile::Status::Ok) Fail(kCannotOpenMessage);
  WriteOrFail(file, lines);
}

}  // namespace vtl
