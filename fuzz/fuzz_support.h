// What the fuzz targets check with. A broken property aborts, so that libFuzzer keeps the input
// and the corpus replay fails.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "record/movelist.h"

namespace vtl::fuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// Checks that a game read back places the same discs, in the same order, as the game written.
inline void CheckSamePlacements(const std::vector<MoveRow>& again,
                                const std::vector<MoveRow>& rows) {
  Check(again.size() == rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    Check(again[i].x == rows[i].x && again[i].y == rows[i].y && again[i].kind == rows[i].kind);
}

}  // namespace vtl::fuzz
