// Transcripts come from the clipboard, so from anywhere: reading one either fails with a
// message or gives rows of a legal game that write back to the same game and read again
// to the same rows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record/convert.h"
#include "record/movelist.h"
#include "record/transcript.h"

#include "fuzz_support.h"

using vtl::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<vtl::MoveRow> rows;
  try {
    rows = vtl::ParseTranscript(text);
  } catch (const vtl::Error& e) {
    Check(e.what()[0] != '\0');
    // The rows before the failure are a legal game of their own, which writes back whole.
    const vtl::TranscriptRead read = vtl::ReadTranscript(text);
    Check(read.failure.Text() == e.what() && read.rows.size() < 60);
    Check(read.failedMove > static_cast<int>(read.rows.size()) || read.failedMove == 0);
    if (!read.rows.empty()) {
      vtl::MoveList list;
      list.ReplaceMoves(read.rows);
      vtl::fuzz::CheckSamePlacements(vtl::ParseTranscript(vtl::FormatTranscript(list)), read.rows);
    }
    return 0;
  }
  // Black can place at the start, so a transcript that was read begins with a placement.
  Check(!rows.empty() && rows.size() <= 60);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Check(rows[i].number == static_cast<std::int32_t>(i) + 1);
    Check(vtl::OnBoard(rows[i].x, rows[i].y));
    Check(rows[i].kind == vtl::MoveRow::Kind::Black || rows[i].kind == vtl::MoveRow::Kind::White);
  }

  vtl::MoveList list;
  list.ReplaceMoves(rows);
  std::string written;
  try {
    written = vtl::FormatTranscript(list);
  } catch (const vtl::Error&) {
    Check(false);  // a game that was read is always a game that can be written
  }
  Check(written.size() == 2 * rows.size());
  const std::vector<vtl::MoveRow> again = vtl::ParseTranscript(written);
  vtl::fuzz::CheckSamePlacements(again, rows);
  return 0;
}
