// The computer's levels and what each asks of the search. Header-light on purpose: the game's
// flow (game/game.h) includes it for the level numbers and needs nothing of the search.
#pragma once

namespace vtl::ai {

struct Limits;

// The computer levels from here up think on the search, elsewhere than the game's flow; the
// levels below are the game's own players, which never search.
inline constexpr int kStrongLevel = 4;
inline constexpr int kMaxLevel = 5;

// Discs below the book's best move that a level's book move may give away, so that its
// openings vary.
inline constexpr int kLevel4BookMargin = 4;
inline constexpr int kLevel5BookMargin = 2;
// The placements of a game that level 5 varies; later book moves are the best. Deeper in the
// book its values rest on fewer leaves, and the guard games against another engine were lost
// after a move drawn there.
inline constexpr int kLevel5BookVaried = 8;

// A level with what a front-end's options change of it.
struct Strength {
  int level = kMaxLevel;
  // > 0: the middle game's plies instead of the level's, with neither clock nor node budget.
  int depth = 0;
  int exactEmpties = -1;  // >= 0: the solve's empties instead of the level's
  double seconds = 0;     // > 0: the time per move instead of the level's (or the depth's none)
  int threads = 0;        // > 0: threads instead of one per core
  int bookMargin = -1;    // >= 0: discs a book move may give away instead of the level's
};

// The limits of the strong levels, 4 and 5: any level up to 4 gets level 4's limits, any above
// it level 5's. Both search with one thread per core. The book margin is the level's; the book
// itself is the caller's to give.
Limits LevelLimits(int level);
Limits LevelLimits(const Strength& strength);

// The endgame's exact depth for a middle-game depth: a solve of that many empties costs about
// what the middle-game search of that depth does.
int ExactEmptiesForDepth(int depth);

}  // namespace vtl::ai
