#include "record/gamefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

#include "record/convert.h"
#include "record/fd.h"
#include "record/recordfile.h"

namespace vtl {

namespace {

// The file is read in pieces of this size, small enough to stay in the processor's cache, the
// progress told before each.
constexpr std::size_t kReadPiece = std::size_t{1} << 20;
// The share of the progress that the reading takes; the checking of the games has the rest.
constexpr double kReadingShare = 0.1;

GameFileRead Failed(Message message) {
  GameFileRead read;
  read.error = std::move(message);
  return read;
}

GameFileRead Cancelled() {
  GameFileRead read;
  read.cancelled = true;
  return read;
}

}  // namespace

GameFileRead ReadGameFile(const std::string& path, const ReadProgress& progress) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return Failed(Message(kCannotOpenMessage, {path}));
  // Only a regular file has a length to stop at: a device such as /dev/zero never ends.
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return Failed(Message(kCannotOpenMessage, {path}));
  if (!S_ISREG(status.st_mode)) return Failed(Message(kNotRegularFileMessage, {path}));
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size > kMaxGameFileBytes) return Failed(Message(kGameFileTooLargeMessage, {path}));
  try {
    // Appended a piece at a time rather than read into a text of the file's size: that would
    // first fill the whole text with zeros, a third of the time of reading it.
    std::string text;
    text.reserve(size);
    const std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(kReadPiece);
    while (text.size() < size) {
      if (progress && !progress(kReadingShare * static_cast<double>(text.size()) / size))
        return Cancelled();
      const ssize_t n = ::read(fd.get(), piece.get(), std::min(size - text.size(), kReadPiece));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Failed(Message(kReadErrorMessage, {path}));
      if (n == 0) break;  // the file got shorter since it was opened
      text.append(piece.get(), static_cast<std::size_t>(n));
    }
    ReadProgress checking;
    if (progress)
      checking = [&progress](double share) {
        return progress(kReadingShare + (1 - kReadingShare) * share);
      };
    GameRowsRead read = ReadGameRows(std::move(text), checking);
    switch (read.outcome) {
      case GameRowsRead::Outcome::kRead: {
        GameFileRead file;
        file.games = std::move(read.rows);
        return file;
      }
      case GameRowsRead::Outcome::kCancelled:
        return Cancelled();
      case GameRowsRead::Outcome::kTooLarge:  // the file grew past the limit meanwhile
        return Failed(Message(kGameFileTooLargeMessage, {path}));
      case GameRowsRead::Outcome::kTooMany:
        return Failed(Message(kTooManyGamesMessage, {path}));
      case GameRowsRead::Outcome::kBad:
        break;
    }
    return Failed(Message(kBadGameFileMessage, {path, read.why}));
  } catch (const std::bad_alloc&) {
    return Failed(Message(kTooLargeMessage, {path}));
  }
}

}  // namespace vtl
