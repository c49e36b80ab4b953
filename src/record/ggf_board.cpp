// Board strings, on their own and as the squares of a GGF game's BO.
#include <cstdint>

#include "record/ggf.h"
#include "record/ggf_text.h"
#include "rules/notation.h"

namespace vtl::ggf {

namespace {

bool IsBoardBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBlackMark(char c) {
  return c == 'X' || c == 'x' || c == '*';
}

bool IsWhiteMark(char c) {
  return c == 'O' || c == 'o';
}

std::optional<BoardString> Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

}  // namespace

// Works in one pass: i runs on from the squares to the side to move and then to the tail, so
// blanks may stand between any two marks. error is written only on failure and may be null.
std::optional<BoardString> ParseBoardString(std::string_view text, std::string* error) {
  std::uint64_t black = 0;
  std::uint64_t white = 0;
  int square = 0;
  std::size_t i = 0;
  for (; i < text.size() && square < 64; ++i) {
    const char c = text[i];
    if (IsBoardBlank(c)) continue;
    // Bit 0 is a1 and bit 63 is h8. A blank does not advance square, and the loop stops at 64,
    // which keeps the shift within the word.
    const std::uint64_t bit = std::uint64_t{1} << square;
    if (IsBlackMark(c))
      black |= bit;
    else if (IsWhiteMark(c))
      white |= bit;
    else if (c != '-')
      return Fail(error, "square " + ai::SquareName(square) + " is " + Quoted(text.substr(i, 1)) +
                             ": a square is X or * (Black), O (White) or - (empty)");
    ++square;
  }
  if (square < 64)
    return Fail(error, "the board has " + std::to_string(square) + " squares instead of 64");
  while (i < text.size() && IsBoardBlank(text[i])) ++i;
  if (i == text.size()) return Fail(error, "the side to move is missing after the 64 squares");
  BoardString board;
  const char side = text[i];
  if (IsBlackMark(side))
    board.blackToMove = true;
  else if (IsWhiteMark(side))
    board.blackToMove = false;
  else
    return Fail(error, "the side to move is " + Quoted(text.substr(i, 1)) +
                           ": it is X or * (Black) or O (White)");
  // Kept so that a failure quotes the whole tail after the side's mark, not just the character
  // that stopped the scan.
  const std::size_t after = i + 1;
  for (i = after; i < text.size(); ++i) {
    // An OBF line goes on with its answers ("; G8:+18; H1:+12;"), which are no part of the
    // position.
    if (text[i] == ';') break;
    if (!IsBoardBlank(text[i]))
      return Fail(error, Quoted(text.substr(after)) + " follows the side to move");
  }
  // A position is held from the mover's side, so with White to move the white discs become own.
  // SquaresText turns this back into colours.
  board.position = board.blackToMove ? ai::Position{black, white} : ai::Position{white, black};
  return board;
}

std::string FormatBoardString(const BoardString& board) {
  return SquaresText(board, 'X', false) + ' ' + (board.blackToMove ? 'X' : 'O');
}

std::string SquaresText(const BoardString& board, char blackMark, bool rowSpaces) {
  const std::uint64_t black = board.blackToMove ? board.position.own : board.position.opp;
  const std::uint64_t white = board.blackToMove ? board.position.opp : board.position.own;
  std::string out;
  out.reserve(72);
  for (int square = 0; square < 64; ++square) {
    // Spaces come before squares 8, 16 and so on to 56: seven of them, so with the 64 marks the
    // text is at most 71 characters, within the reserve.
    if (rowSpaces && square > 0 && square % 8 == 0) out += ' ';
    const std::uint64_t bit = std::uint64_t{1} << square;
    out += (black & bit) ? blackMark : (white & bit) ? 'O' : '-';
  }
  return out;
}

std::string Shown(std::string_view text) {
  // Counts the bytes taken in, not the characters put out: 16 unprintable bytes become 64
  // characters.
  static constexpr std::size_t kShown = 16;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    // Unsigned, so that a byte such as 0xEF is 239 and never negative: its halves, 14 and 15, then
    // index kHex and give \xef.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  if (text.size() > kShown) out += "...";
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += Shown(text);
  out += '\'';
  return out;
}

}  // namespace vtl::ggf
