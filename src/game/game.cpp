/*
 * Runs one game on the board: finds and applies placements, draws moves for the computer, judges
 * the position after a turn and passes the turn on. A click enters at HumanMove and a new game at
 * StartGame; both can lead into loops that place, judge and change the turn until a person must
 * click or the game ends. When a requester will deliver a move later, the loop leaves its place in
 * pending_ and pendingCount_ and returns, and ResumeWith takes it up again. JudgeBoard takes Turn
 * to be the side that has just placed, so it must come before ChangeTurn.
 */
#include "game/game.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "rules/notation.h"

namespace vtl {

namespace {

struct Scan {
  int dx, dy;
  int xmin, xmax, ymin, ymax;  // where the scan runs at all
};

// The scan order, and the bounds that skip scans which cannot bracket anything.
constexpr Scan kScans[] = {
    {-1, 0, 2, 7, 0, 7},  {+1, 0, 0, 5, 0, 7},  {0, -1, 0, 7, 2, 7},  {0, +1, 0, 7, 0, 5},
    {-1, -1, 2, 7, 2, 7}, {+1, +1, 0, 6, 0, 6}, {-1, +1, 2, 7, 0, 6}, {+1, -1, 0, 6, 2, 7},
};

}  // namespace

// Each scan walks outwards from (x, y) over a run of opposing discs and counts it when a disc of
// the side's own closes it. With apply the runs turn, but the cell itself is left to the caller;
// on an occupied cell they turn too, though the result is 0.
int Game::CheckMove(int x, int y, Side side, bool apply) {
  const bool occupied = Board[CellIndex(x, y)] != CellState::Empty;
  // Without apply an occupied cell changes nothing and counts 0, so skip the scans.
  if (occupied && !apply) return 0;
  const CellState own = OwnState(side);
  const CellState opp = OwnState(Opponent(side));
  int total = 0;
  for (const Scan& s : kScans) {
    if (x < s.xmin || x > s.xmax || y < s.ymin || y > s.ymax) continue;
    int cx = x + s.dx;
    int cy = y + s.dy;
    int m = 0;
    // The look ahead keeps cx and cy on the board, so a run that reaches the edge stops on an
    // opposing disc and counts nothing. From (0, 0) along x with opposing discs on 1 to 7, m gets
    // to 6 and cell 7 fails the test below.
    while (Board[CellIndex(cx, cy)] == opp && OnBoard(cx + s.dx, cy + s.dy)) {
      ++m;
      cx += s.dx;
      cy += s.dy;
    }
    if (m == 0 || Board[CellIndex(cx, cy)] != own) continue;
    total += m;
    if (apply) {
      for (int i = 1; i <= m; ++i) SetDisc(x + s.dx * i, y + s.dy * i, own);
    }
  }
  return occupied ? 0 : total;
}

// Empty is ignored, so this can recolour a cell but not clear it.
void Game::SetDisc(int x, int y, CellState state) {
  if (state != CellState::Black && state != CellState::White) return;
  display_.ColorDisc(x, y, state);
  Board[CellIndex(x, y)] = state;
}

int Game::CountDiscs(CellState state) const {
  return static_cast<int>(std::count(Board.begin(), Board.end(), state));
}

bool Game::CanPlace(Side side) {
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (CheckMove(x, y, side, false) > 0) return true;
  return false;
}

// A computer side first gets a draw among all its legal cells; with two or more of them, levels 2
// and 3 replace it by a narrower draw, and other levels keep it. Without a legal cell the answer
// is kNoMove.
Move Game::ChooseMove(Side side) {
  struct Candidate {
    int x, y, gain;
  };
  std::array<Candidate, kCells> list;
  int n = 0;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (const int gain = CheckMove(x, y, side, false); gain > 0) list[n++] = {x, y, gain};

  Move result = kNoMove;
  if (n == 0) return result;
  const auto pick = [&](const Candidate& c) { result = {c.x, c.y}; };

  if (IsComputer(side)) {
    random_.Reseed();
    pick(list[random_.RandomBelow(n)]);
  }
  const int level = side == Side::Black ? BlackLevel : WhiteLevel;
  if (level == 2 && n >= 2) {
    std::stable_sort(list.begin(), list.begin() + n,
                     [](const Candidate& a, const Candidate& b) { return a.gain > b.gain; });
    int k = 1;
    while (k < n && list[k].gain == list[0].gain) ++k;
    // The draw covers the first K-1 of the K best, as the game always has.
    random_.Reseed();
    pick(list[random_.RandomBelow(k - 1)]);
  } else if (level == 3 && n >= 2) {
    // The centre needs both x and y in 2 to 5, the band only one of them, so the band holds the
    // centre too. (3, 3) is in both, (0, 3) in the band alone, and (1, 1) in no list, so only the
    // first draw can give it.
    std::array<int, kCells> corner, centre, band;
    int nc = 0, nm = 0, nb = 0;
    for (int i = 0; i < n; ++i) {
      const int x = list[i].x, y = list[i].y;
      const bool midX = x >= 2 && x <= 5, midY = y >= 2 && y <= 5;
      if ((x == 0 || x == 7) && (y == 0 || y == 7)) corner[nc++] = i;
      if (midX && midY) centre[nm++] = i;
      if (midX || midY) band[nb++] = i;
    }
    // Later lists override earlier ones: corner, then centre, then band.
    const std::pair<const std::array<int, kCells>*, int> lists[] = {
        {&band, nb}, {&centre, nm}, {&corner, nc}};
    for (const auto& [indices, count] : lists) {
      if (count == 0) continue;
      random_.Reseed();
      pick(list[(*indices)[random_.RandomBelow(count)]]);
    }
  }
  return result;
}

void Game::ChangeTurn() {
  if (Initializing) {
    Turn = Side::Black;
    display_.SetFrameBrush(clBlack);
  } else if (Turn == Side::White) {
    Turn = Side::Black;
    display_.SetTurnIndicator(Side::Black);
  } else {
    Turn = Side::White;
    display_.SetTurnIndicator(Side::White);
  }
}

// Pass means that the opponent of Turn cannot place while Turn can. Turn is not changed here: each
// flow decides for itself whether the side that placed goes again.
JudgeResult Game::JudgeBoard() {
  const Side next = Opponent(Turn);
  const bool moverCanPlace = CanPlace(Turn);
  const bool nextCanPlace = CanPlace(next);
  const int black = CountDiscs(CellState::Black);
  const int white = CountDiscs(CellState::White);
  const int empty = CountDiscs(CellState::Empty);
  display_.SetCounters(black, white, empty);
  if (empty == 0 || (!moverCanPlace && !nextCanPlace)) {
    ShowResult(black, white);
    return JudgeResult::GameOver;
  }
  if (!nextCanPlace) {
    display_.Tell(GameEvent::Passed(next));
    return JudgeResult::Pass;
  }
  return JudgeResult::PlayOn;
}

void Game::ShowResult(int black, int white) {
  display_.Tell(GameEvent::Ended(black, white));
}

bool Game::ShowResultIfOver() {
  if (CanPlace(Side::Black) || CanPlace(Side::White)) return false;
  ShowResult(CountDiscs(CellState::Black), CountDiscs(CellState::White));
  return true;
}

void Game::ComputerMove() {
  PlaceComputerMove(ChooseMove(Turn));
}

void Game::PlaceComputerMove(Move m) {
  // A side that must pass comes here with kNoMove: nothing is placed or recorded, and the flow
  // still goes on to judge the board.
  if (m.x > 7) return;
  PlaceAsRecorded(Turn, m.x, m.y);
  record_.AddMove(Turn == Side::Black, m.x, m.y);
}

// Leaves Turn and the move list alone, so that a replay can use it; whoever plays a new move adds
// it to record_ as well.
void Game::PlaceAsRecorded(Side side, int x, int y) {
  CheckMove(x, y, side, true);
  const CellState own = OwnState(side);
  Board[CellIndex(x, y)] = own;
  display_.ShowDisc(x, y, own);
  LastMove = {x, y};
  played_.Place(side == Side::Black, ai::SquareOfCell(x, y));
}

// True lets the flow go on at once, even when the side had nothing to place. False means that the
// flow must return, because ResumeWith will enter it again at `then` with `count`.
bool Game::TryComputerMove(Pending then, int count) {
  const int level = Turn == Side::Black ? BlackLevel : WhiteLevel;
  if (!requester_ || !IsComputer(Turn) || (level < kStrongLevel && !requester_->AsksEveryLevel())) {
    ComputerMove();
    return true;
  }
  if (!CanPlace(Turn)) return true;  // nothing to think about: the side places nothing
  if (const auto m = requester_->RequestMove(Turn, level)) {
    PlaceComputerMove(*m);
    return true;
  }
  // Set only once RequestMove has returned without a move: until then ResumeWith finds nothing
  // awaited and does nothing.
  pending_ = then;
  pendingCount_ = count;
  return false;
}

// A refused move leaves pending_ as it was, so the game goes on waiting for another.
void Game::ResumeWith(Move m) {
  const Pending then = pending_;
  if (then == Pending::None) return;
  // Only a legal placement, or none when the side has none, continues the game.
  if (m.x > 7 ? CanPlace(Turn) : !OnBoard(m.x, m.y) || CheckMove(m.x, m.y, Turn, false) == 0)
    return;
  // Cleared before the flow goes on, since the next computer turn may set it again for a new
  // request. The `true` passed to the loops below says that this turn's placement is done, so they
  // start with the judging.
  pending_ = Pending::None;
  PlaceComputerMove(m);
  switch (then) {
    case Pending::Reply:
      ContinueReply(true);
      break;
    case Pending::StartFirst:
      AfterStartFirst();
      break;
    case Pending::StartBoth:
      ContinueBoth(pendingCount_, true);
      break;
    case Pending::Replay:
      ContinueReplay(pendingCount_, true);
      break;
    case Pending::None:
      break;
  }
}

void Game::CancelThinking() {
  if (pending_ == Pending::None) return;
  // Cleared before the cancel, so that a move delivered during that call is refused by ResumeWith.
  pending_ = Pending::None;
  if (requester_) requester_->CancelRequest();
}

void Game::AskAgain() {
  if (pending_ == Pending::None) return;
  // Unlike in CancelThinking, pending_ stays set: ResumeWith needs it to accept the new move and
  // to know which flow to enter. If RequestMove gives nothing below, the wait goes on with the
  // same place and count.
  if (requester_) requester_->CancelRequest();
  if (!IsComputer(Turn) || !requester_) {
    pending_ = Pending::None;
    return;
  }
  const int level = Turn == Side::Black ? BlackLevel : WhiteLevel;
  if (level < kStrongLevel && !requester_->AsksEveryLevel())
    ResumeWith(ChooseMove(Turn));
  else if (const auto m = requester_->RequestMove(Turn, level))
    ResumeWith(*m);
}

void Game::PlayerChanged(Side side) {
  ++playerChanges_;
  if (Thinking() && side == Turn) AskAgain();
}

void Game::HumanMove() {
  if (Thinking()) return;
  const int x = CellX, y = CellY;
  if (!OnBoard(x, y)) return;
  if (Board[CellIndex(x, y)] != CellState::Empty) return;
  if (CheckMove(x, y, Turn, false) == 0) return;
  PlaceAsRecorded(Turn, x, y);
  const JudgeResult r = JudgeBoard();
  record_.AddMove(Turn == Side::Black, x, y);
  ChangeTurn();
  if (r == JudgeResult::Pass && !IsComputer(Turn)) ChangeTurn();
  // A computer that must pass goes through ContinueReply too: it places nothing, the judging finds
  // that the person can place, and the turn comes back.
  if (IsComputer(Turn) && r != JudgeResult::GameOver) {
    replyChanges_ = playerChanges_;
    ContinueReply(false);
  }
}

// The computer replies, and places again as long as the person must pass.
void Game::ContinueReply(bool moved) {
  JudgeResult r = JudgeResult::PlayOn;
  // Turn stays with the computer through all the rounds, as a Pass here means that the person
  // cannot place; it changes once, after the loop.
  for (;;) {
    // Its side was given to a person while a box was open: the click is theirs now.
    if (!moved && !IsComputer(Turn)) return;
    if (!moved && !TryComputerMove(Pending::Reply, 0)) return;
    moved = false;
    if ((r = JudgeBoard()) != JudgeResult::Pass) break;
  }
  ChangeTurn();
  // The person's side was given to the computer meanwhile: its turn has come, so it plays.
  if (r != JudgeResult::GameOver && playerChanges_ != replyChanges_ && IsComputer(Turn))
    ContinueReplay(0, false);
}

void Game::ResetBoard() {
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      display_.HideDisc(x, y);
      Board[CellIndex(x, y)] = CellState::Empty;
    }
  LastMove = kNoMove;
  if (const StartPosition* start = record_.Start()) {
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y)
        if (const CellState state = start->cells[CellIndex(x, y)]; state != CellState::Empty) {
          Board[CellIndex(x, y)] = state;
          display_.ShowDisc(x, y, state);
        }
    // The game record gets the start's own side, before Turn may move to the other. If White
    // starts but only Black can place, played_ begins with White to move while Turn becomes Black.
    played_.Reset(ai::PositionOfBoard(Board, start->side), start->side == Side::Black);
    // A side with no placement at the start passes before the first move.
    Turn = start->side;
    if (!CanPlace(Turn) && CanPlace(Opponent(Turn))) Turn = Opponent(Turn);
    display_.SetTurnIndicator(Turn);
    display_.SetCounters(CountDiscs(CellState::Black), CountDiscs(CellState::White),
                         CountDiscs(CellState::Empty));
    return;
  }
  for (auto [x, y, state] : {std::tuple{3, 3, CellState::Black},
                             {4, 4, CellState::Black},
                             {3, 4, CellState::White},
                             {4, 3, CellState::White}}) {
    Board[CellIndex(x, y)] = state;
    display_.ShowDisc(x, y, state);
  }
  played_.Reset();
  Turn = Side::Black;
  display_.SetTurnIndicator(Side::Black);
  display_.SetCounters(2, 2, 60);
}

