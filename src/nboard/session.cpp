/*
 * Turns a GUI's command lines into changes of the game and into searches on a second thread.
 * Execute splits off the command word and hands the rest to the matching method. A search works on
 * its own copy of the position and limits; the two threads meet at the stop and answered flags and
 * at the sinks, which one mutex guards. A line that changes the game is checked first and stops
 * the search only once accepted, so a rejected one leaves both as they were.
 */
#include "nboard/session.h"

#include <algorithm>
#include <utility>

#include "nboard/format.h"
#include "record/ggf.h"

namespace vtl::nboard {

namespace {

// The first word of `text` and what follows it, blanks trimmed.
std::pair<std::string_view, std::string_view> Split(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !blank(text[end])) ++end;
  std::size_t rest = end;
  while (rest < text.size() && blank(text[rest])) ++rest;
  // Trimming stops at `rest`, so a lone word gives an empty second part; " set  depth 12 " gives
  // "set" and "depth 12".
  std::size_t last = text.size();
  while (last > rest && blank(text[last - 1])) --last;
  return {text.substr(start, end - start), text.substr(rest, last - rest)};
}

}  // namespace

int ExactEmptiesForDepth(int depth) {
  // Depth 6 gives 12 empties and depth 20 gives 28; from depth 52 on the result stays at 60.
  return std::min(60, depth + std::min(depth, 8));
}

Session::Session(Options options, Sink out, Sink log)
    : options_(options), out_(std::move(out)), log_(std::move(log)), draws_(options.seed) {}

Session::~Session() {
  // Destroying a std::thread that is still joinable ends the program, so it is joined here.
  Stop();
}

void Session::Write(const std::string& line) {
  const std::lock_guard<std::mutex> lock(write_);
  out_(line);
}

void Session::Ignore(std::string_view line, const std::string& why) {
  if (!log_) return;
  const std::lock_guard<std::mutex> lock(write_);
  log_("ignored \"" + std::string(line.substr(0, 80)) + (line.size() > 80 ? "...\"" : "\"") + ": " +
       why);
}

void Session::Stop() {
  // The flag goes up before the join, or the join would last until the search ended by itself. It
  // stays up until Start clears it.
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

void Session::Wait() {
  if (thread_.joinable()) thread_.join();
}

void Session::Execute(std::string_view line) {
  // Lines ending in CR LF may still carry the CR, which would otherwise stick to the last word.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto [command, rest] = Split(line);
  if (command.empty()) return;
  if (command == "nboard") {
    const auto version = ParseCount(rest, 1000);
    if (version != kProtocolVersion) {
      // An engine that guessed at another version's commands would play wrong moves.
      Write("status " + std::string(kEngineName) + " speaks NBoard protocol version " +
            std::to_string(kProtocolVersion) + " only");
      Ignore(line, "not protocol version 2");
      return;
    }
    // A repeated handshake ends the search but keeps the game and the settings.
    Stop();
    started_ = true;
    Write("set myname " + std::string(kEngineName));
    return;
  }
  if (command == "quit") {
    Stop();
    quit_ = true;
    return;
  }
  if (!started_) return Ignore(line, "before \"nboard 2\"");
  if (command == "ping") {
    // Read before Stop, whose join makes the thread unjoinable. A finished search also counts as
    // joinable until then, which is why answered_ is checked as well.
    const bool searched = thread_.joinable();
    Stop();
    // A stopped search leaves the GUI's "thinking" on; one that ended has cleared it.
    if (searched && !answered_.load()) Write("status");
    Write("pong " + std::string(rest));
  } else if (command == "set") {
    SetCommand(line, rest);
  } else if (command == "move") {
    PlayMove(line, rest);
  } else if (command == "hint") {
    const auto moves = ParseCount(rest, 64);
    if (!moves || *moves == 0) return Ignore(line, "not a count of moves");
    Start(Kind::kHint, *moves);
  } else if (command == "go") {
    Start(Kind::kGo, 1);
  } else if (command == "learn") {
    Write("learned");
  } else if (command == "analyze") {
    Start(Kind::kAnalyze, 0);
  } else {
    Ignore(line, "unknown command");
  }
}

void Session::SetCommand(std::string_view line, std::string_view rest) {
  const auto [name, value] = Split(rest);
  if (name == "depth") {
    const auto depth = ParseCount(value, 1000);
    if (!depth || *depth == 0) return Ignore(line, "not a depth from 1");
    // Takes effect at the next Start, since a running search holds its own limits.
    depth_ = std::min(*depth, 60);
  } else if (name == "contempt") {
    int contempt = 0;
    const bool negative = !value.empty() && value.front() == '-';
    // The sign is taken off before parsing, so "-25" is read as 25 and then negated.
    const auto size = ParseCount(negative ? value.substr(1) : value, 100000);
    if (!size) return Ignore(line, "not a whole number");
    contempt = negative ? -*size : *size;
    contempt_ = contempt;
  } else if (name == "game") {
    std::string error;
    const auto game = ggf::ReadGame(value, &error);
    if (!game) return Ignore(line, error);
    Stop();
    start_ = game->start.position;
    startBlack_ = game->start.blackToMove;
    moves_.clear();
    ai::Position p = start_;
    bool black = startBlack_;
    for (const ggf::Move& move : game->moves) {
      // The side flips after each entry, so the replay relies on passes being listed as moves of
      // their own.
      p = ai::Play(p, move.square);
      black = !black;
      moves_.push_back(move.square);
    }
    position_ = p;
    blackToMove_ = black;
  } else if (name == "myname") {
    // The engine names itself; a GUI that names it has nothing for it to do.
  } else {
    Ignore(line, "unknown setting");
  }
}

void Session::PlayMove(std::string_view line, std::string_view text) {
  const auto square = ParseMove(text);
  if (!square) return Ignore(line, "not a move");
  const std::uint64_t legal = ai::LegalMoves(position_);
  ai::Position p = position_;
  bool black = blackToMove_;
  if (*square == ai::kPass) {
    // A pass is also refused once the game is over, when neither side can place.
    if (legal || ai::GameOver(p)) return Ignore(line, "a pass while a move is legal");
  } else if (!(legal >> *square & 1)) {
    // As in GGF, a move by the side that has no placement stands for its pass first.
    const ai::Position passed = ai::Play(p, ai::kPass);
    // Accepted only if the side to move has no placement and the square is legal for the other
    // side.
    if (legal || !(ai::LegalMoves(passed) >> *square & 1)) return Ignore(line, "not a legal move");
    p = passed;
    black = !black;
    // The implied pass gets its own entry, because Analyze flips the side at each move when it
    // replays the list.
    moves_.push_back(ai::kPass);
  }
  Stop();
  moves_.push_back(*square);
  position_ = ai::Play(p, *square);
  blackToMove_ = !black;
}

}  // namespace vtl::nboard
