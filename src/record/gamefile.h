// A file of GGF games read whole, with the message to show when it cannot be.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "record/ggf.h"

namespace vtl {

// %s the file's name.
inline constexpr std::string_view kNotRegularFileMessage =
    "%s は通常のファイルではありません（フォルダーや装置は読み込めません）";
// %s the file's name, then what is wrong with which game.
inline constexpr std::string_view kBadGameFileMessage = "ファイル %s の対局を読み込めません: %s";
// Bigger than any collection of games that a person would browse; the games read take a few
// times the file's size in memory.
inline constexpr std::size_t kMaxGameFileBytes = std::size_t{256} << 20;

struct GameFileRead {
  std::vector<ggf::Game> games;
  std::string error;  // empty when every game was read
};

// Every game of the file at path, or none and one message naming the file and what is wrong:
// kCannotOpenMessage, kNotRegularFileMessage, kTooLargeMessage (over kMaxGameFileBytes or
// more than memory holds), kReadErrorMessage, or kBadGameFileMessage with the first bad game.
GameFileRead ReadGameFile(const std::string& path);

}  // namespace vtl
