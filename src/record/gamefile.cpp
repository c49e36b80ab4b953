#include "record/gamefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>

#include "record/convert.h"
#include "record/fd.h"
#include "record/recordfile.h"

namespace vtl {

namespace {

GameFileRead Failed(std::string message) {
  GameFileRead read;
  read.error = std::move(message);
  return read;
}

// The reason goes in first, at the second "%s", so that a "%s" in the file's name stays as it is.
std::string BadGame(const std::string& path, const std::string& why) {
  const std::size_t at = kBadGameFileMessage.rfind("%s");
  const std::string text = std::string(kBadGameFileMessage.substr(0, at)) + why +
                           std::string(kBadGameFileMessage.substr(at + 2));
  return FormatText(text, path);
}

}  // namespace

GameFileRead ReadGameFile(const std::string& path) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return Failed(FormatText(kCannotOpenMessage, path));
  // Only a regular file has a length to stop at: a device such as /dev/zero never ends.
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return Failed(FormatText(kCannotOpenMessage, path));
  if (!S_ISREG(status.st_mode)) return Failed(FormatText(kNotRegularFileMessage, path));
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size > kMaxGameFileBytes) return Failed(FormatText(kTooLargeMessage, path));
  try {
    std::string text(size, '\0');
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd.get(), text.data() + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Failed(FormatText(kReadErrorMessage, path));
      if (n == 0) break;  // the file got shorter since it was opened
      done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    std::string why;
    std::optional<std::vector<ggf::Game>> games = ggf::ReadGames(text, &why);
    if (!games) return Failed(BadGame(path, why));
    GameFileRead read;
    read.games = std::move(*games);
    return read;
  } catch (const std::bad_alloc&) {
    return Failed(FormatText(kTooLargeMessage, path));
  }
}

}  // namespace vtl
