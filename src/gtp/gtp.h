// The Go Text Protocol front-end: the subset that Othello engines and match drivers speak,
// over any pair of streams so that tests can talk to it without a process.
#pragma once

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/types.h"

namespace vtl::ai {
class Searcher;
}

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

// One conversation with a match driver or another program: the game it sets up and plays,
// and the undo history of that game's positions.
class GtpSession {
 public:
  explicit GtpSession(Options options, Random::Clock clock = Random::SystemMillisecondOfDay);
  ~GtpSession();
  GtpSession(const GtpSession&) = delete;
  GtpSession& operator=(const GtpSession&) = delete;

  // Answers commands until quit or the end of the input, flushing after every answer.
  void Run(std::istream& in, std::ostream& out);
  // Answers one line (nothing for a blank or comment line); false once it was quit.
  bool Execute(std::string_view line, std::ostream& out);

 private:
  struct Reply {
    bool ok = true;
    std::string text;
  };
  // The game's position before a move, which undo puts back.
  struct Snapshot {
    std::array<CellState, kCells> board;
    Side turn;
  };

  Reply Dispatch(const std::string& command, const std::vector<std::string>& args);
  Reply Play(const std::vector<std::string>& args);
  Reply GenMove(const std::vector<std::string>& args);
  Reply Undo();
  Reply ShowBoard() const;
  Reply FinalScore();
  void ClearBoard();
  // Plays `square` (or a pass) for `side`, which the caller has found legal, and gives the turn
  // to the side that can place next.
  void Apply(Side side, int square);
  int ChooseSquare(Side side);
  bool IsLegal(Side side, int square);

  Options options_;
  NullDisplay display_;
  NullRecorder record_;
  Random random_;
  // The only position: its Turn is shown by showboard, while play and genmove name their side.
  Game game_;
  std::vector<Snapshot> history_;
  std::unique_ptr<ai::Searcher> searcher_;  // made on the first genmove of levels 4-5
  bool quit_ = false;
};

}  // namespace vtl::gtp
