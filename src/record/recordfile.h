// Record files: a plain sequence of 16-byte little-endian move records, one per data row.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "record/movelist.h"

namespace vtl {

struct MoveRecord {
  std::int32_t number = 0;
  std::uint8_t colour = 0;  // 0 Black, anything else White
  std::int32_t x = 0;
  std::int32_t y = 0;
};

inline constexpr std::size_t kMoveRecordSize = 16;

std::array<char, kMoveRecordSize> EncodeMoveRecord(const MoveRecord& record);
MoveRecord DecodeMoveRecord(const char* bytes);

// Writes one record per data row. A cell that is not a decimal integer throws Error once
// the rows before it are written. The empty list writes nothing.
void SaveRecord(const MoveList& list, std::ostream& out);
// Creates path anew; Error "ファイル %s を作成できません" when it cannot.
void SaveRecordFile(const MoveList& list, const std::string& path);

// Replaces the list's rows with the records read. Returns the text to show when reading
// stopped early (a read error, a trailing fragment), else the empty text.
std::string LoadRecord(MoveList& list, std::istream& in, const std::string& name);
// Opens path before the list is touched; Error "ファイル %s は開けません" when it cannot.
std::string LoadRecordFile(MoveList& list, const std::string& path);

}  // namespace vtl
