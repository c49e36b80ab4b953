// Inputs that the command-line programs may be given and a test cannot easily make as files.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <ios>
#include <streambuf>
#include <string>
#include <utility>

namespace vtl::test {

// An input "without end" that a test can still finish: NUL bytes, as /dev/zero gives them,
// up to a total far past any bound, then the end; it counts the bytes taken from it.
class ZeroInput : public std::streambuf {
 public:
  explicit ZeroInput(std::size_t total) : left_(total) {}
  std::size_t Taken() const { return served_ - static_cast<std::size_t>(egptr() - gptr()); }

 protected:
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    const std::size_t n = std::min(left_, chunk_.size());
    left_ -= n;
    served_ += n;
    setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::array<char, 1 << 16> chunk_{};
  std::size_t left_;
  std::size_t served_ = 0;
};

// An input that fails to read after its text, as a file stream over a folder does: its
// buffer throws.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

}  // namespace vtl::test
