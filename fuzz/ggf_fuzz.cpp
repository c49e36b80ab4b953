// GGF files come from game servers and other programs, so from anywhere: reading one either
// fails with a message or gives legal games that write and read back to the same games, one
// by one and all together, and that the game list's rows hold over their own texts. A board
// string read formats and reads back the same too.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/gamerows.h"
#include "record/ggf.h"
#include "rules/rules.h"

#include "fuzz_support.h"

using vtl::fuzz::Check;

namespace {

// The moves replay from the start with a pass only where the side to move has no placement.
void CheckLegal(const vtl::ggf::Game& game) {
  vtl::ai::Position position = game.start.position;
  for (const vtl::ggf::Move& move : game.moves) {
    Check(!vtl::ai::GameOver(position));
    if (move.square == vtl::ai::kPass)
      Check(vtl::ai::LegalMoves(position) == 0);
    else
      Check(vtl::ai::Flips(position, move.square) != 0);
    position = vtl::ai::Play(position, move.square);
  }
}

// The game list's rows of the same text hold the same games, each over its own text, or the
// same refusal.
void CheckRows(std::string_view text, const std::optional<std::vector<vtl::ggf::Game>>& games,
               const std::string& error) {
  const vtl::GameRowsRead read = vtl::ReadGameRows(std::string(text));
  if (!games) {
    Check(read.outcome == vtl::GameRowsRead::Outcome::kBad && read.why == error);
    Check(read.rows.empty());
    return;
  }
  Check(read.outcome == vtl::GameRowsRead::Outcome::kRead);
  Check(read.rows.size() == games->size());
  for (std::size_t i = 0; i < games->size(); ++i) {
    const vtl::ggf::Game& game = (*games)[i];
    const std::string_view own = read.rows.Text(i);
    Check(own.substr(0, 2) == "(;" && own.substr(own.size() - 2) == ";)");
    Check(read.rows.Game(i) == game);
    Check(read.rows.Get(i, vtl::GameRows::kBlack) == game.black);
    Check(read.rows.Get(i, vtl::GameRows::kWhite) == game.white);
    Check(read.rows.Get(i, vtl::GameRows::kDate) == game.date);
    Check(read.rows.Get(i, vtl::GameRows::kType) == game.type);
    Check(read.rows.Get(i, vtl::GameRows::kResult) == game.result);
    Check(read.rows.Standard(i) == game.standard());
    int placements = 0;
    for (const vtl::ggf::Move& move : game.moves) placements += move.square != vtl::ai::kPass;
    Check(read.rows.Placements(i) == placements);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string error;
  if (const auto board = vtl::ggf::ParseBoardString(text, &error)) {
    Check(vtl::ggf::ParseBoardString(vtl::ggf::FormatBoardString(*board)) == board);
    Check((board->position.own & board->position.opp) == 0);
  } else {
    Check(!error.empty());
  }

  error.clear();
  const std::optional<std::vector<vtl::ggf::Game>> games = vtl::ggf::ReadGames(text, &error);
  CheckRows(text, games, error);
  if (!games) {
    Check(!error.empty());
    return 0;
  }
  Check(!games->empty());
  std::string all;
  for (const vtl::ggf::Game& game : *games) {
    CheckLegal(game);
    const std::string written = vtl::ggf::WriteGame(game);
    Check(vtl::ggf::ReadGame(written) == game);
    all += written + "\r\n";
  }
  Check(vtl::ggf::ReadGames(all) == games);
  return 0;
}
