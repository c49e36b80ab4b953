// The Go Text Protocol front-end: the subset that Othello engines and match drivers speak,
// over any pair of streams so that tests can talk to it without a process.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_session.h"
#include "game/random.h"

namespace vtl::gtp {

struct Options {
  int level = 4;        // 1-3: the window game's computer player; 4-5: the search
  double seconds = 0;   // > 0: time per move of levels 4-5 instead of the level's own
  int depth = 0;        // > 0: search depth of levels 4-5 instead of the level's own
  int threads = 0;      // > 0: threads of levels 4-5 instead of the level's one
  bool book = true;     // levels 4-5 play from the opening book while it holds the position
  int bookMargin = -1;  // >= 0: discs a book move may give away instead of the level's own
  // Levels 4-5: a line for each finished iteration of a search (--reports: standard error).
  std::ostream* reports = nullptr;
};

// Reads the program's arguments (without argv[0]). On failure gives false and the message.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
std::string Usage();

// One conversation with a match driver or another program: the game it sets up and plays, on
// the engine session, and the undo history of its commands.
class GtpProtocol {
 public:
  explicit GtpProtocol(Options options, Random::Clock clock = Random::SystemMillisecondOfDay);
  ~GtpProtocol();
  GtpProtocol(const GtpProtocol&) = delete;
  GtpProtocol& operator=(const GtpProtocol&) = delete;

  // Answers commands until quit or the end of the input, flushing after every answer.
  void Run(std::istream& in, std::ostream& out);
  // Answers one line (nothing for a blank or comment line); false once it was quit.
  bool Execute(std::string_view line, std::ostream& out);

 private:
  struct Reply {
    bool ok = true;
    std::string text;
  };

  Reply Dispatch(const std::string& command, const std::vector<std::string>& args);
  Reply Play(const std::vector<std::string>& args);
  Reply GenMove(const std::vector<std::string>& args);
  Reply Undo();
  Reply ShowBoard() const;
  Reply FinalScore() const;
  void ClearBoard();

  Options options_;
  // The game's record is the only position: its next placer is shown by showboard, while play
  // and genmove name their side.
  ai::EngineSession engine_;
  // Where the game's cursor stood before each play and genmove that undo has not taken back:
  // one command may add a pass of the other side before its move.
  std::vector<std::size_t> marks_;
  bool quit_ = false;
};

}  // namespace vtl::gtp
