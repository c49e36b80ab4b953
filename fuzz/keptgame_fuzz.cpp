// A kept game is a file in the user's folder that anything may have changed: reading one either
// fails or gives an unfinished legal game (its moves up to any damage), which keeps again to a
// text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "record/convert.h"
#include "record/keptgame.h"
#include "record/movelist.h"

#include "fuzz_support.h"

using vtl::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vtl::KeptGame game;
  try {
    game = vtl::ParseKeptGame(text);
  } catch (const vtl::Error&) {
    return 0;
  }
  Check(game.black >= 0 && game.black <= 5 && game.white >= 0 && game.white <= 5);
  Check(!game.rows.empty() && game.rows.size() < 60);
  // A damaged game names the move it broke off at, after the moves it kept.
  Check(game.damage.empty() == (game.damagedMove == 0));
  Check(game.damage.empty() || game.damagedMove > static_cast<int>(game.rows.size()));

  vtl::MoveList list;
  list.WriteHeader();
  list.ReplaceMoves(game.rows);
  const std::string kept = vtl::FormatKeptGame(list, game.black, game.white);
  Check(!kept.empty());  // an unfinished game that was read is one that can be kept
  const vtl::KeptGame again = vtl::ParseKeptGame(kept);
  Check(again.black == game.black && again.white == game.white && again.damage.empty());
  vtl::fuzz::CheckSamePlacements(again.rows, game.rows);
  return 0;
}
