// The input of the command-line programs, read within a bound: a game, a command or a line of
// positions fits in a few hundred bytes, and an endless input (/dev/zero, a runaway pipe)
// must not take all the memory.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace vtl::cli {

inline constexpr std::size_t kMaxInputBytes = std::size_t{1} << 20;  // 1 MiB

enum class LineRead {
  kLine,     // a line, without its "\n"; the last one may lack it
  kEnd,      // the end of the input, nothing read
  kTooLong,  // more than the bound before "\n": line holds the first maxBytes bytes, and
             // the rest of the line is still to be read
};

// Reads one line of at most maxBytes bytes. A read error ends the input, with in.bad() set.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t maxBytes = kMaxInputBytes);

// Reads and drops the rest of a line that was too long, up to its "\n" or the end of the
// input, in bounded memory.
void SkipLine(std::istream& in);

// Reads the whole input into text; false, with text holding the first maxBytes bytes, when it
// has more. A read error ends the input, with in.bad() set.
bool ReadAll(std::istream& in, std::string& text, std::size_t maxBytes = kMaxInputBytes);

}  // namespace vtl::cli
