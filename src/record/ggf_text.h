// What the GGF reader and writer share, inside the record library.
#pragma once

#include <string>
#include <string_view>

#include "record/ggf.h"

namespace vtl::ggf {

// The 64 squares a1..h8 with blackMark for Black, 'O' White and '-' empty; a space between
// rows when rowSpaces.
std::string SquaresText(const BoardString& board, char blackMark, bool rowSpaces);

// A piece of outside text for a message: cut after a few characters ("..."), every byte that
// is not printable ASCII as "\xNN", so that the message stays one line of valid text.
std::string Shown(std::string_view text);
// The same in single quotes.
std::string Quoted(std::string_view text);

}  // namespace vtl::ggf
