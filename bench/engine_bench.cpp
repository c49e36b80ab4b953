// The game engine alone: move rules, the computer's choice, whole games and perft.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/display.h"
#include "game/game.h"
#include "game/random.h"
#include "record/movelist.h"

namespace vtl {
namespace {

// An engine with nothing behind it: no screen, no list, the real clock.
struct Engine {
  NullDisplay display;
  NullRecorder record;
  Random random;
  // Declared last because members are built in declaration order and destroyed in reverse: the
  // three objects handed to the game exist before it and outlive it.
  Game game{display, record, random};
};

// Position 0: the opening. Position 1: twenty placements into a game, Black to move.
void SetUp(Game& game, int position) {
  game.ResetBoard();
  if (position == 0) return;
  // A source that returns 4242 at every call keeps the clock out of the moves, so each run
  // measures the same mid-game position.
  Random fixed([] { return 4242u; });
  NullDisplay display;
  NullRecorder record;
  // Played in a game of its own, so that the caller's levels, players and random source stay as
  // they were; just the board and the turn are copied over at the end.
  Game play(display, record, fixed);
  play.BlackIsComputer = play.WhiteIsComputer = true;
  play.BlackLevel = 1;
  play.WhiteLevel = 2;
  play.ResetBoard();
  for (int i = 0; i < 20; ++i) {
    play.ComputerMove();
    play.Turn = Opponent(play.Turn);
  }
  game.Board = play.Board;
  game.Turn = play.Turn;
}

void BM_CheckMoveAllCells(benchmark::State& state) {
  // One iteration is a sweep over the whole board, so the time shown is for kBoardSize *
  // kBoardSize calls. Passing false asks for the count of discs turned without turning them, which
  // leaves the same position for the next sweep.
  Engine e;
  SetUp(e.game, static_cast<int>(state.range(0)));
  const Side side = e.game.Turn;
  for (auto _ : state) {
    int total = 0;
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y) total += e.game.CheckMove(x, y, side, false);
    benchmark::DoNotOptimize(total);
  }
  state.SetLabel(state.range(0) == 0 ? "opening" : "mid-game");
}
BENCHMARK(BM_CheckMoveAllCells)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChooseMove(benchmark::State& state) {
  Engine e;
  SetUp(e.game, static_cast<int>(state.range(1)));
  const int level = static_cast<int>(state.range(0));
  e.game.BlackIsComputer = e.game.WhiteIsComputer = true;
  // Both sides get the level, so it applies whichever side SetUp leaves to move.
  e.game.BlackLevel = e.game.WhiteLevel = level;
  const Side side = e.game.Turn;
  for (auto _ : state) benchmark::DoNotOptimize(e.game.ChooseMove(side));
  state.SetLabel(state.range(1) == 0 ? "opening" : "mid-game");
}
BENCHMARK(BM_ChooseMove)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->ArgNames({"level", "position"})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole game of level 3 against level 3, as StartGame plays it.
template <typename Record>
void WholeGame(benchmark::State& state) {
  NullDisplay display;
  Record record;
  Random random;
  Game game(display, record, random);
  game.BlackIsComputer = game.WhiteIsComputer = true;
  game.BlackLevel = game.WhiteLevel = 3;
  std::int64_t discs = 0;
  for (auto _ : state) {
    game.StartGame();
    discs += 64 - game.CountDiscs(CellState::Empty);
  }
  // A game starts with four discs that nobody placed, so they are taken off once per iteration: a
  // full board gives 64 - 0 - 4 = 60 placements. kAvgIterations then divides the sum by the number
  // of games.
  state.counters["placements"] = benchmark::Counter(
      static_cast<double>(discs - 4 * state.iterations()), benchmark::Counter::kAvgIterations);
}
void BM_WholeGameEngineOnly(benchmark::State& state) {
  WholeGame<NullRecorder>(state);
}
// Differs from the engine-only run in the recorder alone, so the gap between the two times is the
// cost of keeping the list.
void BM_WholeGameWithMoveList(benchmark::State& state) {
  WholeGame<MoveList>(state);
}
BENCHMARK(BM_WholeGameEngineOnly)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeGameWithMoveList)->Repetitions(10)->ReportAggregatesOnly(true);

// Passes are a ply; a position where neither side can move is a leaf.
std::uint64_t Perft(Game& game, Side side, int depth) {
  if (depth == 0) return 1;
  std::uint64_t nodes = 0;
  bool moved = false;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      if (game.CheckMove(x, y, side, false) == 0) continue;
      moved = true;
      // The last ply is counted without being played: four legal moves at depth 1 add 4 with no
      // board copied.
      if (depth == 1) {
        ++nodes;
        continue;
      }
      // There is no undo, so the board is copied before the discs are turned and put back after
      // the subtree; the caller gets its board unchanged.
      const auto saved = game.Board;
      game.CheckMove(x, y, side, true);
      game.Board[CellIndex(x, y)] = OwnState(side);
      nodes += Perft(game, Opponent(side), depth - 1);
      game.Board = saved;
    }
  if (moved) return nodes;
  // Reached when side has no move. If the opponent has none either, the game is over and counts as
  // one leaf, however much depth is left.
  if (!game.CanPlace(Opponent(side))) return 1;
  return Perft(game, Opponent(side), depth - 1);
}

void BM_Perft(benchmark::State& state) {
  Engine e;
  const int depth = static_cast<int>(state.range(0));
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    e.game.ResetBoard();
    nodes = Perft(e.game, Side::Black, depth);
    benchmark::DoNotOptimize(nodes);
  }
  // 390216 is the known count for eight plies from the opening, so a mistake in the move rules
  // fails the run instead of yielding a misleading time.
  if (depth == 8 && nodes != 390216) state.SkipWithError("perft(8) is not 390216");
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_Perft)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vtl

BENCHMARK_MAIN();
