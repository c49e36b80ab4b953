/*
 * Turns the move list into a short text of key=value lines, and such a text back into a game.
 * FormatKeptGame reads its own moves back through ReadTranscript, the reader that ParseKeptGame
 * uses, and both refuse a game that Finished finds over. Parsing collects all the lines first and
 * replays the moves afterwards, so the lines after the heading may come in any order.
 */
#include "record/keptgame.h"

#include <cstdint>
#include <utility>

#include "record/convert.h"
#include "record/start.h"
#include "record/transcript.h"
#include "rules/notation.h"
#include "rules/rules.h"

namespace vtl {

namespace {

constexpr std::string_view kFirstLine = "Vantoli unfinished game 1";
// The same with a Start= line: a program that knows only the first would replay the moves
// from the standard opening, so it must not take this for one of its own.
constexpr std::string_view kFirstLineWithStart = "Vantoli unfinished game 2";

// Replays the squares from the given start; both callers pass rows that ReadTranscript has already
// accepted.
bool Finished(const ggf::BoardString& start, const std::vector<MoveRow>& rows) {
  std::vector<int> squares;
  for (const MoveRow& row : rows) squares.push_back(ai::SquareOfCell(row.x, row.y));
  return ai::GameOver(ai::Replay(start.position, start.blackToMove, squares).end);
}

Message WithLine(std::string_view pattern, int line) {
  return Message(pattern, {std::to_string(line)});
}

// The player's number as Vtl.ini writes it.
int ReadPlayer(std::string_view value, int line) {
  std::int32_t player = 0;
  if (!TryStrToInt(value, player) || player < 0 || player > 5)
    throw Error(WithLine(kKeptGameBadPlayerMessage, line));
  return player;
}

}  // namespace

std::string FormatKeptGame(const MoveList& list, int black, int white) {
  std::string moves;
  try {
    moves = FormatMoves(list);
  } catch (const Error&) {
    return {};
  }
  const ggf::BoardString start = BoardOfStart(list.Start());
  if (moves.empty()) return {};
  // Rows that can be written as a transcript may still break the rules, so the text is read back
  // before it is kept.
  TranscriptRead read = ReadTranscript(moves, start);
  if (!read.failure.empty() || Finished(start, read.rows)) return {};
  const std::string players =
      "\nBlack=" + std::to_string(black) + "\nWhite=" + std::to_string(white);
  if (!list.Start()) return std::string(kFirstLine) + players + "\nMoves=" + moves + "\n";
  return std::string(kFirstLineWithStart) + players + "\nStart=" + ggf::FormatBoardString(start) +
         "\nMoves=" + moves + "\n";
}

KeptGame ParseKeptGame(std::string_view text) {
  KeptGame game;
  bool black = false, white = false, moves = false, withStart = false, started = false;
  std::string_view transcript;
  ggf::BoardString start;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a final newline, end is npos and the rest of the text is the last line.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (++number == 1) {
      withStart = line == kFirstLineWithStart;
      if (line != kFirstLine && !withStart) throw Error(kKeptGameNotAGameMessage);
      continue;
    }
    const std::size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    // A line without '=' is all key, with an empty value.
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
    // Each key counts once: a second Black= fails the !black test and falls through to the last
    // branch as a bad line. So does Start= under the first version's heading.
    if (key == "Black" && !black) {
      game.black = ReadPlayer(value, number);
      black = true;
    } else if (key == "White" && !white) {
      game.white = ReadPlayer(value, number);
      white = true;
    } else if (key == "Start" && withStart && !started) {
      const auto board = ggf::ParseBoardString(value);
      if (!board) throw Error(WithLine(kKeptGameBadStartMessage, number));
      start = *board;
      started = true;
    } else if (key == "Moves" && !moves) {
      transcript = value;
      moves = true;
    } else if (!line.empty()) {
      throw Error(WithLine(kKeptGameBadLineMessage, number));
    }
  }
  // An empty text never enters the loop, so its missing heading is caught here.
  if (number == 0) throw Error(kKeptGameNotAGameMessage);
  // Start= is required only under the second heading. The first key missing in this order is the
  // one reported.
  const std::pair<bool, std::string_view> lines[] = {
      {black, "Black"}, {white, "White"}, {moves, "Moves"}, {started || !withStart, "Start"}};
  for (const auto& [seen, key] : lines)
    if (!seen) throw Error(Message(kKeptGameMissingLineMessage, {std::string(key)}));

  TranscriptRead read = ReadTranscript(transcript, start);
  // A failure with move number 0 belongs to no particular move.
  if (read.failedMove == 0 && !read.failure.empty()) throw Error(kKeptGameNoMovesMessage);
  // Nothing before the damage, or only a finished game, is nothing to go on with.
  if (!read.failure.empty() && read.rows.empty()) throw Error(read.failure);
  // When the moves before the damage already end the game, the reader's failure is reported, as it
  // says more than that the game is over.
  if (Finished(start, read.rows))
    throw Error(read.failure.empty() ? Message(kKeptGameFinishedMessage) : read.failure);
  game.start = StartOfBoard(start);
  game.rows = std::move(read.rows);
  game.damage = std::move(read.failure);
  // Tests game.damage because read.failure has just been moved from.
  game.damagedMove = game.damage.empty() ? 0 : read.failedMove;
  return game;
}

}  // namespace vtl