void Game::ShowPlayed(std::size_t cursor) {
  CancelThinking();
  // A copy is needed because ResetBoard and PlaceAsRecorded both rewrite played_; putting it back
  // at the end is what keeps the moves after the cursor. Turn stays as ResetBoard set it, since
  // placing does not advance it.
  const GameRecord kept = played_;
  ResetBoard();
  for (std::size_t i = 0; i < cursor && i < kept.Length(); ++i) {
    const int square = kept.MoveAt(i);
    if (square == ai::kPass) continue;
    PlaceAsRecorded(kept.BlackMoves(i) ? Side::Black : Side::White, ai::CellXOfSquare(square),
                    ai::CellYOfSquare(square));
  }
  played_ = kept;
  played_.SetCursor(cursor);
}

void Game::StartGame() {
  CancelThinking();
  display_.ShowRecordAtStart();
  record_.TruncateRecord(0);
  ResetBoard();
  // When Black's move is to come later, AfterStartFirst is left to ResumeWith.
  if (BlackIsComputer && TryComputerMove(Pending::StartFirst, 0)) AfterStartFirst();
}

void Game::AfterStartFirst() {
  JudgeBoard();
  ChangeTurn();
  if (BlackIsComputer && WhiteIsComputer) ContinueBoth(0, false);
}

