// The games of a GGF file as the game list keeps them: the file's text once, and for each game
// one small row (where its text lies, the fields that the list shows, its placements), the game
// itself parsed again from its text only when it is chosen. Plain C++ with no Qt.
//
// A ggf::Game takes 296 bytes before its moves (12 bytes each) and their notes: kept for every
// game, 100,000 games of an 87 MB file took 190 MB besides the text, and 20 million empty games
// 7.7 GB. A row takes 36 bytes and its fields' texts, so the games take the text and a little.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/ggf.h"

namespace vtl {

// The most that a text of games may hold, whether a file or a paste: past either it is refused
// whole. 256 MB and a million games are far more than a list that a person browses, and bound
// what the list takes: about 300 MB for the largest file.
inline constexpr std::size_t kMaxGameFileBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxGames = 1'000'000;

// How far a reading has come, from 0 to 1, now and then (a few thousand times at most);
// returning false stops the reading, which then gives nothing. Called on the reading's thread.
using ReadProgress = std::function<bool(double done)>;

struct GameRowsRead;

class GameRows {
 public:
  // The fields that the list shows, as the game's tags write them (Type "8" without a TY).
  enum Field { kBlack, kWhite, kDate, kType, kResult, kFields };

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // The game's text, from "(;" to ";)".
  std::string_view Text(std::size_t game) const;
  std::string_view Get(std::size_t game, Field field) const;
  // Its placements, the passes left out.
  int Placements(std::size_t game) const { return rows_[game].placements; }
  // Whether it starts from the standard opening position with Black to move.
  bool Standard(std::size_t game) const { return rows_[game].standard; }
  // The whole game, read again from its text; nothing past the end.
  std::optional<ggf::Game> Game(std::size_t game) const;
  // What the rows and texts take in memory, in bytes.
  std::size_t MemoryBytes() const;

 private:
  friend struct GameRowsBuilder;
  friend GameRowsRead ReadGameRows(std::string text, const ReadProgress& progress,
                                   std::size_t maxGames);
  struct Row {
    std::uint32_t at;        // where its text begins in text_
    std::uint32_t size;      // its text's length
    std::uint32_t fieldsAt;  // where its fields begin in fields_, one after the other
    std::uint32_t lengths[kFields];
    std::uint8_t placements;
    bool standard;
  };

  std::string text_;
  std::string fields_;
  std::vector<Row> rows_;
};

struct GameRowsRead {
  enum class Outcome {
    kRead,       // every game, in rows
    kBad,        // a bad game, or none at all: why says which and what is wrong
    kTooLarge,   // more than kMaxGameFileBytes
    kTooMany,    // more than maxGames games
    kCancelled,  // the progress stopped it
  };
  Outcome outcome = Outcome::kRead;
  GameRows rows;    // empty unless read
  std::string why;  // kBad: "game 2: ..."; kTooLarge and kTooMany: the limit passed
};

// Every game of a text (a file read whole, or a paste), checked as ggf::ReadGames checks them,
// kept as rows over the text itself. progress is told the share of the text read so far.
GameRowsRead ReadGameRows(std::string text, const ReadProgress& progress = {},
                          std::size_t maxGames = kMaxGames);

}  // namespace vtl
