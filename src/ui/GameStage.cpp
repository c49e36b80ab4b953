/*
 * Passes each change of the game on to the window's display, either at once or through the
 * animator's queue. While Animated() holds, ShowDisc and ColorDisc hand their disc to the
 * animator, and the other changes follow it as closures through InTurn, so that counters and
 * events show in the order they were made. A change that is not animated runs Finish first, so
 * nothing still moving can land after it.
 */
#include "ui/GameStage.h"

#include <utility>

namespace vtl {

GameStage::GameStage(Window window) : window_(std::move(window)) {}

void GameStage::SetAnimation(bool on) {
  if (!on) Finish();
  animate_ = on;
  // Made once and kept when the option goes off. Its callbacks hold this, so the stage must stay
  // at its address from here on.
  if (on && !animator_)
    animator_ = std::make_unique<MoveAnimator>(MoveAnimator::Board{
        [this](Move cell, CellState state) { Placed(cell, state); },
        [this](const TurningDisc& disc) { window_.turning(disc); }, [this] { window_.settled(); }});
}

void GameStage::Finish() {
  if (animator_) animator_->Finish();
}

void GameStage::Placed(Move cell, CellState state) {
  window_.screen.ShowDisc(cell.x, cell.y, state);
  Play(Sound::Place);
}

void GameStage::InTurn(std::function<void()> change) {
  if (Animated()) {
    animator_->Then(std::move(change));
  } else {
    Finish();
    change();
  }
}

void GameStage::ShowDisc(int x, int y, CellState state) {
  if (Animated()) {
    animator_->Place({x, y}, state);
    return;
  }
  Finish();
  // Where nobody watches, discs appear as a position is set up or rebuilt, not placed.
  if (window_.watched())
    Placed({x, y}, state);
  else
    window_.screen.ShowDisc(x, y, state);
}

void GameStage::ColorDisc(int x, int y, CellState state) {
  // Tested before Finish, so a state that is no colour leaves running moves alone.
  if (state != CellState::Black && state != CellState::White) return;
  if (Animated()) {
    animator_->Turn({x, y}, state);
    return;
  }
  Finish();
  window_.screen.ColorDisc(x, y, state);
}

void GameStage::HideDisc(int x, int y) {
  InTurn([this, x, y] { window_.screen.HideDisc(x, y); });
}

void GameStage::SetTurnIndicator(Side side) {
  InTurn([this, side] { window_.screen.SetTurnIndicator(side); });
}

void GameStage::SetCounters(int black, int white, int empty) {
  InTurn([this, black, white, empty] { window_.screen.SetCounters(black, white, empty); });
}

void GameStage::SetFrameBrush(Color colour) {
  InTurn([this, colour] { window_.screen.SetFrameBrush(colour); });
}

void GameStage::Tell(const GameEvent& event) {
  // The players when it happened, not when it shows.
  const auto [black, white] = window_.persons();
  const Sound sound = SoundOfEvent(event, black, white);
  // The event is copied into the closure, which may run after the caller's reference has ended.
  InTurn([this, event, sound] {
    Play(sound);
    window_.screen.Tell(event);
  });
}

void GameStage::ShowRecordAtStart() {
  InTurn([this] { window_.screen.ShowRecordAtStart(); });
}

}  // namespace vtl
