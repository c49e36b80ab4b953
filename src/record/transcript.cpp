#include "record/transcript.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "record/convert.h"
#include "record/start.h"
#include "rules/notation.h"
#include "rules/rules.h"

namespace vtl {

namespace {

// The message of pattern: each "%d" takes number and each "%s" text.
Message MessageOf(std::string_view pattern, int number, std::string_view text) {
  std::vector<std::string> values;
  for (std::size_t i = 0; i + 1 < pattern.size(); ++i)
    if (pattern[i] == '%' && (pattern[i + 1] == 'd' || pattern[i + 1] == 's'))
      values.push_back(pattern[++i] == 'd' ? std::to_string(number) : std::string(text));
  return Message(pattern, std::move(values));
}

// The English form of a message of the table, with the same values.
std::string EnglishOf(const Message& message) {
  const auto* entry =
      std::find_if(std::begin(kTranscriptTexts), std::end(kTranscriptTexts),
                   [&](const TranscriptText& t) { return t.japanese == message.pattern; });
  if (entry == std::end(kTranscriptTexts)) return message.Text();
  return Message(entry->english, message.values).Text();
}

// Throws the message of pattern, and its English form, with the same values.
[[noreturn]] void Fail(std::string_view pattern, int number, std::string_view text) {
  Message message = MessageOf(pattern, number, text);
  std::string english = EnglishOf(message);
  throw TranscriptError(std::move(message), std::move(english));
}

// A failure kept to be said later, in either language.
struct Said {
  std::string_view pattern;
  int number = 0;
  std::string text;
};

void Say(TranscriptRead& read, const Said& said) {
  read.failedMove = said.number;
  read.failure = MessageOf(said.pattern, said.number, said.text);
  read.english = EnglishOf(read.failure);
}

bool IsBlankRow(const MoveList& list, int row) {
  for (int c = 0; c < MoveList::ColCount; ++c)
    if (!list.Cell(c, row).empty()) return false;
  return true;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsLetter(char c) {
  return Lower(c) >= 'a' && Lower(c) <= 'z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The transcript's characters without its blanks, each with its place in the text, so that a
// message can quote a move as it was written.
class Compact {
 public:
  explicit Compact(std::string_view text) {
    static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') continue;
      if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
        i += kIdeographicSpace.size() - 1;
        continue;
      }
      chars_.push_back(c);
      places_.push_back(i);
    }
  }

  std::size_t size() const { return chars_.size(); }
  char at(std::size_t i) const { return i < chars_.size() ? chars_[i] : '\0'; }
  bool StartsWith(std::size_t i, std::string_view lowerWord) const {
    for (std::size_t k = 0; k < lowerWord.size(); ++k)
      if (Lower(at(i + k)) != lowerWord[k]) return false;
    return true;
  }
  // Written characters from first up to end; at most kShown characters, "…" when cut. A
  // control byte or a byte outside valid UTF-8 is shown as "\xNN": a NUL would end the
  // message early, and the message must stay valid text to be shown and translated.
  std::string Quote(std::size_t first, std::size_t end) const {
    static constexpr int kShown = 8;
    end = std::min(end, chars_.size());
    std::string out;
    int shown = 0;
    for (std::size_t i = first; i < end;) {
      if (++shown > kShown) return out + "…";
      const std::size_t length = CharacterLength(i, end);
      if (length == 0) {
        out += Escaped(static_cast<unsigned char>(chars_[i]));
        ++i;
      } else {
        out.append(chars_, i, length);
        i += length;
      }
    }
    return out;
  }
  // The end of the run of characters from first that the text wrote with no blank between.
  std::size_t RunEnd(std::size_t first) const {
    std::size_t end = first + 1;
    while (end < chars_.size() && places_[end] == places_[end - 1] + 1) ++end;
    return end;
  }

 private:
  static std::string Escaped(unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    return {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
  }
  // The bytes of the printable character at i, written together in the text and ending by
  // end, or 0 for a byte to escape.
  std::size_t CharacterLength(std::size_t i, std::size_t end) const {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(chars_[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || i + length > end) return 0;
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t k = i + 1; k < i + length; ++k) {
      if ((byte(k) & 0xC0) != 0x80 || places_[k] != places_[k - 1] + 1) return 0;
      code = (code << 6) | (byte(k) & 0x3F);
    }
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // C1 controls are as invisible as C0 ones.
    return code >= 0x80 && code < 0xA0 ? 0 : length;
  }

  std::string chars_;
  std::vector<std::size_t> places_;
};

// A move as the transcript wrote it: a square, or kPass for a written pass.
struct WrittenMove {
  int square = ai::kPass;
  std::string written;
};

Said ReplayFailure(ai::ReplayFault fault, bool black, int number, std::string_view written) {
  const std::string text(written);
  switch (fault) {
    case ai::ReplayFault::kOffBoard:
      return {kTranscriptOffBoardMessage, number, text};
    case ai::ReplayFault::kOccupied:
      return {kTranscriptOccupiedMessage, number, text};
    case ai::ReplayFault::kAfterEnd:
      return {kTranscriptAfterEndMessage, number, text};
    case ai::ReplayFault::kIllegal:
    case ai::ReplayFault::kNone:
      break;
  }
  return {black ? kTranscriptIllegalBlackMessage : kTranscriptIllegalWhiteMessage, number, text};
}

}  // namespace

std::string FormatTranscript(const MoveList& list) {
  if (list.Start()) Fail(kTranscriptSetUpMessage, 0, {});
  return FormatMoves(list);
}

std::string FormatMoves(const MoveList& list) {
  std::string out;
  if (list.RowCount() == 2 && IsBlankRow(list, 1)) return out;
  // The rows up to the first that is no placement on the board, then the game they make.
  std::vector<int> squares;
  std::vector<bool> blacks;
  int notMove = 0;
  for (int r = 1; r < list.RowCount(); ++r) {
    const std::string mark = list.Cell(1, r);
    const bool black = mark == kBlackMark;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if ((!black && mark != kWhiteMark) || !TryStrToInt(list.Cell(2, r), x) ||
        !TryStrToInt(list.Cell(3, r), y) || !OnBoard(x, y)) {
      notMove = r;
      break;
    }
    squares.push_back(ai::SquareOfCell(x, y));
    blacks.push_back(black);
  }
  const ggf::BoardString start = BoardOfStart(list.Start());
  const ai::Replayed game = ai::Replay(start.position, start.blackToMove, squares);
  for (std::size_t i = 0; i < game.moves.size(); ++i)
    if (game.moves[i].black != blacks[i])
      Fail(kTranscriptRowIllegalMessage, static_cast<int>(i) + 1, {});
  if (game.fault != ai::ReplayFault::kNone)
    Fail(kTranscriptRowIllegalMessage, static_cast<int>(game.moves.size()) + 1, {});
  if (notMove != 0) Fail(kTranscriptRowNotMoveMessage, notMove, {});
  for (const int square : squares) out += ai::SquareName(square);
  return out;
}

std::vector<MoveRow> ListGame(const MoveList& list) {
  std::vector<MoveRow> rows;
  if (list.RowCount() == 2 && IsBlankRow(list, 1)) return rows;
  const ggf::BoardString start = BoardOfStart(list.Start());
  ai::Position position = start.position;
  bool black = start.blackToMove;
  for (int r = 1; r < list.RowCount(); ++r) {
    if (IsBlankRow(list, r)) Fail(kListBlankRowMessage, r, {});
    const std::string mark = list.Cell(1, r);
    const bool markedBlack = mark == kBlackMark;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if ((!markedBlack && mark != kWhiteMark) || !TryStrToInt(list.Cell(2, r), x) ||
        !TryStrToInt(list.Cell(3, r), y) || !OnBoard(x, y))
      Fail(kListNotMoveMessage, r, mark + ' ' + list.Cell(2, r) + ' ' + list.Cell(3, r));
    const int square = ai::SquareOfCell(x, y);
    const std::string name = ai::SquareName(square);
    const ai::Replayed step = ai::Replay(position, black, std::span(&square, 1));
    // The side the rules give this move to, after a pass forced on the other.
    const bool mover = step.moves.empty() ? step.black : step.moves.front().black;
    if (step.fault == ai::ReplayFault::kOccupied || step.fault == ai::ReplayFault::kAfterEnd) {
      const Said said = ReplayFailure(step.fault, mover, r, name);
      Fail(said.pattern, said.number, said.text);
    }
    if (mover != markedBlack)
      Fail(markedBlack ? kListBlackOutOfTurnMessage : kListWhiteOutOfTurnMessage, r, name);
    if (step.fault != ai::ReplayFault::kNone) {
      const Said said = ReplayFailure(step.fault, mover, r, name);
      Fail(said.pattern, said.number, said.text);
    }
    rows.push_back({r, x, y, markedBlack ? MoveRow::Kind::Black : MoveRow::Kind::White});
    position = step.end;
    black = step.black;
  }
  return rows;
}

TranscriptRead ReadTranscript(std::string_view text, const ggf::BoardString& from) {
  const Compact moves(text);
  TranscriptRead read;
  if (moves.size() == 0) {
    Say(read, {kTranscriptEmptyMessage, 0, {}});
    return read;
  }
  // The moves up to the first that is unreadable or off the board, whatever the position.
  std::vector<WrittenMove> written;
  std::optional<Said> unread;
  for (std::size_t i = 0; i < moves.size();) {
    const std::size_t first = i;
    const int number = static_cast<int>(written.size()) + 1;
    if (moves.StartsWith(i, "--") || moves.StartsWith(i, "pass")) {
      i += moves.at(i) == '-' ? 2 : 4;
      written.push_back({ai::kPass, moves.Quote(first, i)});
      continue;
    }
    if (!IsLetter(moves.at(i)) || !IsDigit(moves.at(i + 1))) {
      unread = Said{kTranscriptUnreadableMessage, number, moves.Quote(first, moves.RunEnd(first))};
      break;
    }
    // A square's row is one digit; more digits make a square off the board, not two moves.
    i += 2;
    while (IsDigit(moves.at(i))) ++i;
    std::string quoted = moves.Quote(first, i);
    const auto square = i - first == 2 ? ai::ParseSquare(quoted) : std::nullopt;
    if (!square) {
      unread = Said{kTranscriptOffBoardMessage, number, quoted};
      break;
    }
    written.push_back({*square, std::move(quoted)});
  }

  // The placements between written passes, replayed from where the pass left the game.
  ai::Position position = from.position;
  bool black = from.blackToMove;
  for (std::size_t i = 0; i < written.size();) {
    std::vector<int> squares;
    std::size_t end = i;
    for (; end < written.size() && written[end].square != ai::kPass; ++end)
      squares.push_back(written[end].square);
    const ai::Replayed part = ai::Replay(position, black, squares);
    for (std::size_t k = 0; k < part.moves.size(); ++k)
      read.rows.push_back({static_cast<std::int32_t>(read.rows.size()) + 1,
                           ai::CellXOfSquare(squares[k]), ai::CellYOfSquare(squares[k]),
                           part.moves[k].black ? MoveRow::Kind::Black : MoveRow::Kind::White});
    if (part.fault != ai::ReplayFault::kNone) {
      const std::size_t failed = i + part.moves.size();
      Say(read, ReplayFailure(part.fault, part.black, static_cast<int>(failed) + 1,
                              written[failed].written));
      return read;
    }
    position = part.end;
    black = part.black;
    if (end == written.size()) break;
    // A written pass stands only where the side to move has no placement.
    if (ai::LegalMoves(position) != 0) {
      Say(read, {black ? kTranscriptPassBlackMessage : kTranscriptPassWhiteMessage,
                 static_cast<int>(end) + 1, written[end].written});
      return read;
    }
    position = ai::Play(position, ai::kPass);
    black = !black;
    i = end + 1;
  }
  if (unread) Say(read, *unread);
  return read;
}

std::vector<MoveRow> ParseTranscript(std::string_view text) {
  TranscriptRead read = ReadTranscript(text);
  if (!read.failure.empty()) throw TranscriptError(read.failure, read.english);
  return std::move(read.rows);
}

}  // namespace vtl
