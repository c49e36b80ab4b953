/*
 * Leaves the verdict to the rules' game-over test and words it for the user.
 */
#include "record/position_check.h"

#include "rules/rules.h"

namespace vtl {

std::string_view WhyUnplayable(const ggf::BoardString& board) {
  if (ai::GameOver(board.position)) return kNoPlayableMoveMessage;
  return {};
}

}  // namespace vtl
