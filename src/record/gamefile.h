// A file of GGF games read whole into the game list's rows, with the message to show when it
// cannot be.
#pragma once

#include <string>
#include <string_view>

#include "game/message.h"
#include "record/gamerows.h"

namespace vtl {

// %s the file's name.
inline constexpr std::string_view kNotRegularFileMessage =
    "%s は通常のファイルではありません（フォルダーや装置は読み込めません）";
// %s the file's name, then what is wrong with which game.
inline constexpr std::string_view kBadGameFileMessage = "ファイル %s の対局を読み込めません: %s";
// %s the file's name; the limits are kMaxGameFileBytes and kMaxGames.
inline constexpr std::string_view kGameFileTooLargeMessage =
    "ファイル %s は大きすぎて読み込めません（対局のファイルは 256 MB まで）";
inline constexpr std::string_view kTooManyGamesMessage =
    "ファイル %s は対局が多すぎて読み込めません（対局のファイルは 1,000,000 局まで）";

struct GameFileRead {
  GameRows games;  // empty unless every game was read
  Message error;   // empty when every game was read, and when the reading was cancelled
  bool cancelled = false;
};

// Every game of the file at path, or none and one message naming the file and what is wrong:
// kCannotOpenMessage, kNotRegularFileMessage, kGameFileTooLargeMessage (over
// kMaxGameFileBytes), kTooManyGamesMessage (over kMaxGames), kTooLargeMessage (more than
// memory holds), kReadErrorMessage, or kBadGameFileMessage with the first bad game. progress is
// told the share done: the file's reading is the first tenth, the checking of its games the
// rest; when it returns false the reading stops and gives nothing, cancelled.
GameFileRead ReadGameFile(const std::string& path, const ReadProgress& progress = {});

}  // namespace vtl
