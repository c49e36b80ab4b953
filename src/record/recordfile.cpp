#include "record/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "record/convert.h"
#include "record/fd.h"
#include "record/transcript.h"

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

// Loaded files are read in blocks of whole records.
constexpr std::size_t kReadBlockBytes = 4096 * kMoveRecordSize;

MoveRow RowOf(const MoveRecord& record) {
  return {record.number, record.x, record.y,
          record.colour != 0 ? MoveRow::Kind::White : MoveRow::Kind::Black};
}

[[noreturn]] void TooLarge(const std::string& name) {
  throw Error(Message(kTooLargeMessage, {name}));
}

// Room for every record of a file of that many bytes, in one allocation: growing a vector
// of a million rows would double the peak memory. One more row for the empty list's.
std::vector<MoveRow> RowsFor(std::size_t bytes, const std::string& name) {
  if (bytes / kMoveRecordSize > kMaxRecords) TooLarge(name);
  std::vector<MoveRow> rows;
  try {
    rows.reserve(bytes / kMoveRecordSize + 1);
  } catch (const std::bad_alloc&) {
    TooLarge(name);
  }
  return rows;
}

void AddRow(std::vector<MoveRow>& rows, const char* record, const std::string& name) {
  if (rows.size() >= kMaxRecords) TooLarge(name);
  try {
    rows.push_back(RowOf(DecodeMoveRecord(record)));
  } catch (const std::bad_alloc&) {
    TooLarge(name);
  }
}

// The list takes the rows without allocating, so that it changes entirely or not at all.
void Deliver(MoveList& list, std::vector<MoveRow> rows, const std::string& name) {
  if (rows.empty()) {
    try {
      rows.emplace_back();
    } catch (const std::bad_alloc&) {
      TooLarge(name);
    }
  }
  // The file holds moves from the standard opening alone.
  list.ReplaceGame(std::nullopt, std::move(rows));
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
      if (const MoveRow* move = list.MoveAt(r)) {
        record = {move->number,
                  move->kind == MoveRow::Kind::White ? std::uint8_t{1} : std::uint8_t{0}, move->x,
                  move->y};
      } else {
        record.number = StrToInt(list.Cell(0, r));
        record.colour = list.Cell(1, r) == kWhiteMark ? 1 : 0;
        record.x = StrToInt(list.Cell(2, r));
        record.y = StrToInt(list.Cell(3, r));
      }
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
  // Refused before the file is opened, so that an older file of that name stays whole.
  if (list.Start()) throw Error(kTranscriptSetUpMessage);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) throw Error(Message(kCannotCreateMessage, {path}));
  SaveRecord(list, out);
  out.close();
  if (!out) throw Error(Message(kWriteErrorMessage, {path}));
}

Message LoadRecord(MoveList& list, std::istream& in, const std::string& name) {
  const std::optional<std::size_t> size = RemainingBytes(in);
  std::vector<MoveRow> rows = RowsFor(size.value_or(0), name);

  // Record by record, so that a failed read keeps every whole record delivered before it
  // (a failing block read would not say how much of the block arrived).
  std::array<char, kMoveRecordSize> bytes;
  std::size_t left = size.value_or(std::numeric_limits<std::size_t>::max());
  std::size_t pending = 0;  // bytes of an incomplete last record
  bool failed = false;
  while (left > 0) {
    const std::size_t want = std::min(left, kMoveRecordSize);
    try {
      in.read(bytes.data(), static_cast<std::streamsize>(want));
    } catch (const std::exception&) {
      // Only when the caller asked the stream to throw.
      failed = true;
      break;
    }
    const auto got = static_cast<std::size_t>(in.gcount());
    left -= got;
    if (got == kMoveRecordSize) {
      AddRow(rows, bytes.data(), name);
      continue;
    }
    pending = got;
    // Short of the reported end only when the stream ended sooner.
    if (got < want) failed = in.bad() || !in.eof();
    break;
  }

  Deliver(list, std::move(rows), name);
  if (failed) return Message(kReadErrorMessage, {name});
  if (pending != 0) return Message(kIncompleteRecordMessage, {name, std::to_string(pending)});
  return {};
}

Message LoadRecordFile(MoveList& list, const std::string& path) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) throw Error(Message(kCannotOpenMessage, {path}));
  // Only a regular file has a length to stop at: a device such as /dev/zero never ends,
  // and a folder is no record file. Either must not cost the user the list.
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
    throw Error(Message(kCannotOpenMessage, {path}));
  const auto size = static_cast<std::size_t>(status.st_size);
  std::vector<MoveRow> rows = RowsFor(size, path);

  std::vector<char> block(kReadBlockBytes);
  std::size_t done = 0;  // bytes read of size
  std::size_t held = 0;  // bytes of a record cut by the end of a read, at the block's start
  bool failed = false;
  while (done < size) {
    const std::size_t want = std::min(block.size() - held, size - done);
    const ssize_t n = ::read(fd.get(), block.data() + held, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed = true;
      break;
    }
    if (n == 0) break;  // the file got shorter since it was opened
    done += static_cast<std::size_t>(n);
    held += static_cast<std::size_t>(n);
    const std::size_t whole = held - held % kMoveRecordSize;
    for (std::size_t at = 0; at < whole; at += kMoveRecordSize)
      AddRow(rows, block.data() + at, path);
    std::memmove(block.data(), block.data() + whole, held - whole);
    held -= whole;
  }

  Deliver(list, std::move(rows), path);
  if (failed) return Message(kReadErrorMessage, {path});
  if (held != 0) return Message(kIncompleteRecordMessage, {path, std::to_string(held)});
  return {};
}

}  // namespace vtl
