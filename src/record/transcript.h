// Standard transcripts of a game ("f5d6c3d3c4"): lower-case squares from the standard start,
// Black first, a side that must pass simply has no square.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record/convert.h"
#include "record/ggf.h"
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

// FormatTranscript's refusal of a game with a set-up start, which only a GGF game can hold.
inline constexpr std::string_view kTranscriptSetUpMessage =
    "この対局は初期配置以外の局面から始まるので、棋譜にも棋譜ファイルにもできません。GGF "
    "形式で保存してください";

// Failures of ListGame; %d is the move's number, which is its row in the list, %s the move:
// the row's cells as written, or its square.
inline constexpr std::string_view kListBlankRowMessage = "%d 手目の行が空です";
inline constexpr std::string_view kListNotMoveMessage = "%d 手目の '%s' は盤上の着手ではありません";
inline constexpr std::string_view kListBlackOutOfTurnMessage =
    "%d 手目の '%s' は黒の手になっていますが、白の番です";
inline constexpr std::string_view kListWhiteOutOfTurnMessage =
    "%d 手目の '%s' は白の手になっていますが、黒の番です";

// The English form of each message above, with its values in the same order: the window's
// translation says the same (translations/vantoli_en.ts), and the programs without the
// window print it.
struct TranscriptText {
  std::string_view japanese;
  std::string_view english;
};
inline constexpr TranscriptText kTranscriptTexts[] = {
    {kTranscriptEmptyMessage, "There is no transcript to paste"},
    {kTranscriptUnreadableMessage, "Move %d: '%s' cannot be read as a move"},
    {kTranscriptOffBoardMessage, "Move %d: '%s' is off the board"},
    {kTranscriptOccupiedMessage, "Move %d: '%s' is already taken"},
    {kTranscriptIllegalBlackMessage, "Move %d: '%s' is not a legal move for Black"},
    {kTranscriptIllegalWhiteMessage, "Move %d: '%s' is not a legal move for White"},
    {kTranscriptPassBlackMessage, "Move %d: '%s': Black has a legal move and cannot pass"},
    {kTranscriptPassWhiteMessage, "Move %d: '%s': White has a legal move and cannot pass"},
    {kTranscriptAfterEndMessage, "Move %d: '%s' comes after the end of the game"},
    {kTranscriptRowNotMoveMessage,
     "Row %d is not a placement on the board, so the game cannot be written as a transcript"},
    {kTranscriptRowIllegalMessage,
     "Row %d breaks the rules (color or position), so the game cannot be written as a "
     "transcript"},
    {kTranscriptSetUpMessage,
     "This game starts from a set-up position, so it cannot be written as a transcript or a "
     "record file. Save it as a GGF game"},
    {kListBlankRowMessage, "Move %d: the row is empty"},
    {kListNotMoveMessage, "Move %d: '%s' is not a placement on the board"},
    {kListBlackOutOfTurnMessage, "Move %d: '%s' is marked Black, but it is White's turn"},
    {kListWhiteOutOfTurnMessage, "Move %d: '%s' is marked White, but it is Black's turn"},
};

// The failure of ParseTranscript and FormatTranscript: what() is the Japanese message, which
// the window shows (in English through its translator), English() the same in English.
class TranscriptError : public Error {
 public:
  TranscriptError(Message message, std::string english)
      : Error(std::move(message)), english_(std::move(english)) {}
  const std::string& English() const { return english_; }

 private:
  std::string english_;
};

// The list's game as a transcript, without pass marks; the empty list gives the empty text.
// Every row must be a placement on the board (its number cell is not read) by the side the
// rules give the turn to, or TranscriptError names the first row that is not. A game from a
// set-up start is refused with kTranscriptSetUpMessage.
std::string FormatTranscript(const MoveList& list);
// The same squares from the list's own start, whatever it is.
std::string FormatMoves(const MoveList& list);

// The list's game as the rows the game writes (numbered from 1), each checked against the
// rules in turn from the list's start; the empty list gives none. TranscriptError names the first
// move that is not a placement on the board, stands on a disc, comes after the end, is marked with
// the colour not to move, or turns no disc, quoting squares as the transcript messages do.
std::vector<MoveRow> ListGame(const MoveList& list);

// What a transcript gives up to its first failure.
struct TranscriptRead {
  std::vector<MoveRow> rows;  // the placements before it, as ParseTranscript gives them
  Message failure;            // as ParseTranscript's Error says it; empty when all was read
  std::string english;        // the same in English
  int failedMove = 0;         // the failing move's number (0 for a text without a move)
};

// As ParseTranscript, without throwing, the moves played from `from`.
TranscriptRead ReadTranscript(std::string_view text, const ggf::BoardString& from = {});

// The rows the game itself writes for the transcript's placements (numbered from 1, no rows
// for passes). Letter case and blanks (spaces, tabs, line ends, the ideographic space) are
// ignored; "--" or "pass" may stand where the side to move has no placement. A placement by a
// side with none to make is taken as the other side's when that side has one. TranscriptError
// names the first move that is unreadable, off the board or against the rules, or says the
// text holds no move at all.
std::vector<MoveRow> ParseTranscript(std::string_view text);

}  // namespace vtl
