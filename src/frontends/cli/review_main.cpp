// vantoli-review: the review of a whole game given as a transcript, one line per placement.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/openings.h"
#include "analysis/review.h"
#include "frontends/cli/args.h"
#include "frontends/cli/input.h"
#include "game/game_record.h"
#include "record/ggf.h"
#include "record/transcript.h"
#include "rules/notation.h"
#include "search/book.h"
#include "search/search.h"

namespace {

// The limit is inclusive: a loss of 4 counts and a loss of 3 does not. The help text states the
// same number and has to change with it.
constexpr int kMistake = 4;  // discs lost by one placement that make it a mistake

// The ranges given for --depth, --exact and --game are enforced in main, while the defaults 10 and
// 20 have to match what ReviewLimits returns, because main starts from those limits.
constexpr const char* kHelp =
    "Usage: vantoli-review [--depth N] [--exact N] [--no-book] [--game N] [TRANSCRIPT...]\n"
    "\n"
    "Reviews a game given as a transcript in standard notation (f5d6c3d3c4...: letter case\n"
    "and blanks are ignored, '--' or 'pass' may stand for a pass) or as a GGF game\n"
    "((;GM[Othello]...;), from its own start position; of a text of several, the one that\n"
    "--game chooses), from the arguments or, when there are none, from standard input; an\n"
    "argument that names a file is read as that file.\n"
    "Prints one line per placement:\n"
    "  number  move  value_played  best_move  best_value  loss  exact  book\n"
    "values being final disc differences for the side that placed, the loss the best\n"
    "value minus the played one, exact 1 when both values are solved, 0 when searched,\n"
    "and book 1 when both values come from the opening book.\n"
    "When the game follows a named opening, a line 'opening NAME' gives the English name of\n"
    "the longest named line it follows, in any orientation of the start.\n"
    "Then a summary line: each side's total loss and mistakes (placements that lose 4\n"
    "discs or more), the value after the last placement for Black (the final result when\n"
    "the game is over) and whether the game is over (1) or not (0).\n"
    "\n"
    "  --depth N   plies searched above the exact part, 1 to 60 (default 10)\n"
    "  --exact N   solve exactly from N empty squares down, counted before the move,\n"
    "              0 to 30 (default 20)\n"
    "  --no-book   search every position, the opening book's too\n"
    "  --game N    the Nth game of a GGF text of several, counted from 1\n"
    "\n"
    "The same game and options always give the same review. On a terminal, standard error\n"
    "counts the placements reviewed.\n"
    "Exit status: 0 on success, 2 on a bad transcript or GGF text or a usage error.\n";

// A game to review: a GGF game (with any start) or a transcript from the standard start.
struct GameRead {
  // Left at its default for a transcript. main compares it with a default BoardString to tell
  // whether the game began from the standard start.
  vtl::ggf::BoardString start;
  std::vector<int> moves;  // the placements, passes left out
  std::string error;
};

// number: the game of a GGF text to review, from 1; 0 when none was chosen.
bool ReadGameText(const std::string& text, long long number, GameRead& game) {
  // Skips blanks and the bytes of a UTF-8 byte order mark, so that the test for "(;" sees the
  // first real character. A text with any other beginning, an empty one included, goes to the
  // transcript reader.
  const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");  // and a BOM
  if (first == std::string::npos || text.compare(first, 2, "(;") != 0) {
    // Refused rather than ignored, so that a user who expected a text of several games learns that
    // it was not read as one.
    if (number != 0) {
      game.error = "--game chooses among the games of a GGF text, and this is a transcript";
      return false;
    }
    // The whole text is parsed before the loop's first step, so a TranscriptError leaves
    // game.moves empty rather than half filled.
    try {
      for (const vtl::MoveRow& row : vtl::ParseTranscript(text))
        game.moves.push_back(vtl::ai::SquareOfCell(row.x, row.y));
      return true;
    } catch (const vtl::TranscriptError& e) {
      // English, as all the program's other messages; the window shows the Japanese one.
      game.error = e.English();
      return false;
    }
  }
  std::string error;
  // An empty result means that the text could not be read and error says why; a single bad game is
  // not skipped here.
  const auto games = vtl::ggf::ReadGames(text, &error);
  if (!games) {
    game.error = "bad GGF: " + error;
    return false;
  }
  const std::string holds = "the GGF text holds " + std::to_string(games->size()) +
                            (games->size() == 1 ? " game" : " games");
  // With several games the choice is left to the user instead of silently taking the first one.
  if (number == 0 && games->size() != 1) {
    game.error = holds + "; choose one with --game N";
    return false;
  }
  // main accepts --game values up to 1000000000 before it knows the text, so the real upper limit
  // can be tested only here.
  if (number > static_cast<long long>(games->size())) {
    game.error = "--game " + std::to_string(number) + ": " + holds;
    return false;
  }
  // The index is in range after the two tests above: without a number there is exactly one game,
  // and a number lies between 1 and the size. --game 3 takes index 2.
  const vtl::ggf::Game& chosen = (*games)[number == 0 ? 0 : static_cast<std::size_t>(number - 1)];
  game.start = chosen.start;
  for (const vtl::ggf::Move& m : chosen.moves)
    if (m.square != vtl::ai::kPass) game.moves.push_back(m.square);
  return true;
}

// Returns 2, the status the help gives for bad input, so that callers can write "return
// Fail(...)".
int Fail(const std::string& message) {
  std::cerr << "vantoli-review: " << message << "\n";
  return 2;
}

}  // namespace

