// The searches of `hint` and `go` on their own thread, and the lines they send.
#include <algorithm>
#include <cstdio>

#include "ai/book.h"
#include "nboard/format.h"
#include "nboard/session.h"

namespace vtl::nboard {

// Sends each finished iteration as the GUI's "search" lines (a "book" line for the book's
// answer), the best `moves` moves of it when the search values every move.
class Session::Reporter final : public ai::SearchObserver {
 public:
  Reporter(Session& session, int moves) : session_(session), moves_(moves) {}

  void Iteration(const ai::SearchReport& report) override {
    if (session_.stop_.load()) return;
    if (report.moves.empty()) {
      Send(report.line, report.score, report.depth, report.exact, report.book);
      return;
    }
    const int count = std::min<int>(moves_, static_cast<int>(report.moves.size()));
    for (int i = 0; i < count; ++i) {
      const ai::MoveValue& m = report.moves[i];
      // The best line belongs to the best move; the others are given alone.
      const bool best = !report.line.empty() && report.line.front() == m.move;
      Send(best ? report.line : std::vector<int>{m.move}, m.value, report.depth, m.exact, false);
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

void Session::Start(bool go, int moves) {
  Stop();
  stop_.store(false);
  Write("status thinking");
  if (!go && BookHint(moves)) {
    Write("status");
    return;
  }
  Job job{position_, SearchLimits(), go, moves};
  if (!go) job.limits.bookMargin = 0;
  if (!searcher_) searcher_ = std::make_unique<ai::Searcher>(options_.tableMegabytes);
  thread_ = std::thread([this, job] { Think(job); });
}

// The book's values of the best `moves` moves, each with the book's line after it; false when
// the book does not hold the position.
bool Session::BookHint(int moves) {
  if (!options_.book) return false;
  const ai::book::Book& book = *options_.book;
  const std::vector<ai::book::BookMove> valued = book.Moves(position_);
  if (valued.empty()) return false;
  const auto entry = book.Find(position_);
  const int depth = entry ? entry->depth : 0;
  const int count = std::min<int>(moves, static_cast<int>(valued.size()));
  for (int i = 0; i < count; ++i) {
    std::vector<int> line{valued[i].move};
    const ai::book::Next next = ai::book::After(position_, valued[i].move);
    if (!next.over) {
      if (next.passed) line.push_back(ai::kPass);
      const std::vector<int> rest = ai::book::Line(book, next.position);
      line.insert(line.end(), rest.begin(), rest.end());
    }
    Write("book " + LineText(line) + " " + ValueText(valued[i].value) + " 0 " +
          std::to_string(depth));
  }
  return true;
}

void Session::Think(const Job& job) {
  Reporter reporter(*this, job.moves);
  ai::Limits limits = job.limits;
  limits.observer = &reporter;
  std::uint64_t nodes = 0;
  double seconds = 0;
  ai::Result result;
  const bool allMoves = !job.go && job.moves > 1 && ai::LegalMoves(job.position) != 0;
  if (allMoves) {
    limits.book = nullptr;
    const ai::RootValues values = searcher_->AllMoves(job.position, limits);
    nodes = values.nodes;
    seconds = values.seconds;
  } else {
    if (!job.go) limits.book = nullptr;  // the book's answer to a hint was given before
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
  if (!job.go) {
    Write("status");
    return;
  }
  std::string answer = "=== " + MoveText(result.move);
  if (result.move != ai::kPass) {
    char tail[48];
    std::snprintf(tail, sizeof tail, "/%s/%.2f", ValueText(result.score).c_str(), seconds);
    answer += tail;
  }
  Write(answer);
}

}  // namespace vtl::nboard
