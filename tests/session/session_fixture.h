// A session without windows for tests: a worker that answers only when told, analyses that
// report what the test says, and a host whose posted calls run when the test lets time pass.
#pragma once

#include "session/session.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "search/book.h"
#include "support/fake_worker.h"
#include "support/test_clock.h"
#include "support/test_support.h"

namespace vtl::test {

// The session's host on the test's clock: its calls, even those of no delay, wait for the test.
class QueueHost : public SessionHost, public TestClock {
 public:
  void Post(int ms, std::function<void()> call) override { TestClock::Post(ms, std::move(call)); }
  std::int64_t Now() override { return TestClock::Now(); }
  void BusyChanged(bool on) override { busy = on; }
  void HintChanged() override { ++hintChanges; }
  void ValuesChanged() override { ++valuesChanges; }

  bool busy = false;
  int hintChanges = 0;
  int valuesChanges = 0;
};

// Every legal move valued at its round, 4 plies deep and two more each round, exact from round
// 3; the rounds from `first` run at once, one report each, until the stop rises.
inline void ScriptedValues(ai::Searcher&, const ai::Position& p, const std::atomic<bool>& stop,
                           int first, const ai::RoundReport& report) {
  for (int round = first; !stop; ++round) {
    ai::RoundValues r;
    r.round = round;
    r.values.depth = 4 + 2 * round;
    r.values.exact = round >= 3;
    int bonus = 10;
    for (std::uint64_t m = ai::LegalMoves(p); m; m &= m - 1)
      r.values.moves.push_back({std::countr_zero(m), round + bonus--, r.values.exact});
    r.values.line = {r.values.moves.front().move};
    report(r);
    if (r.values.exact) return;
  }
}

struct Fixture {
  explicit Fixture(int black = 0, int white = 4) {
    session.game().BlackIsComputer = black > 0;
    session.game().BlackLevel = std::max(black, 1);
    session.game().WhiteIsComputer = white > 0;
    session.game().WhiteLevel = std::max(white, 1);
  }

  Session::Analyses Scripted() {
    Session::Analyses a;
    a.values = ScriptedValues;
    a.book = [this] { return book; };
    a.review = [this](
                   ai::Searcher&, const ai::Position& start, bool black,
                   const std::vector<int>& moves, const ai::ReviewProgress& progress,
                   const std::atomic<bool>* stop) -> std::optional<std::vector<ai::ReviewedMove>> {
      ++reviewsRun;
      reviewedFrom = {start, black};
      progress(1, static_cast<int>(moves.size()));
      if (stop && *stop) return std::nullopt;
      return std::vector<ai::ReviewedMove>(moves.size());
    };
    return a;
  }

  Game& game() { return session.game(); }
  void Click(int x, int y) {
    game().CellX = x;
    game().CellY = y;
    session.DropHint();
    game().HumanMove();
  }
  std::uint64_t Latest() const { return worker ? worker->issued : 0; }
  void Review() {
    session.RequestReview({19, 18},
                          {[this](int, int) { ++progress; }, [this](const auto&) { ++reviewsDone; },
                           [](const Message&) {}});
  }
  int Rows() { return moves.Cell(0, 1).empty() ? 0 : moves.RowCount() - 1; }
  // Settles the position and lets the values start.
  void Settle() { host.Run(); }

  RecordingDisplay display;
  MoveList moves;
  std::uint32_t millisecond = 1;
  Random random{[this] { return millisecond; }};
  QueueHost host;
  FakeWorker* worker = nullptr;
  int reviewsRun = 0, reviewsDone = 0, progress = 0;
  std::pair<ai::Position, bool> reviewedFrom;  // where the last review began
  const ai::book::Book* book = nullptr;        // never the one built into the program
  Session session{display,
                  moves,
                  random,
                  host,
                  [this](ai::ThinkingWorker::Done d) {
                    auto made = std::make_unique<FakeWorker>(std::move(d));
                    worker = made.get();
                    return made;
                  },
                  Scripted()};
};

}  // namespace vtl::test
