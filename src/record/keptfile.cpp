#include "record/keptfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "record/convert.h"
#include "record/fd.h"
#include "record/recordfile.h"

namespace vtl {

namespace {

// Names tried for a damaged file before giving up.
constexpr int kAsideNames = 100;

// The file's bytes, read without following a link; Error saying why they cannot be.
std::string ReadWhole(const std::string& path) {
  // O_NONBLOCK: a FIFO put in the file's place would otherwise wait for a writer.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat status {};
  if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw Error(Message(kCannotOpenMessage, {path}));
  std::string bytes(kMaxKeptGameBytes + 1, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(Message(kReadErrorMessage, {path}));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > kMaxKeptGameBytes) throw Error(kKeptGameTooLargeMessage);
  bytes.resize(done);
  return bytes;
}

// The kept game in the file, and what is wrong with it: empty when it is whole.
struct Checked {
  std::optional<KeptGame> game;
  Message wrong;
};

Checked Check(const std::string& path) {
  Checked c;
  try {
    c.game = ParseKeptGame(ReadWhole(path));
    c.wrong = c.game->damage;
  } catch (const Error& e) {
    c.wrong = e.message();
  }
  return c;
}

// Moves the file to a name of its own beside it, never over another file: the new name, or
// nothing when it cannot be moved.
std::optional<std::string> SetAside(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string stem = p.stem().string() + ".damaged";
  for (int n = 1; n <= kAsideNames; ++n) {
    // Appended, not prefixed: g++ 12 at -O3 warns (-Wrestrict) about "-" + a temporary string.
    const std::string suffix = n == 1 ? std::string() : std::string("-").append(std::to_string(n));
    const std::string aside = (p.parent_path() / (stem + suffix + p.extension().string())).string();
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL) return std::nullopt;
    // A file system without RENAME_NOREPLACE: a second name, which never replaces a file, and
    // then the first one gone.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      if (::unlink(path.c_str()) == 0) return aside;
      ::unlink(aside.c_str());
      return std::nullopt;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// The text in a new file beside path, on the disc: the file's name.
std::string WriteBeside(const std::string& path, std::string_view text) {
  const std::filesystem::path p(path);
  std::error_code ignored;  // a folder that cannot be made fails below
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ignored);
  std::string hidden = ".";
  hidden.append(p.filename().string()).append(".XXXXXX");
  std::string name = (p.parent_path() / hidden).string();
  Fd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) throw Error(Message(kCannotCreateMessage, {path}));
  bool written = true;
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = ::fsync(fd.get()) == 0 && written;
  written = fd.Close() && written;
  if (!written) {
    ::unlink(name.c_str());
    throw Error(Message(kWriteErrorMessage, {path}));
  }
  return name;
}

}  // namespace

KeptGameFound ReadKeptGameFile(const std::string& path) {
  KeptGameFound found;
  switch (KindOfPath(path)) {
    case PathKind::kNone:
      return found;
    case PathKind::kLink:
      found.report = {Message(kKeptGameLinkMessage, {path})};
      return found;
    case PathKind::kOther:
      found.report = {Message(kKeptGameUnreadableMessage, {path})};
      return found;
    case PathKind::kFile:
      break;
  }
  Checked c = Check(path);
  if (c.wrong.empty()) {
    found.game = std::move(c.game);
    return found;
  }
  found.report.push_back(
      c.game ? Message(kKeptGamePartMessage, {path, std::to_string(c.game->damagedMove)})
             : Message(kKeptGameDamagedMessage, {path}));
  found.report.push_back(std::move(c.wrong));
  found.game = std::move(c.game);
  const std::optional<std::string> aside = SetAside(path);
  found.report.push_back(aside ? Message(kKeptGameSetAsideMessage, {*aside})
                               : Message(kKeptGameNotSetAsideMessage));
  return found;
}

std::vector<Message> KeepGameFile(const std::string& path, std::string_view text) {
  const PathKind kind = KindOfPath(path);
  if (text.empty()) {
    if (kind == PathKind::kFile && Check(path).wrong.empty()) ::unlink(path.c_str());
    return {};
  }
  if (kind == PathKind::kLink) throw Error(Message(kKeptGameLinkNotWrittenMessage, {path}));
  if (kind == PathKind::kOther) throw Error(Message(kCannotCreateMessage, {path}));
  const std::string written = WriteBeside(path, text);
  std::vector<Message> report;
  if (kind == PathKind::kFile) {
    Checked c = Check(path);
    if (!c.wrong.empty()) {
      const std::optional<std::string> aside = SetAside(path);
      if (!aside) {
        ::unlink(written.c_str());
        throw Error(Message(kKeptGameNotReplacedMessage, {path}));
      }
      report = {Message(kKeptGameMovedAtExitMessage, {path}), std::move(c.wrong),
                Message(kKeptGameSetAsideMessage, {*aside})};
    }
  }
  // A link put in the way meanwhile would be replaced: refuse it at the last moment too.
  const bool link = KindOfPath(path) == PathKind::kLink;
  if (link || ::rename(written.c_str(), path.c_str()) != 0) {
    ::unlink(written.c_str());
    throw Error(Message(link ? kKeptGameLinkNotWrittenMessage : kCannotCreateMessage, {path}));
  }
  return report;
}

}  // namespace vtl
