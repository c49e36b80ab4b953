// What happened in the game, as values: the windows make its text and its sound.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/message.h"
#include "game/types.h"

namespace vtl {

struct GameEvent {
  enum class Kind : std::uint8_t { Pass, End };
  Kind kind = Kind::End;
  Side side = Side::Black;  // Pass: the side that must pass
  int black = 0;            // End: the discs of each colour
  int white = 0;

  static GameEvent Passed(Side side) { return {Kind::Pass, side, 0, 0}; }
  static GameEvent Ended(int black, int white) { return {Kind::End, Side::Black, black, white}; }
  friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

// The texts of the events (%s: "Black" or "White").
inline constexpr std::string_view kBlackWinsMessage = "黒の勝ちです";
inline constexpr std::string_view kWhiteWinsMessage = "白の勝ちです";
inline constexpr std::string_view kDrawMessage = "同点です";
inline constexpr std::string_view kPassMessage = "%sがスキップします";

// The event's text: its Text() is what the box says in Japanese, and the windows translate it.
Message EventMessage(const GameEvent& event);

}  // namespace vtl
