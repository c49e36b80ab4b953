// The unfinished game, kept between runs while the option to resume it is on.
#pragma once

#include <optional>

#include "record/keptgame.h"

namespace vtl {

class Session;

// The session's game kept for the next run. Without the option, or without a game to go on
// with, no kept game may outlive this run. A failure to keep it reaches the error box through
// the caller's guard.
void KeepUnfinishedGame(bool resume, const Session& session);
// The game the last run kept, when the option is on. A kept game that cannot be resumed is
// reported and none is given: the start goes on as usual.
std::optional<KeptGame> ResumedGame(bool resume);

}  // namespace vtl
