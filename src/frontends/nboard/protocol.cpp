#include "frontends/nboard/protocol.h"

#include <algorithm>
#include <utility>

#include "frontends/nboard/format.h"
#include "game/game_record.h"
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
  std::size_t last = text.size();
  while (last > rest && blank(text[last - 1])) --last;
  return {text.substr(start, end - start), text.substr(rest, last - rest)};
}

}  // namespace

Protocol::Protocol(Options options, Sink out, Sink log)
    : options_(options),
      out_(std::move(out)),
      log_(std::move(log)),
      engine_({.tableMegabytes = options.tableMegabytes,
               .book = [book = options.book] { return book; },
               .seed = options.seed}) {}

Protocol::~Protocol() {
  Stop();
}

void Protocol::Write(const std::string& line) {
  const std::lock_guard<std::mutex> lock(write_);
  out_(line);
}

void Protocol::Ignore(std::string_view line, const std::string& why) {
  if (!log_) return;
  const std::lock_guard<std::mutex> lock(write_);
  log_("ignored \"" + std::string(line.substr(0, 80)) + (line.size() > 80 ? "...\"" : "\"") + ": " +
       why);
}

void Protocol::Stop() {
  engine_.Stop();
  searched_ = false;
}

void Protocol::Wait() {
  engine_.Wait();
}

void Protocol::Execute(std::string_view line) {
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
    const bool searched = searched_;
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

void Protocol::SetCommand(std::string_view line, std::string_view rest) {
  const auto [name, value] = Split(rest);
  if (name == "depth") {
    const auto depth = ParseCount(value, 1000);
    if (!depth || *depth == 0) return Ignore(line, "not a depth from 1");
    depth_ = std::min(*depth, 60);
  } else if (name == "contempt") {
    int contempt = 0;
    const bool negative = !value.empty() && value.front() == '-';
    const auto size = ParseCount(negative ? value.substr(1) : value, 100000);
    if (!size) return Ignore(line, "not a whole number");
    contempt = negative ? -*size : *size;
    contempt_ = contempt;
  } else if (name == "game") {
    std::string error;
    const auto game = ggf::ReadGame(value, &error);
    if (!game) return Ignore(line, error);
    GameRecord record(game->start.position, game->start.blackToMove);
    for (const ggf::Move& move : game->moves) {
      // The reader has checked the game: every move and pass in it is legal.
      const bool played = move.square == ai::kPass
                              ? record.Pass()
                              : record.Play(move.square) == ai::ReplayFault::kNone;
      if (!played) return Ignore(line, "the game breaks the rules");
    }
    Stop();
    engine_.game() = std::move(record);
  } else if (name == "myname") {
    // The engine names itself; a GUI that names it has nothing for it to do.
  } else {
    Ignore(line, "unknown setting");
  }
}

void Protocol::PlayMove(std::string_view line, std::string_view text) {
  const auto square = ParseMove(text);
  if (!square) return Ignore(line, "not a move");
  // As in GGF, a move by the side that has no placement stands for its pass first. The
  // searches work on copies of the position: the game can change under them.
  if (*square == ai::kPass) {
    if (!engine_.game().Pass()) return Ignore(line, "a pass while a move is legal");
  } else if (engine_.game().Play(*square) != ai::ReplayFault::kNone) {
    return Ignore(line, "not a legal move");
  }
  Stop();
}

}  // namespace vtl::nboard
