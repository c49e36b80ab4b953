// What the marks above the discs show at a moment, worked out from the game and the options
// alone, so that it can be checked without a window.
#pragma once

#include <array>
#include <vector>

#include "game/game.h"
#include "game/ticket.h"
#include "game/types.h"
#include "session/session.h"
#include "ui/Preferences.h"

namespace vtl {

// kNoMove where a mark is absent.
struct MarkState {
  std::vector<Move> legal;
  Side legalSide = Side::Black;
  Move last = kNoMove;
  Move hint = kNoMove;
  Move cursor = kNoMove;
  std::vector<CellValue> values;
};

// A hint and the ticket of the position it was found for: it shows only there.
struct HintMark {
  Move move = kNoMove;
  PositionTicket ticket;
};

// `cursor` is kNoMove until the keyboard has shown it.
MarkState ComputeMarks(Game& game, const Preferences& prefs, const HintMark& hint, Move cursor,
                       const ValuesMark& values = {});

}  // namespace vtl