// Gathers the text from the arguments or standard input, reads one game out of it, reviews that
// game and prints a line per placement, the opening if there is one, and the summary. Results go
// to standard output, progress and errors to standard error, so the output can be piped.
int main(int argc, char** argv) {
  // The options overwrite single fields of these limits, so whatever is not given on the command
  // line keeps the review's own setting.
  vtl::ai::Limits limits = vtl::ai::ReviewLimits();
  bool useBook = true;
  long long gameNumber = 0;
  std::string text;
  // Kept apart from text being empty: an empty argument still counts as given, and the program
  // then does not wait for standard input.
  bool given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kHelp;
      return 0;
    }
    if (arg == "--no-book") {
      useBook = false;
    } else if (arg == "--depth" || arg == "--exact") {
      // Both options share one branch and differ only in the range and in the field that receives
      // the number: 1 to 60 into limits.depth, 0 to 30 into limits.exactEmpties.
      const bool depth = arg == "--depth";
      std::string error;
      if (!vtl::cli::ParseInteger(arg, i + 1 < argc ? argv[i + 1] : nullptr, depth ? 1 : 0,
                                  depth ? 60 : 30, depth ? limits.depth : limits.exactEmpties,
                                  error))
        return Fail(error);
      ++i;
    } else if (arg == "--game") {
      std::string error;
      if (!vtl::cli::ParseInteger(arg, i + 1 < argc ? argv[i + 1] : nullptr, 1, 1000000000,
                                  gameNumber, error))
        return Fail(error);
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-' && arg != "--") {
      // A bare "--" is let through because it stands for a pass in a transcript. Other arguments
      // that begin with two dashes are refused, so that a mistyped option is not taken for moves.
      return Fail("unknown option " + arg);
    } else if (std::error_code ec; std::filesystem::is_regular_file(arg, ec)) {
      // The test for a file comes before the argument is taken as moves, so a file named f5 in the
      // current folder is read instead of the move f5 being played.
      std::ifstream file(arg, std::ios::binary);
      std::string content;
      if (!file) return Fail("cannot read " + arg);
      if (!vtl::cli::ReadAll(file, content))
        return Fail(arg + " is longer than " + std::to_string(vtl::cli::kMaxInputBytes) + " bytes");
      // ReadAll also returns true after a read error, with the part it got; without this test a
      // cut game would be reviewed as if it were complete.
      if (file.bad()) return Fail("cannot read " + arg);
      // The blank keeps the end of one argument apart from the start of the next; files and typed
      // moves are joined in the order given.
      text += content + " ";
      given = true;
    } else {
      // Blanks mean nothing in a transcript: "f5 d6 c3" may come as three arguments.
      text += arg + " ";
      given = true;
    }
  }
  // Standard input is read only when no argument gave any text, so a command line that names a
  // game does not block on a terminal.
  if (!given && !vtl::cli::ReadAll(std::cin, text))
    return Fail("the transcript is longer than " + std::to_string(vtl::cli::kMaxInputBytes) +
                " bytes");
  // In step with stdio, std::cin leaves a read error to stdin's own flag.
  if (!given && (std::cin.bad() || std::ferror(stdin)))
    return Fail("cannot read the standard input");

  GameRead game;
  if (!ReadGameText(text, gameNumber, game)) return Fail(game.error);
  const std::vector<int>& moves = game.moves;

  // Done after all arguments are read, so --no-book works wherever it stands on the command line.
  if (useBook) limits.book = vtl::ai::book::Builtin();
  std::unique_ptr<vtl::ai::Searcher> searcher;
  // Creating the searcher allocates its table; too little memory becomes a message and status 2
  // instead of an uncaught exception.
  try {
    searcher = std::make_unique<vtl::ai::Searcher>();
  } catch (const std::bad_alloc&) {
    return Fail("cannot allocate the search's table");
  }
  // A progress line on standard error, when that is a terminal, wiped at the end.
  const bool progress = isatty(STDERR_FILENO) == 1;
  // "\r" returns to the start of the line and "\033[K" clears it, so each count replaces the one
  // before. The lambda captures nothing and is handed over only when standard error is a terminal.
  auto count = [](int reviewed, int total) {
    std::fprintf(stderr, "\r\033[Kreviewed %d of %d placements", reviewed, total);
    std::fflush(stderr);
    return true;
  };
  std::optional<std::vector<vtl::ai::ReviewedMove>> review;
  try {
    review = vtl::ai::ReviewGameFrom(*searcher, game.start.position, game.start.blackToMove, moves,
                                     progress ? count : vtl::ai::ReviewProgress{}, nullptr, limits);
  } catch (const std::invalid_argument& e) {
    return Fail(e.what());  // the transcript's own checks make this unreachable
  }
  if (progress) std::fputs("\r\033[K", stderr);
  // An empty optional is a review that did not finish, which is different from a finished review
  // of a game without placements.
  if (!review) return Fail("the review was stopped");

  // Index 0 is Black and index 1 is White, in both arrays.
  int loss[2] = {0, 0}, mistakes[2] = {0, 0};
  for (const vtl::ai::ReviewedMove& r : *review) {
    // The field order is the one the help promises to scripts that read the output. The + in the
    // format gives values a sign, and the loss is printed without one.
    std::printf("%2d %s %+3d %s %+3d %2d %d %d\n", r.number, vtl::ai::SquareName(r.move).c_str(),
                r.played, vtl::ai::SquareName(r.best).c_str(), r.bestValue, r.loss, r.exact ? 1 : 0,
                r.book ? 1 : 0);
    loss[r.black ? 0 : 1] += r.loss;
    // Adds the result of the comparison, 1 or 0: losses of 4, 3 and 10 by one side make 2
    // mistakes.
    mistakes[r.black ? 0 : 1] += r.loss >= kMistake;
  }
  // NameOpening gets only the moves and cannot see the start, so a GGF game from another position
  // is not looked up: the same squares would mean something else there.
  const auto opening =
      game.start == vtl::ggf::BoardString{} ? vtl::ai::NameOpening(moves) : std::nullopt;
  if (opening)
    std::printf("opening %s\n", std::string(vtl::ai::OpeningName(*opening, true)).c_str());
  // Replayed here rather than taken from the review: whether the game is over is a rule, not
  // a value.
  vtl::GameRecord played(game.start.position, game.start.blackToMove);
  // The replay has to begin from the same start and side to move as the review. Only placements
  // are played, since passes were left out when the game was read.
  for (const int m : moves) played.Play(m);  // the transcript's reader has checked them
  const bool over = played.Over();
  // The result is the value for Black after the last placement, or 0 when there was none and
  // back() would have no element to return.
  std::printf(
      "summary black_loss %d black_mistakes %d white_loss %d white_mistakes %d result %+d over "
      "%d\n",
      loss[0], mistakes[0], loss[1], mistakes[1], review->empty() ? 0 : review->back().blackAfter,
      over ? 1 : 0);
  // Mistakes in the game do not change the status; only input or usage errors do.
  return 0;
}
