// The session's move values, and the display it follows the game through.
#include <algorithm>
#include <bit>

#include "rules/notation.h"
#include "session/session.h"

namespace vtl {

// Keeps the move values, and the line that goes with them, in step with the board. The game draws
// through the session, which passes the calls on to display_ and, when a disc appears or goes or
// the turn changes, also runs FollowValues. That compares the position's ticket with the one being
// valued and, if they differ, drops the old values and has Schedule put the thread to work.
// Finished rounds come back through ValuesArrived, which replaces the stored values and tells
// host_.
void Session::SetMoveValues(bool on) {
  valuesOn_ = on;
  FollowValues();
}

void Session::SetBestLine(bool on) {
  lineOn_ = on;
  FollowValues();
}

bool Session::ValuesWanted() {
  return Analysing() && !game_.Thinking() && !game_.IsComputer(game_.Turn) &&
         game_.CanPlace(game_.Turn);
}

void Session::FollowValues() {
  if (hintWanted_ && TicketOf(game_) != hintTicket_) DropHint();
  if (!ValuesWanted()) {
    ForgetValues();
    Schedule();
    return;
  }
  const PositionTicket now = TicketOf(game_);
  // The same position keeps its finished rounds and the task under way, so repeated calls cost
  // nothing.
  if (following_ && values_.ticket == now) return;
  ForgetValues();
  following_ = true;
  values_.ticket = now;
  // A move or a replay changes the board cell by cell: start once it has settled.
  Later(0, [this, now] {
    // A replay posts one such call for each position it passes through; the earlier ones find
    // another ticket here and leave settled_ alone.
    if (!following_ || values_.ticket != now) return;
    settled_ = true;
    Schedule();
  });
  Schedule();
}

void Session::ForgetValues() {
  const bool had = !values_.values.empty();
  // Zeroing ticket_ makes ValuesArrived drop rounds already posted. Schedule is left to the
  // caller.
  if (running_ == Work::Values) {
    running_ = Work::None;
    ticket_ = 0;
    engine_.Cancel();
  }
  values_ = {};
  following_ = false;
  settled_ = false;
  // Start(Work::Values) begins at valuesRound_ + 1, so -1 makes the next task begin at round 0.
  valuesRound_ = -1;
  valuesDepth_ = 0;
  valuesDone_ = false;
  if (had) host_.ValuesChanged();
}

void Session::ValuesArrived(std::uint64_t ticket, const ai::RoundValues& round) {
  if (ticket == 0 || ticket != ticket_ || running_ != Work::Values) return;
  const std::vector<ai::MoveValue>& values = round.values.moves;
  std::vector<CellValue> cells;
  for (const ai::MoveValue& v : values)
    cells.push_back({ai::CellOfSquare(v.move), v.value, v.exact, v.book});
  values_.values = std::move(cells);
  values_.line.clear();
  for (int square : round.values.line) values_.line.push_back(ai::CellOfSquare(square));
  valuesRound_ = round.round;
  valuesDepth_ = round.values.depth;
  const int empties = kCells - std::popcount(values_.ticket.black | values_.ticket.white);
  valuesDone_ = round.values.exact || round.round + 1 >= ai::ValuesPlanFor(empties).Rounds() ||
                std::all_of(values.begin(), values.end(), [](const auto& v) { return v.exact; });
  if (hintWanted_ && (valuesDone_ || valuesDepth_ >= kHintDepth) && !values_.values.empty()) {
    hintWanted_ = false;
    ShowHint(values_.values.front().cell);
  }
  if (valuesDone_) {
    // The remaining posts of this task, TaskEnded among them, then find another ticket, and
    // Schedule below can give the thread other work.
    running_ = Work::None;
    ticket_ = 0;
  }
  host_.ValuesChanged();
  Schedule();
}

// ---- the display, followed

void Session::ShowDisc(int x, int y, CellState state) {
  display_.ShowDisc(x, y, state);
  FollowValues();
}

void Session::ColorDisc(int x, int y, CellState state) {
  display_.ColorDisc(x, y, state);
}

void Session::HideDisc(int x, int y) {
  display_.HideDisc(x, y);
  FollowValues();
}

void Session::SetTurnIndicator(Side side) {
  display_.SetTurnIndicator(side);
  FollowValues();
}

void Session::SetCounters(int black, int white, int empty) {
  display_.SetCounters(black, white, empty);
}

void Session::SetFrameBrush(Color colour) {
  display_.SetFrameBrush(colour);
}

void Session::Tell(const GameEvent& event) {
  display_.Tell(event);
}

void Session::ShowRecordAtStart() {
  display_.ShowRecordAtStart();
}

}  // namespace vtl
