// Standard transcripts of a game ("f5d6c3d3c4"): lower-case squares from the standard start,
// Black first, a side that must pass simply has no square.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record/movelist.h"

namespace vtl {

// Failures of ParseTranscript; %d is the move's number in the transcript (a written pass
// counts), %s the move as written.
inline constexpr std::string_view kTranscriptEmptyMessage = "貼り付ける棋譜がありません";
inline constexpr std::string_view kTranscriptUnreadableMessage =
    "%d 手目の '%s' は手として読めません";
inline constexpr std::string_view kTranscriptOffBoardMessage = "%d 手目の '%s' は盤の外です";
inline constexpr std::string_view kTranscriptOccupiedMessage =
    "%d 手目の '%s' には既に石があります";
inline constexpr std::string_view kTranscriptIllegalBlackMessage =
    "%d 手目の '%s' は黒の打てる手ではありません";
inline constexpr std::string_view kTranscriptIllegalWhiteMessage =
    "%d 手目の '%s' は白の打てる手ではありません";
inline constexpr std::string_view kTranscriptPassBlackMessage =
    "%d 手目の '%s' は黒に打てる手があるのでパスできません";
inline constexpr std::string_view kTranscriptPassWhiteMessage =
    "%d 手目の '%s' は白に打てる手があるのでパスできません";
inline constexpr std::string_view kTranscriptAfterEndMessage =
    "%d 手目の '%s' は対局が終わった後の手です";

// Failures of FormatTranscript; %d is the row of the move list.
inline constexpr std::string_view kTranscriptRowNotMoveMessage =
    "%d 行目は盤上の着手ではないので棋譜にできません";
inline constexpr std::string_view kTranscriptRowIllegalMessage =
    "%d 行目の手は手番か位置がルールに合わないので棋譜にできません";

// The list's game as a transcript, without pass marks; the empty list gives the empty text.
// Every row must be a placement on the board (its number cell is not read) by the side the
// rules give the turn to, or Error names the first row that is not.
std::string FormatTranscript(const MoveList& list);

// What a transcript gives up to its first failure.
struct TranscriptRead {
  std::vector<MoveRow> rows;  // the placements before it, as ParseTranscript gives them
  std::string failure;        // as ParseTranscript's Error says it; empty when all was read
  int failedMove = 0;         // the failing move's number (0 for a text without a move)
};

// As ParseTranscript, without throwing.
TranscriptRead ReadTranscript(std::string_view text);

// The rows the game itself writes for the transcript's placements (numbered from 1, no rows
// for passes). Letter case and blanks (spaces, tabs, line ends, the ideographic space) are
// ignored; "--" or "pass" may stand where the side to move has no placement. A placement by a
// side with none to make is taken as the other side's when that side has one. Error names the
// first move that is unreadable, off the board or against the rules, or says the text holds
// no move at all.
std::vector<MoveRow> ParseTranscript(std::string_view text);

}  // namespace vtl
