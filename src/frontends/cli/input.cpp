#include "frontends/cli/input.h"

#include <istream>
#include <limits>
#include <string>

namespace vtl::cli {

LineRead ReadLine(std::istream& in, std::string& line, std::size_t maxBytes) {
  line.clear();
  const std::istream::sentry ready(in, true);
  if (!ready) return LineRead::kEnd;
  std::streambuf& buffer = *in.rdbuf();
  using Traits = std::istream::traits_type;
  bool any = false;
  try {
    for (;;) {
      const Traits::int_type c = buffer.sgetc();
      if (Traits::eq_int_type(c, Traits::eof())) {
        in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
        return any ? LineRead::kLine : LineRead::kEnd;
      }
      any = true;
      if (Traits::to_char_type(c) == '\n') {
        buffer.sbumpc();
        return LineRead::kLine;
      }
      // The byte past the bound stays unread, so that a line of exactly maxBytes is whole.
      if (line.size() == maxBytes) return LineRead::kTooLong;
      line.push_back(Traits::to_char_type(c));
      buffer.sbumpc();
    }
  } catch (const std::ios_base::failure&) {
    // A file stream's buffer throws on a read error (a folder, a failing device), where the
    // stream's own reads would set badbit.
    in.setstate(std::ios::badbit);
    return LineRead::kEnd;
  }
}

void SkipLine(std::istream& in) {
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

bool ReadAll(std::istream& in, std::string& text, std::size_t maxBytes) {
  text.resize(maxBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() <= maxBytes) return true;
  text.resize(maxBytes);
  return false;
}

}  // namespace vtl::cli
