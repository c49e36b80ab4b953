// The kept game's file: read at the start, written or removed at the exit. It sits in the
// user's data folder, where anything may have been put in its place: a symbolic link there is
// never followed, and a file that is not a kept game is never lost, only moved aside under a
// name no other file has.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/keptgame.h"

namespace vtl {

// The lines of the message shown at the start, each a template with the file's name (%s) or
// the move's number (%d) filled in. The first says what was done with the game, then comes
// what is wrong with it (keptgame.h's messages, the transcript reader's, or the ones below),
// then where the damaged file went.
inline constexpr std::string_view kKeptGameLinkMessage =
    "中断したゲーム %s はシンボリックリンクなので、読まずに再開しませんでした";
inline constexpr std::string_view kKeptGameUnreadableMessage =
    "中断したゲーム %s は読めないので、再開しませんでした";
inline constexpr std::string_view kKeptGameDamagedMessage =
    "中断したゲーム %s は壊れているので、再開しませんでした";
inline constexpr std::string_view kKeptGamePartMessage =
    "中断したゲーム %s は %d 手目から壊れているので、その前の手までを再開しました";
inline constexpr std::string_view kKeptGameTooLargeMessage = "中断したゲームにしては大きすぎます";
inline constexpr std::string_view kKeptGameSetAsideMessage = "壊れたファイルは %s として残しました";
inline constexpr std::string_view kKeptGameNotSetAsideMessage =
    "壊れたファイルは別の名前にできなかったので、そのまま残しました";
// At the exit: a damaged file found where the game goes is moved aside first (its message
// then goes on as above), or the game is not written.
inline constexpr std::string_view kKeptGameMovedAtExitMessage =
    "中断したゲーム %s は壊れていたので、別の名前にしてからゲームを書き込みました";
inline constexpr std::string_view kKeptGameLinkNotWrittenMessage =
    "中断したゲーム %s はシンボリックリンクなので、ゲームを書き込みませんでした";
inline constexpr std::string_view kKeptGameNotReplacedMessage =
    "中断したゲーム %s は壊れていて別の名前にできないので、ゲームを書き込みませんでした";

// A kept game is a few hundred bytes; anything much larger is not one.
inline constexpr std::size_t kMaxKeptGameBytes = 64 * 1024;

struct KeptGameFound {
  std::optional<KeptGame> game;  // to resume: the whole game, or its moves before the damage
  std::vector<Message> report;   // the lines of the message to show; none when all was well
};

// Nothing when there is no file. A damaged file is moved aside, to "NAME.damaged.EXT", else
// "NAME.damaged-2.EXT" and on, never over another file.
KeptGameFound ReadKeptGameFile(const std::string& path);

// Writes text whole in place of the kept game, through a new file in the same folder that then
// replaces it, so that a failure leaves the old one; makes the folder when needed. A damaged
// file there is moved aside first; gives the lines of the message that says so, else none.
// Error, with nothing changed, when a link, a folder or another such thing is in the way, or
// the file cannot be written. The empty text removes a kept game, and leaves anything else
// that is there as it is.
std::vector<Message> KeepGameFile(const std::string& path, std::string_view text);

}  // namespace vtl