// A game of the computer against itself, at most 64 placements after the first.
void Game::ContinueBoth(int done, bool moved) {
  // A round in which the side must pass counts towards `done` as well. The count saved with a
  // request is that of the unfinished round, so resuming does not count it twice.
  for (; done < 64; ++done) {
    // A side given to a person meanwhile waits for its click; one that must pass places
    // nothing, as the computer's would.
    if (!moved && !IsComputer(Turn) && CanPlace(Turn)) return;
    if (!moved && !TryComputerMove(Pending::StartBoth, done)) return;
    moved = false;
    const JudgeResult r = JudgeBoard();
    ChangeTurn();
    if (r == JudgeResult::GameOver) break;
  }
}

void Game::ComputerContinues(int n) {
  ContinueReplay(n, false);
}

void Game::ContinueReplay(int n, bool moved) {
  constexpr int kComputerMoveLimit = 64;
  while (moved || IsComputer(Turn)) {
    if (!moved && !TryComputerMove(Pending::Replay, n)) return;
    moved = false;
    const JudgeResult r = JudgeBoard();
    ++n;
    // The limit is tested before the turn changes: entered with n = 63, the loop makes one
    // placement, n becomes 64, and Turn stays with the side that placed.
    if (r == JudgeResult::GameOver || n >= kComputerMoveLimit) break;
    // After a Pass, a person gives the turn straight back below, while a computer that cannot
    // place takes a round of its own and places nothing.
    ChangeTurn();
    if (r == JudgeResult::Pass && !IsComputer(Turn)) ChangeTurn();
  }
}

}  // namespace vtl
