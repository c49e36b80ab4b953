#include "ui/OpeningName.h"

#include <QMetaObject>

#include <optional>
#include <vector>

#include "analysis/openings.h"
#include "game/game.h"
#include "game/ticket.h"
#include "record/movelist.h"
#include "rules/notation.h"
#include "rules/rules.h"
#include "session/session.h"
#include "ui/StatusPanel.h"

namespace vtl {

namespace {

// The named line the list's game follows, when that game is the one on the board.
std::optional<std::size_t> OpeningOfGame(const MoveList& moves, const Game& game) {
  if (moves.Start()) return std::nullopt;
  std::vector<int> squares;
  for (int r = 1; r < moves.RowCount() && r <= kCells; ++r) {
    const MoveRow* row = moves.MoveAt(r);
    if (!row || !OnBoard(row->x, row->y)) break;
    squares.push_back(ai::SquareOfCell(row->x, row->y));
  }
  const ai::Replayed played = ai::Replay(ai::OpeningPosition(), true, squares);
  if (played.fault != ai::ReplayFault::kNone) return std::nullopt;
  // A list loaded over the game and not yet replayed is not the game on the board.
  const ai::Position blackToMove =
      played.black ? played.end : ai::Position{played.end.opp, played.end.own};
  if (blackToMove != ai::PositionOfBoard(game.Board, Side::Black)) return std::nullopt;
  return ai::NameOpening(squares);
}

}  // namespace

OpeningName::OpeningName(const Session& session, const Game& game, const MoveList& moves,
                         StatusPanel& status)
    : session_(session), game_(game), moves_(moves), status_(status) {}

void OpeningName::ShowBestLine(bool on) {
  bestLine_ = on;
  UpdateBestLine();
}

void OpeningName::ShowName(bool on) {
  name_ = on;
  UpdateName();
}

void OpeningName::UpdateBestLine() {
  // Only the line of the position on the board.
  const ValuesMark& found = session_.Values();
  status_.ShowBestLine(bestLine_, found.ticket == TicketOf(game_) ? &found : nullptr);
}

void OpeningName::UpdateName() {
  const auto opening = name_ ? OpeningOfGame(moves_, game_) : std::optional<std::size_t>();
  if (status_.ShowOpeningName(name_, opening)) UpdateBestLine();
}

void OpeningName::Follow() {
  if (!name_ || queued_) return;
  // A person's placement reaches the list after the board shows it: the name is read once both
  // have it, and once for a whole game played at a stroke.
  queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        queued_ = false;
        UpdateName();
      },
      Qt::QueuedConnection);
}

}  // namespace vtl
