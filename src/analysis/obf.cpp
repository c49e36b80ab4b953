/*
 * A line of text is read from left to right into bitboards, the side to move and a list of scored
 * moves, and the first thing that does not fit ends the parse with a message. Black and White are
 * collected separately and only put into side-to-move order once the side is known. The parser
 * works on views of the caller's text and copies just what goes into the result or a message.
 */
#include "analysis/obf.h"

#include <algorithm>
#include <charconv>

#include "rules/notation.h"

namespace vtl::ai {

namespace {

// The back also loses line endings, so a line read from a file with CR LF endings parses like any
// other. The result is a view into the same text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Lets a caller report and return in one statement; a null error drops the text.
std::optional<ObfLine> Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

}  // namespace

std::vector<int> ObfLine::BestMoves() const {
  std::vector<int> best;
  if (moves.empty()) return best;
  int top = moves.front().score;
  // The maximum is looked for rather than taken from the front, so the listing need not be sorted:
  // scores 2, 4, 4 give the second and third moves.
  for (const auto& m : moves) top = std::max(top, m.score);
  for (const auto& m : moves)
    if (m.score == top) best.push_back(m.square);
  return best;
}

std::optional<ObfLine> ParseObfLine(std::string_view line, std::string* error) {
  line = Trim(line);
  // 64 squares, one separator and the side make 66, counted after trimming; a side written
  // straight after the squares gives 65 and is refused.
  if (line.size() < 66) return Fail(error, "a line needs 64 squares and the side to move");
  std::uint64_t black = 0, white = 0;
  // The character at index sq sets bit sq, so a1 is bit 0 and h8 bit 63.
  for (int sq = 0; sq < 64; ++sq) {
    const char c = line[sq];
    if (c == 'X' || c == 'x' || c == '*')
      black |= std::uint64_t{1} << sq;
    else if (c == 'O' || c == 'o')
      white |= std::uint64_t{1} << sq;
    else if (c != '-' && c != '.')
      return Fail(error, std::string("unknown square character '") + c + "'");
  }
  std::string_view rest = Trim(line.substr(64));
  if (rest.empty()) return Fail(error, "the side to move is missing");
  ObfLine out;
  const char side = rest.front();
  if (side == 'X' || side == 'x' || side == '*')
    out.blackToMove = true;
  else if (side == 'O' || side == 'o')
    out.blackToMove = false;
  else
    return Fail(error, std::string("unknown side to move '") + side + "'");
  // The mover's discs go first, as Position holds own before opp.
  out.position = out.blackToMove ? Position{black, white} : Position{white, black};
  rest.remove_prefix(1);
  rest = Trim(rest);
  // The semicolon between the side and the first move may be left out.
  if (!rest.empty() && rest.front() == ';') rest.remove_prefix(1);
  while (!(rest = Trim(rest)).empty()) {
    const auto end = rest.find(';');
    const std::string_view item = Trim(rest.substr(0, end));
    // After the last item there is no semicolon left, and an empty rest ends the loop.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // A closing or doubled semicolon is no error.
    if (item.empty()) continue;
    const auto colon = item.find(':');
    if (colon == std::string_view::npos) return Fail(error, "a move needs ':score'");
    const auto square = ParseSquare(Trim(item.substr(0, colon)));
    if (!square) return Fail(error, "bad move '" + std::string(item.substr(0, colon)) + "'");
    std::string_view number = Trim(item.substr(colon + 1));
    // std::from_chars accepts a minus sign but not a plus.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    int score = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), score);
    // The number must use up the whole text, so "4x" is refused, as is a value too big for int.
    if (ec != std::errc{} || ptr != number.data() + number.size() || number.empty())
      return Fail(error, "bad score '" + std::string(item.substr(colon + 1)) + "'");
    out.moves.push_back({*square, score});
  }
  return out;
}

}  // namespace vtl::ai
