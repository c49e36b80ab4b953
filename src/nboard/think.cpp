// The searches of `hint` and `go` on their own thread, and the lines they send.
#include <algorithm>
#include <cstdio>

#include "ai/analysis.h"
#include "ai/book.h"
#include "ai/review.h"
#include "nboard/format.h"
#include "nboard/session.h"

namespace vtl::nboard {

// Sends each finished iteration as the GUI's "search" lines (a "book" line for the book's
// answer), the best `moves` moves of it when the search values every move, leaving out those
// the book has valued already.
class Session::Reporter final : public ai::SearchObserver {
 public:
  Reporter(Session& session, int moves, std::uint64_t skip)
      : session_(session), moves_(moves), skip_(skip) {}

  void Iteration(const ai::SearchReport& report) override {
    if (session_.stop_.load()) return;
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
    session_.Write(std::string(book ? "book " : "search ") + LineText(line) + " " +
                   ValueText(value) + " 0 " + DepthText(depth, exact));
  }

  Session& session_;
  const int moves_;
  const std::uint64_t skip_;
};

ai::Limits Session::SearchLimits() {
  ai::Limits limits = ai::LevelLimits(5);
  if (depth_ > 0) {
    // The GUI's depth is the whole limit: no clock.
    limits.seconds = 0;
    limits.depth = depth_;
    limits.exactEmpties = ExactEmptiesForDepth(depth_);
  }
  if (options_.threads > 0) limits.threads = std::min(options_.threads, ai::kMaxThreads);
  limits.stop = &stop_;
  limits.book = options_.book;
  limits.bookDraw = static_cast<std::uint32_t>(draws_());
  return limits;
}

void Session::Start(Kind kind, int moves) {
  Stop();
  stop_.store(false);
  answered_.store(false);
  if (kind != Kind::kAnalyze && ai::GameOver(position_)) {
    // Neither side can place: there is no move to play or to value, not even a pass.
    Write("status the game is over");
    return;
  }
  Job job;
  job.position = position_;
  job.limits = SearchLimits();
  job.kind = kind;
  job.moves = moves;
  if (kind == Kind::kAnalyze) {
    Write("status analysing the game");
    job.start = start_;
    job.startBlack = startBlack_;
    job.game = moves_;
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
    job.limits.bookMargin = 0;
    const int given = BookHint(moves, &job.bookMoves);
    job.moves = moves - given;
    // The book's moves are all it values; the other legal moves, if asked for, are searched.
    if (given > 0 && (job.moves == 0 || !(ai::LegalMoves(position_) & ~job.bookMoves))) {
      Write("status");
      return;
    }
  }
  if (!searcher_) searcher_ = std::make_unique<ai::Searcher>(options_.tableMegabytes);
  thread_ = std::thread([this, job] { job.kind == Kind::kAnalyze ? Analyze(job) : Think(job); });
}

// Sends the book's values of its best `moves` moves, each with the book's line after it, and
// gives their count (none when the book does not hold the position); `valued` gets every move
// the book values.
int Session::BookHint(int moves, std::uint64_t* valued) {
  if (!options_.book) return 0;
  const ai::book::Book& book = *options_.book;
  const std::vector<ai::book::BookMove> values = book.Moves(position_);
  if (values.empty()) return 0;
  const auto entry = book.Find(position_);
  const int depth = entry ? entry->depth : 0;
  const int count = std::min<int>(moves, static_cast<int>(values.size()));
  for (const ai::book::BookMove& m : values) *valued |= std::uint64_t{1} << m.move;
  for (int i = 0; i < count; ++i) {
    std::vector<int> line{values[i].move};
    const ai::book::Next next = ai::book::After(position_, values[i].move);
    if (!next.over) {
      if (next.passed) line.push_back(ai::kPass);
      const std::vector<int> rest = ai::book::Line(book, next.position);
      line.insert(line.end(), rest.begin(), rest.end());
    }
    Write("book " + LineText(line) + " " + ValueText(values[i].value) + " 0 " +
          std::to_string(depth));
  }
  return count;
}

void Session::Think(const Job& job) {
  Reporter reporter(*this, job.moves, job.bookMoves);
  ai::Limits limits = job.limits;
  limits.observer = &reporter;
  std::uint64_t nodes = 0;
  double seconds = 0;
  ai::Result result;
  const bool hint = job.kind == Kind::kHint;
  // Several moves, or the best of those the book left out, need every move's value.
  const bool allMoves =
      hint && (job.moves > 1 || job.bookMoves != 0) && ai::LegalMoves(job.position) != 0;
  if (hint) limits.book = nullptr;  // the book's answer to a hint was given before
  if (allMoves) {
    const ai::RootValues values = searcher_->AllMoves(job.position, limits);
    nodes = values.nodes;
    seconds = values.seconds;
  } else {
    result = searcher_->Search(job.position, limits);
    nodes = result.nodes;
    seconds = result.seconds;
  }
  // A stopped search's answer is about a position the GUI has left.
  if (stop_.load()) return;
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
void Session::Analyze(const Job& job) {
  std::vector<ai::Position> positions{job.start};
  std::vector<bool> black{job.startBlack};
  for (int move : job.game) {
    positions.push_back(ai::Play(positions.back(), move));
    black.push_back(!black.back());
  }
  for (std::size_t k = positions.size(); k-- > 0;) {
    bool stopped = false;
    const ai::MoveValue v = ai::PositionValue(*searcher_, positions[k], job.limits, &stopped);
    if (stopped || stop_.load()) return;
    Write("analysis " + std::to_string(k) + " " + ValueText(black[k] ? v.value : -v.value));
  }
  Write("status");
  answered_.store(true);
}

}  // namespace vtl::nboard
