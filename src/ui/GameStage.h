// The game's picture and sounds as a person follows them. Every change the game shows passes
// here on its way to the window. A move the person watches come (their click, a computer's
// reply that comes later) plays back turning while that option is on; every other change shows
// at once, after whatever still moves. With sounds on, a watched placement clicks and the
// game's events (a pass, the end) sound as their boxes show.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "game/display.h"
#include "ui/MoveAnimator.h"
#include "ui/Sounds.h"

namespace vtl {

class GameStage final : public Display {
 public:
  struct Window {
    Display& screen;                                  // shows each change at once
    std::function<bool()> watched;                    // a person watches this change come
    std::function<void(const TurningDisc&)> turning;  // a disc drawn mid-turn
    std::function<void()> settled;                    // nothing moves any more
    std::function<std::pair<bool, bool>()> persons;   // Black and White played by a person
  };

  explicit GameStage(Window window);

  void SetAnimation(bool on);
  // nullptr: silent.
  void SetSounds(SoundPlayer* sounds) { sounds_ = sounds; }
  // Everything still moving is shown at its end now, events included.
  void Finish();
  bool Moving() const { return animator_ && animator_->Moving(); }
  bool Ticking() const { return animator_ && animator_->Ticking(); }

  void ShowDisc(int x, int y, CellState state) override;
  void ColorDisc(int x, int y, CellState state) override;
  void HideDisc(int x, int y) override;
  void SetTurnIndicator(Side side) override;
  void SetCounters(int black, int white, int empty) override;
  void SetFrameBrush(Color colour) override;
  void Tell(const GameEvent& event) override;
  void ShowRecordAtStart() override;

 private:
  bool Animated() const { return animate_ && window_.watched(); }
  void Placed(Move cell, CellState state);
  // A change in its turn: after what moves while moves animate, at once otherwise.
  void InTurn(std::function<void()> change);
  void Play(Sound sound) {
    if (sounds_) sounds_->Play(sound);
  }

  Window window_;
  bool animate_ = false;
  std::unique_ptr<MoveAnimator> animator_;  // made when first turned on
  SoundPlayer* sounds_ = nullptr;
};

}  // namespace vtl
