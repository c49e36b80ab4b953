/*
 * Chooses the text for a game event: a pass names the side that must pass, an end compares the
 * disc counts, equal ones being a draw.
 */
#include "game/events.h"

namespace vtl {

Message EventMessage(const GameEvent& event) {
  switch (event.kind) {
    case GameEvent::Kind::Pass:
      return Message(kPassMessage, {event.side == Side::White ? "White" : "Black"});
    case GameEvent::Kind::End:
      break;
  }
  return Message(event.black > event.white   ? kBlackWinsMessage
                 : event.white > event.black ? kWhiteWinsMessage
                                             : kDrawMessage);
}

}  // namespace vtl
