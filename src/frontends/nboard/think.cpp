// The searches of `hint`, `go` and `analyze` on the engine session's worker, and the lines they
// send.
#include <algorithm>
#include <cstdio>

#include "analysis/analysis.h"
#include "analysis/review.h"
#include "frontends/nboard/format.h"
#include "frontends/nboard/protocol.h"
#include "game/game_record.h"
#include "search/book.h"

namespace vtl::nboard {

// Sends each finished iteration as the GUI's "search" lines (a "book" line for the book's
// answer), the best `moves` moves of it when the search values every move, leaving out those
// the book has valued already.
class Protocol::Reporter final : public ai::SearchObserver {
 public:
  Reporter(Protocol& protocol, int moves, std::uint64_t skip)
      : protocol_(protocol), moves_(moves), skip_(skip) {}

  void Iteration(const ai::SearchReport& report) override {
    if (report.moves.empty()) {
      Send(report.line, report.score, report.depth, report.exact, report.book);
      return;
    }
    int sent = 0;
    for (const ai::MoveValue& m : report.moves) {
      if (sent == moves_) break;
      if (m.move >= 0 && (skip_ >> m.move & 1)) continue;
      // The best line belongs to the best move; the others are given alone.
      const bool best = !report.line.empty() && report.line.front() == m.move;
      Send(best ? report.line : std::vector<int>{m.move}, m.value, report.depth, m.exact, false);
      ++sent;
    }
  }

 private:
  void Send(const std::vector<int>& line, int value, int depth, bool exact, bool book) {
    if (line.empty()) return;
    protocol_.Write(std::string(book ? "book " : "search ") + LineText(line) + " " +
                    ValueText(value) + " 0 " + DepthText(depth, exact));
  }

  Protocol& protocol_;
  const int moves_;
  const std::uint64_t skip_;
};

void Protocol::Start(Kind kind, int moves) {
  Stop();
  answered_.store(false);
  const GameRecord& game = engine_.game();
  if (kind != Kind::kAnalyze && game.Over()) {
    // Neither side can place: there is no move to play or to value, not even a pass.
    Write("status the game is over");
    return;
  }
  Job job;
  job.position = game.Position();
  // The GUI's depth is the whole limit: no clock.
  job.limits =
      engine_.MoveLimits({.level = ai::kMaxLevel,
                          .depth = depth_,
                          .exactEmpties = depth_ > 0 ? ai::ExactEmptiesForDepth(depth_) : -1,
                          .threads = options_.threads});
  job.kind = kind;
  job.moves = moves;
  if (kind == Kind::kAnalyze) {
    Write("status analysing the game");
    job.start = game.Start();
    job.startBlack = game.StartBlack();
    job.game.assign(game.Moves().begin(), game.Moves().end());
    job.limits.book = nullptr;
    if (depth_ == 0) {
      // The review's fixed depths: a clock per position would make a long game take minutes.
      const ai::Limits review = ai::ReviewLimits();
      job.limits.seconds = 0;
      job.limits.depth = review.depth;
      job.limits.exactEmpties = review.exactEmpties;
    }
  } else {
    Write("status thinking");
  }
  if (kind == Kind::kHint) {
    const int given = BookHint(moves, &job.bookMoves);
    job.moves = moves - given;
    // The book's moves are all it values; the other legal moves, if asked for, are searched.
    if (given > 0 && (job.moves == 0 || !(ai::LegalMoves(job.position) & ~job.bookMoves))) {
      Write("status");
      return;
    }
  }
  searched_ = true;
  engine_.Run([this, job](ai::Searcher& searcher, const std::atomic<bool>& stop) {
    job.kind == Kind::kAnalyze ? Analyze(searcher, stop, job) : Think(searcher, stop, job);
  });
}

// Sends the book's values of its best `moves` moves, each with the book's line after it, and
// gives their count (none when the book does not hold the position); `valued` gets every move
// the book values.
int Protocol::BookHint(int moves, std::uint64_t* valued) {
  const ai::BookHint hint = engine_.BookHintFor(engine_.game().Position(), moves);
  *valued |= hint.valued;
  for (const ai::BookHint::Line& m : hint.best)
    Write("book " + LineText(m.line) + " " + ValueText(m.value) + " 0 " +
          std::to_string(hint.depth));
  return static_cast<int>(hint.best.size());
}

void Protocol::Think(ai::Searcher& searcher, const std::atomic<bool>& stop, const Job& job) {
  Reporter reporter(*this, job.moves, job.bookMoves);
  ai::StoppableReporter told(reporter, stop);
  ai::Limits limits = job.limits;
  limits.stop = &stop;
  limits.observer = &told;
  std::uint64_t nodes = 0;
  double seconds = 0;
  ai::Result result;
  const bool hint = job.kind == Kind::kHint;
  // Several moves, or the best of those the book left out, need every move's value.
  const bool allMoves =
      hint && (job.moves > 1 || job.bookMoves != 0) && ai::LegalMoves(job.position) != 0;
  if (hint) limits.book = nullptr;  // the book's answer to a hint was given before
  if (allMoves) {
    const ai::RootValues values = searcher.AllMoves(job.position, limits);
    nodes = values.nodes;
    seconds = values.seconds;
  } else {
    result = searcher.Search(job.position, limits);
    nodes = result.nodes;
    seconds = result.seconds;
  }
  // A stopped search's answer is about a position the GUI has left.
  if (stop.load()) return;
  char stats[64];
  std::snprintf(stats, sizeof stats, "nodestats %llu %.2f", static_cast<unsigned long long>(nodes),
                seconds);
  Write(stats);
  if (hint) {
    Write("status");
  } else {
    std::string answer = "=== " + MoveText(result.move);
    if (result.move != ai::kPass) {
      char tail[48];
      std::snprintf(tail, sizeof tail, "/%s/%.2f", ValueText(result.score).c_str(), seconds);
      answer += tail;
    }
    Write(answer);
  }
  answered_.store(true);
}

// Values every position of the game, from its end back to its start, so that the solved
// positions near the end fill the table for those before them; each value is for Black, as
// the GUI draws its graph.
void Protocol::Analyze(ai::Searcher& searcher, const std::atomic<bool>& stop, const Job& job) {
  ai::Limits limits = job.limits;
  limits.stop = &stop;
  std::vector<ai::Position> positions{job.start};
  std::vector<bool> black{job.startBlack};
  for (int move : job.game) {
    positions.push_back(ai::Play(positions.back(), move));
    black.push_back(!black.back());
  }
  for (std::size_t k = positions.size(); k-- > 0;) {
    bool stopped = false;
    const ai::MoveValue v = ai::PositionValue(searcher, positions[k], limits, &stopped);
    if (stopped || stop.load()) return;
    Write("analysis " + std::to_string(k) + " " + ValueText(black[k] ? v.value : -v.value));
  }
  Write("status");
  answered_.store(true);
}

}  // namespace vtl::nboard
