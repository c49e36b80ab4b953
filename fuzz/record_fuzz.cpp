// Record files come from anywhere: loading must never fail, must keep exactly the whole
// records, and saving the list must give those records back. The loaded list is then
// replayed, which must stay on the board whatever positions the file holds.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/display.h"
#include "game/game.h"
#include "game/random.h"
#include "record/convert.h"
#include "record/movelist.h"
#include "record/recordfile.h"
#include "record/replay.h"

#include "fuzz_support.h"

namespace {

using vtl::fuzz::Check;

// Aborts on any disc operation off the board.
class CheckingDisplay : public vtl::NullDisplay {
 public:
  void ShowDisc(int x, int y, vtl::CellState) override { Check(vtl::OnBoard(x, y)); }
  void ColorDisc(int x, int y, vtl::CellState) override { Check(vtl::OnBoard(x, y)); }
  void HideDisc(int x, int y) override { Check(vtl::OnBoard(x, y)); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t records = size / vtl::kMoveRecordSize;
  const std::size_t whole = records * vtl::kMoveRecordSize;

  vtl::MoveList list;
  std::istringstream in(bytes);
  const vtl::Message message = vtl::LoadRecord(list, in, "f.vtl");
  Check(message.empty() == (whole == size));
  Check(list.RowCount() == static_cast<int>(records == 0 ? 2 : records + 1));
  Check(list.GetSelectedRow() == 0);

  if (records > 0) {
    std::ostringstream out;
    vtl::SaveRecord(list, out);  // every loaded cell is a decimal integer: must not throw
    std::string expected = bytes.substr(0, whole);
    for (std::size_t at = 0; at < whole; at += vtl::kMoveRecordSize) {
      expected[at + 4] = expected[at + 4] != 0 ? 1 : 0;
      expected[at + 5] = expected[at + 6] = expected[at + 7] = 0;
    }
    Check(out.str() == expected);
  } else {
    Check(list.Cell(0, 1).empty());
  }

  CheckingDisplay display;
  vtl::Random random([] { return 4242u; });
  vtl::Game game(display, list, random);
  game.BlackIsComputer = game.WhiteIsComputer = true;
  list.StringGrid1Click(list.RowCount() - 1);
  const int before = list.RowCount();
  try {
    vtl::RePlayRecord(game, list);
    Check(list.RowCount() - before <= 64);  // the computer's placements at most
  } catch (const vtl::Error&) {
    Check(list.RowCount() == before);  // a bad row stops the replay before the computer moves
  }
  Check(game.CountDiscs(vtl::CellState::Black) + game.CountDiscs(vtl::CellState::White) +
            game.CountDiscs(vtl::CellState::Empty) ==
        vtl::kCells);
  return 0;
}
