// An unfinished game kept between runs: the players and the moves as a standard transcript,
// read back through the transcript reader, so that a kept game obeys the same rules as a paste.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/message.h"
#include "record/movelist.h"

namespace vtl {

// What makes a text no kept game, as ParseKeptGame's Error says it. %d is a line's number,
// %s a key ("Black", "White", "Moves").
inline constexpr std::string_view kKeptGameNotAGameMessage =
    "中断したゲームのファイルではありません";
inline constexpr std::string_view kKeptGameBadLineMessage = "%d 行目が読めません";
inline constexpr std::string_view kKeptGameBadPlayerMessage =
    "%d 行目の対局者は 0 から 5 の数ではありません";
inline constexpr std::string_view kKeptGameMissingLineMessage = "'%s=' の行がありません";
inline constexpr std::string_view kKeptGameNoMovesMessage = "'Moves=' の行に手がありません";
inline constexpr std::string_view kKeptGameFinishedMessage = "対局は終わっています";
inline constexpr std::string_view kKeptGameBadStartMessage = "%d 行目の開始局面が読めません";

struct KeptGame {
  // As in Vtl.ini: 1 to 5 for the computer at that level, 0 for a person.
  int black = 0;
  int white = 0;
  std::optional<StartPosition> start;  // none: the standard opening
  std::vector<MoveRow> rows;           // as ParseTranscript gives them, never empty
  // When the moves break off, the transcript reader's message for the first move that could
  // not be read and that move's number; rows then hold the moves before it.
  Message damage;
  int damagedMove = 0;
};

// The text that keeps the list's game, or the empty text when there is nothing to keep: no
// move, a finished game, or rows that are not a game from its start (a loaded record file).
// A game from a set-up start is written in a second version of the text, with its start.
std::string FormatKeptGame(const MoveList& list, int black, int white);

// The kept game in text, or its moves up to the first that breaks the rules (see
// KeptGame::damage). Error, with one of the messages above or the transcript reader's, when
// the text is no kept game, or leaves no legal move or only a finished game.
KeptGame ParseKeptGame(std::string_view text);

}  // namespace vtl
