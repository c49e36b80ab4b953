#include "ui/MoveAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "platform/platform.h"

namespace vtl {

namespace {

CellState Other(CellState state) {
  return state == CellState::Black ? CellState::White : CellState::Black;
}

// Captures lie on the lines through the placed disc, so this is their place along the line.
int Distance(Move a, Move b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

}  // namespace

MoveAnimator::MoveAnimator(Board board, QObject* parent)
    : QObject(parent), board_(std::move(board)) {
  timer_.setInterval(kFrameMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Guarded([this] { Advance(); }); });
}

std::vector<TurningDisc> MoveAnimator::FrameAt(Move cell, const std::vector<TurningDisc>& turns,
                                               double ms) {
  int rings = 1;
  for (const TurningDisc& t : turns) rings = std::max(rings, Distance(t.cell, cell));
  const double span = kMoveMs / (1 + (rings - 1) / 2.0);
  std::vector<TurningDisc> frame;
  frame.reserve(turns.size());
  for (const TurningDisc& t : turns) {
    const double begins = (std::max(Distance(t.cell, cell), 1) - 1) * span / 2;
    const double done = std::clamp((ms - begins) / span, 0.0, 1.0);
    // The disc narrows to a line in its old colour and widens again in its new one.
    frame.push_back({t.cell, done < 0.5 ? Other(t.colour) : t.colour,
                     std::abs(std::cos(std::numbers::pi * done))});
  }
  return frame;
}

void MoveAnimator::Turn(Move cell, CellState to) {
  turns_.push_back({cell, to, 1});
}

void MoveAnimator::Place(Move cell, CellState state) {
  if (turns_.empty()) {
    Then([this, cell, state] { board_.place(cell, state); });
    return;
  }
  Step step;
  step.cell = cell;
  step.state = state;
  step.turns = std::exchange(turns_, {});
  Enqueue(std::move(step));
}

void MoveAnimator::Then(std::function<void()> change) {
  FlushTurns();
  Step step;
  step.change = std::move(change);
  Enqueue(std::move(step));
}

// Turns that no placement followed are made as they came.
void MoveAnimator::FlushTurns() {
  for (const TurningDisc& t : std::exchange(turns_, {})) {
    Step step;
    step.change = [this, t] { board_.draw(t); };
    Enqueue(std::move(step));
  }
}

void MoveAnimator::Finish() {
  FlushTurns();
  finishing_ = true;
  Advance();
}

void MoveAnimator::Enqueue(Step step) {
  queue_.push_back(std::move(step));
  Advance();
}

void MoveAnimator::Advance() {
  // A change may show a modal message, within which more may come or be finished: the loop
  // that runs takes them in order.
  if (advancing_) return;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(advancing_);
  while (!queue_.empty()) {
    if (queue_.front().change) {
      const std::function<void()> change = std::move(queue_.front().change);
      queue_.pop_front();
      timer_.stop();
      change();
      continue;
    }
    if (!queue_.front().begun) {
      queue_.front().begun = true;
      clock_.start();
      board_.place(queue_.front().cell, queue_.front().state);
    }
    const Step& step = queue_.front();
    const double ms = finishing_ ? kMoveMs : static_cast<double>(clock_.elapsed());
    if (ms < kMoveMs) {
      for (const TurningDisc& disc : FrameAt(step.cell, step.turns, ms)) board_.draw(disc);
      if (!timer_.isActive()) timer_.start();
      return;
    }
    // Exactly as without the turning: whole discs in their new colours.
    for (const TurningDisc& disc : step.turns) board_.draw(disc);
    queue_.pop_front();
  }
  timer_.stop();
  finishing_ = false;
  board_.settled();
}

}  // namespace vtl
