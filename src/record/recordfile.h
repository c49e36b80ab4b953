// Record files: a plain sequence of 16-byte little-endian move records, one per data row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "game/message.h"
#include "record/movelist.h"

namespace vtl {

struct MoveRecord {
  std::int32_t number = 0;
  std::uint8_t colour = 0;  // 0 Black, anything else White
  std::int32_t x = 0;
  std::int32_t y = 0;
};

inline constexpr std::size_t kMoveRecordSize = 16;

// Returned by LoadRecord, to be shown; %s the file's name, %d the fragment's bytes.
inline constexpr std::string_view kIncompleteRecordMessage =
    "ファイル %s は途中で切れたレコードで終わっています（末尾の %d バイトは読み込みませんでした）";
inline constexpr std::string_view kReadErrorMessage =
    "ファイル %s の読み込み中にエラーが発生しました";
// Thrown by the loaders for a file of more than kMaxRecords records, or one that memory
// cannot hold; the list stays as it was.
inline constexpr std::string_view kTooLargeMessage = "ファイル %s は大きすぎて読み込めません";
// 16 bytes a row in the list: a file of 256 MiB takes about as much memory again.
inline constexpr std::size_t kMaxRecords = std::size_t{1} << 24;
// Thrown by SaveRecordFile when the bytes did not all reach the file.
inline constexpr std::string_view kWriteErrorMessage =
    "ファイル %s の書き込み中にエラーが発生しました";

// Bytes 5 to 7 (padding) are written as 0 and ignored on reading.
std::array<char, kMoveRecordSize> EncodeMoveRecord(const MoveRecord& record);
MoveRecord DecodeMoveRecord(const char* bytes);

// Writes one record per data row, the row count taken once. A cell that is not a decimal
// integer throws Error once the rows before it are written. The empty list writes nothing.
// The stream's state is left for the caller to judge.
void SaveRecord(const MoveList& list, std::ostream& out);
// Creates path anew. Error "ファイル %s を作成できません" when it cannot be created, or
// kWriteErrorMessage when writing failed. A game from a set-up start, which the file cannot
// hold, is refused with kTranscriptSetUpMessage before anything is written.
void SaveRecordFile(const MoveList& list, const std::string& path);

// Replaces the list's rows with the whole records read; SelectedRow is left alone. Returns
// the message to show when reading stopped early (kReadErrorMessage) or the input ends in an
// incomplete record (kIncompleteRecordMessage), else the empty one. name fills the %s.
// Reads no further than the end the stream reports at the start, when it reports one.
// Error kTooLargeMessage, the list untouched, past kMaxRecords or when memory runs out.
Message LoadRecord(MoveList& list, std::istream& in, const std::string& name);
// Opens path before the list is touched, and reads up to the length the file has then.
// Error "ファイル %s は開けません" when it cannot be opened or is not a regular file (a
// device, a FIFO, a folder), and the list stays as it was; kTooLargeMessage as LoadRecord.
Message LoadRecordFile(MoveList& list, const std::string& path);

}  // namespace vtl
