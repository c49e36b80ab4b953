// Whether a game can be played from a position that the user set up.
#pragma once

#include <string_view>

#include "record/ggf.h"

namespace vtl {

inline constexpr std::string_view kNoPlayableMoveMessage = "どちらの側にも打てる手がありません";

// Empty when a game can go on from the board: the side to move has a placement, or only the
// other side has one (the side to move then passes). Else the message to show.
std::string_view WhyUnplayable(const ggf::BoardString& board);

}  // namespace vtl
