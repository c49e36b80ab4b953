#include "record/recordfile.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "record/convert.h"

namespace vtl {

namespace {

// Saved records are written in blocks, to keep stream calls out of the per-record cost.
constexpr std::size_t kBlockBytes = 4096 * kMoveRecordSize;

void Put32(char* at, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
}

std::int32_t Get32(const char* at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
  return static_cast<std::int32_t>(v);
}

MoveList::Row RowOf(const MoveRecord& record) {
  return {std::to_string(record.number), record.colour != 0 ? kWhiteMark : kBlackMark,
          std::to_string(record.x), std::to_string(record.y)};
}

// Bytes left from the reading position, when the stream can tell.
std::optional<std::size_t> RemainingBytes(std::istream& in) {
  if (!in.good()) return std::nullopt;
  const std::istream::pos_type here = in.tellg();
  if (here == std::istream::pos_type(-1)) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::istream::pos_type end = in.tellg();
  in.clear();
  in.seekg(here);
  if (!in || end == std::istream::pos_type(-1) || end < here) {
    in.clear();
    return std::nullopt;
  }
  return static_cast<std::size_t>(end - here);
}

std::string ReplaceFirst(std::string_view text, std::string_view what, std::string_view with) {
  const auto at = text.find(what);
  if (at == std::string_view::npos) return std::string(text);
  std::string result(text.substr(0, at));
  result += with;
  result += text.substr(at + what.size());
  return result;
}

}  // namespace

std::array<char, kMoveRecordSize> EncodeMoveRecord(const MoveRecord& record) {
  std::array<char, kMoveRecordSize> bytes{};
  Put32(bytes.data(), record.number);
  bytes[4] = static_cast<char>(record.colour);
  Put32(bytes.data() + 8, record.x);
  Put32(bytes.data() + 12, record.y);
  return bytes;
}

MoveRecord DecodeMoveRecord(const char* bytes) {
  MoveRecord record;
  record.number = Get32(bytes);
  record.colour = static_cast<std::uint8_t>(bytes[4]);
  record.x = Get32(bytes + 8);
  record.y = Get32(bytes + 12);
  return record;
}

void SaveRecord(const MoveList& list, std::ostream& out) {
  const int count = list.RowCount();
  if (count == 2 && list.Cell(0, 1).empty()) return;

  std::string block;
  block.reserve(kBlockBytes);
  const auto flush = [&] {
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    block.clear();
  };
  try {
    for (int r = 1; r < count; ++r) {
      MoveRecord record;
      record.number = StrToInt(list.Cell(0, r));
      record.colour = list.Cell(1, r) == kWhiteMark ? 1 : 0;
      record.x = StrToInt(list.Cell(2, r));
      record.y = StrToInt(list.Cell(3, r));
      const auto bytes = EncodeMoveRecord(record);
      block.append(bytes.data(), bytes.size());
      if (block.size() >= kBlockBytes) flush();
    }
  } catch (...) {
    // The rows before the failing one belong in the file.
    flush();
    throw;
  }
  flush();
}

void SaveRecordFile(const MoveList& list, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) throw Error(FormatText(kCannotCreateMessage, path));
  SaveRecord(list, out);
  out.close();
  if (!out) throw Error(FormatText(kWriteErrorMessage, path));
}

std::string LoadRecord(MoveList& list, std::istream& in, const std::string& name) {
  std::vector<MoveList::Row> rows;
  // One allocation for the whole file, with room for the header that ReplaceRows puts in
  // front: growing a vector of a million rows would double the peak memory.
  if (const auto size = RemainingBytes(in)) rows.reserve(*size / kMoveRecordSize + 1);

  // Record by record, so that a failed read keeps every whole record delivered before it
  // (a failing block read would not say how much of the block arrived).
  std::array<char, kMoveRecordSize> bytes;
  std::streamsize pending = 0;  // bytes of an incomplete last record
  bool failed = false;
  for (;;) {
    try {
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } catch (const std::exception&) {
      // Only when the caller asked the stream to throw.
      failed = true;
      break;
    }
    const std::streamsize got = in.gcount();
    if (got == static_cast<std::streamsize>(bytes.size())) {
      rows.push_back(RowOf(DecodeMoveRecord(bytes.data())));
      continue;
    }
    pending = got;
    failed = in.bad() || !in.eof();
    break;
  }

  if (rows.capacity() == rows.size()) rows.reserve(rows.size() + 1);
  list.ReplaceRows(std::move(rows));

  if (failed) return FormatText(kReadErrorMessage, name);
  if (pending != 0)
    // The count goes in first, so that a "%d" in the file's name stays as it is.
    return FormatText(ReplaceFirst(kIncompleteRecordMessage, "%d", std::to_string(pending)), name);
  return {};
}

std::string LoadRecordFile(MoveList& list, const std::string& path) {
  // A folder opens for reading on some systems and only fails at the first read; it is no
  // record file, so it must not cost the user the list.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw Error(FormatText(kCannotOpenMessage, path));
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw Error(FormatText(kCannotOpenMessage, path));
  return LoadRecord(list, in, path);
}

}  // namespace vtl
