// Plays the board's changes back in the order they came, one placement at a time: the placed disc
// appears, the discs it captured turn one after another outward from it, and what came after
// the placement (the counters, the turn, a message) shows once the last has turned. The game
// has moved on at once; only its picture follows. The timer runs only while something moves.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

#include "game/types.h"

namespace vtl {

// A disc as it shows at one moment of its turn: its colour and the share of its width.
struct TurningDisc {
  Move cell = kNoMove;
  CellState colour = CellState::Empty;
  double width = 1;
};

class MoveAnimator : public QObject {
  Q_OBJECT
 public:
  // A placement from its disc's appearance to the last turned disc.
  static constexpr int kMoveMs = 250;
  // About 60 frames a second.
  static constexpr int kFrameMs = 16;

  // What the animator changes on the board.
  struct Board {
    std::function<void(Move cell, CellState state)> place;  // the placed disc appears
    std::function<void(const TurningDisc& disc)> draw;      // a captured disc mid-turn
    std::function<void()> settled;                          // nothing moves any more
  };

  explicit MoveAnimator(Board board, QObject* parent = nullptr);

  // A captured disc takes the colour `to`; it turns with the placement that follows.
  void Turn(Move cell, CellState to);
  // A disc placed: the turns before it are its captures.
  void Place(Move cell, CellState state);
  // Any other change, made in its turn: at once when nothing moves.
  void Then(std::function<void()> change);
  // Every queued change made now, the turns at their end.
  void Finish();

  bool Moving() const { return !queue_.empty() || !turns_.empty(); }
  bool Ticking() const { return timer_.isActive(); }

  // The captured discs of a placement at `cell` as they show `ms` after it: rings of equal
  // distance turn together, each ring starting halfway through the one before, the last ending
  // at kMoveMs.
  static std::vector<TurningDisc> FrameAt(Move cell, const std::vector<TurningDisc>& turns,
                                          double ms);

 private:
  struct Step {
    std::function<void()> change;  // or a placement:
    Move cell = kNoMove;
    CellState state = CellState::Empty;
    std::vector<TurningDisc> turns;  // their final colours
    bool begun = false;
  };
  void Enqueue(Step step);
  // Makes the queued changes up to the next placement still turning.
  void Advance();
  void FlushTurns();

  Board board_;
  std::deque<Step> queue_;
  std::vector<TurningDisc> turns_;  // captures waiting for their placement
  QTimer timer_;
  QElapsedTimer clock_;
  bool advancing_ = false;
  bool finishing_ = false;
};

}  // namespace vtl
