#include "record/keptgame.h"

#include <cstdint>

#include "ai/notation.h"
#include "ai/rules.h"
#include "record/convert.h"
#include "record/transcript.h"

namespace vtl {

namespace {

constexpr std::string_view kFirstLine = "Vantoli unfinished game 1";

bool Finished(const std::vector<MoveRow>& rows) {
  std::vector<int> squares;
  for (const MoveRow& row : rows) squares.push_back(ai::SquareOfCell(row.x, row.y));
  return ai::GameOver(ai::Replay(ai::OpeningPosition(), true, squares).end);
}

// The player's number as Vtl.ini writes it.
int ReadPlayer(std::string_view value) {
  std::int32_t player = 0;
  if (!TryStrToInt(value, player) || player < 0 || player > 5)
    throw Error("unknown player '" + std::string(value) + "'");
  return player;
}

}  // namespace

std::string FormatKeptGame(const MoveList& list, int black, int white) {
  std::string moves;
  try {
    moves = FormatTranscript(list);
  } catch (const Error&) {
    return {};
  }
  if (moves.empty() || Finished(ParseTranscript(moves))) return {};
  return std::string(kFirstLine) + "\nBlack=" + std::to_string(black) +
         "\nWhite=" + std::to_string(white) + "\nMoves=" + moves + "\n";
}

KeptGame ParseKeptGame(std::string_view text) {
  KeptGame game;
  bool black = false, white = false, moves = false;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != kFirstLine) throw Error("not a kept game");
      first = false;
      continue;
    }
    const std::size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
    if (key == "Black" && !black) {
      game.black = ReadPlayer(value);
      black = true;
    } else if (key == "White" && !white) {
      game.white = ReadPlayer(value);
      white = true;
    } else if (key == "Moves" && !moves) {
      game.rows = ParseTranscript(value);
      moves = true;
    } else if (!line.empty()) {
      throw Error("unknown line");
    }
  }
  if (!black || !white || !moves) throw Error("incomplete kept game");
  if (Finished(game.rows)) throw Error("finished game");
  return game;
}

}  // namespace vtl
