// A POSIX file descriptor closed when it goes out of scope, and what stands at a path.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vtl {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Close errors matter on writing: a full disk may only show up here.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

enum class PathKind { kNone, kLink, kFile, kOther };

// What is at path itself, a link not followed.
inline PathKind KindOfPath(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0)
    return errno == ENOENT ? PathKind::kNone : PathKind::kOther;
  if (S_ISLNK(status.st_mode)) return PathKind::kLink;
  return S_ISREG(status.st_mode) ? PathKind::kFile : PathKind::kOther;
}

}  // namespace vtl
