// vantoli-solve: solves every position of an Othello Board Format file exactly and checks the
// results against the scores that the file lists.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "analysis/bench.h"
#include "analysis/obf.h"
#include "frontends/cli/args.h"
#include "frontends/cli/input.h"
#include "rules/notation.h"
#include "search/search.h"

namespace {

// Far above any machine's memory, and low enough that the table's size in bytes cannot
// overflow.
constexpr long kMaxTableMb = 65536;
// Far above any problem set's numbers and counts, and far from overflowing a position's number.
constexpr long kMaxNumber = 1'000'000'000;

// Limits and defaults are repeated here by hand: the table's 65536 is kMaxTableMb and its default
// of 64 is set in main. The exit statuses described are the ones main returns.
constexpr const char* kHelp =
    "Usage: vantoli-solve FILE.obf [--first N] [--number-from K] [--table MB] [--threads N]\n"
    "                     [--all-moves]\n"
    "       vantoli-solve --bench [--table MB]\n"
    "\n"
    "Solves each position of an Othello Board Format file exactly (final disc difference\n"
    "for the side to move, empty squares going to the winner) and prints one line per\n"
    "position:\n"
    "  number  empties  score  move  nodes  seconds  nodes/s  pv LINE\n"
    "LINE being a best line to the end of the game ('pass' where a side passes), then a\n"
    "line with the totals. Seconds are wall-clock time. On a terminal, standard error shows\n"
    "how the solve goes.\n"
    "\n"
    "  --all-moves      solve every legal move too, in one search: before pv, a token\n"
    "                   move:value for each, best first (f5:+6)\n"
    "  --first N        solve only the first N positions\n"
    "  --number-from K  number the first position K (default: A from a name like x-A-B.obf,\n"
    "                   else 1)\n"
    "  --table MB       transposition table size, 1 to 65536 (default 64)\n"
    "  --threads N      threads that solve each position together, sharing the table\n"
    "                   (default: one per core)\n"
    "  --bench          search a fixed set of positions to fixed limits and print each one's\n"
    "                   node count, then the total as the last number: the search's\n"
    "                   signature, which changes exactly when the search does; always on\n"
    "                   one thread\n"
    "\n"
    "Exit status: 0 when every position agrees with the file, 1 when a score differs from\n"
    "the first (best) score listed, or the move found is listed with a worse score (a move\n"
    "the file does not list is accepted, marked 'unlisted', since the solver proves its\n"
    "score and some lines list only some moves), or with --all-moves a listed move's value\n"
    "differs, 2 on a usage or file error.\n";

// What a solve tells as it goes: its best line, and a progress line on standard error when
// that is a terminal, at most ten times a second and wiped before each result.
struct Watch final : vtl::ai::SearchObserver {
  // Set by main when standard error is a terminal. Without it nothing is drawn, but the best line
  // is still collected.
  bool progress = false;
  long number = 0;
  std::vector<int> line;  // of the last solved report
  // start belongs to the current position and feeds the seconds shown. shown is the time of the
  // last drawing and is looked at only while onScreen is true.
  std::chrono::steady_clock::time_point start, shown;
  // True while a progress text stands on the terminal. It tells Wipe whether there is anything to
  // clear, and lets the first report after a wipe be drawn without waiting.
  bool onScreen = false;

  // To be called before each solve. Clearing the line keeps the moves of the previous position out
  // of the next result if the new solve reports no exact line.
  void Begin(long n) {
    number = n;
    line.clear();
    start = std::chrono::steady_clock::now();
  }
  void Iteration(const vtl::ai::SearchReport& r) override {
    // Reports from the estimating phase change only the progress text; the line printed after "pv"
    // comes from exact reports, and a later one replaces an earlier one.
    if (r.exact) line = r.line;
    Show(r.exact ? "solved" : "estimates, depth " + std::to_string(r.depth));
  }
  void RootMove(const vtl::ai::RootMoveReport& r) override {
    // Values of single moves are shown only once they are exact, so estimates do not appear on the
    // terminal looking like results.
    if (!r.exact) return;
    // A move may be settled by a bound alone: "f5 >= +4" says that the value is at least 4, and
    // "=" stands for a value that is neither kind of bound.
    const char* bound = r.bound == vtl::ai::Bound::kLower   ? " >= "
                        : r.bound == vtl::ai::Bound::kUpper ? " <= "
                                                            : " = ";
    Show(vtl::ai::SquareName(r.move) + bound + (r.value >= 0 ? "+" : "") + std::to_string(r.value));
  }
  void Show(const std::string& what) {
    const auto now = std::chrono::steady_clock::now();
    // A report that comes within 100 ms of the last drawing is dropped, not kept for later. After
    // a drawing at 0 ms, reports at 40 and 90 ms are lost and one at 120 ms is drawn.
    if (!progress || (onScreen && now - shown < std::chrono::milliseconds(100))) return;
    shown = now;
    onScreen = true;
    std::fprintf(stderr, "\r\033[K#%ld: %s, %.1f s", number, what.c_str(),
                 std::chrono::duration<double>(now - start).count());
    std::fflush(stderr);
  }
  // Resetting onScreen makes a second call harmless and lets the next position draw its first
  // report at once.
  void Wipe() {
    if (onScreen) std::fputs("\r\033[K", stderr);
    onScreen = false;
  }
};

// Starts with a blank because it is appended directly to the result's last field. A solve without
// a line still prints "pv", with nothing after it.
std::string Line(const std::vector<int>& line) {
  std::string text = " pv";
  for (const int m : line) text += " " + vtl::ai::SquareName(m);
  return text;
}

// For mistakes on the command line: the whole help follows the message. Fail leaves it out, for
// errors in files where the help would only bury the message.
int Usage(const char* message) {
  std::cerr << "vantoli-solve: " << message << "\n\n" << kHelp;
  return 2;
}

int Fail(const std::string& message) {
  std::cerr << "vantoli-solve: " << message << "\n";
  return 2;
}

// The machine may refuse a table below the maximum: that is a usage error too, not a crash.
std::unique_ptr<vtl::ai::Searcher> MakeSearcher(long tableMb) {
  // The message is printed here, so a caller that gets a null pointer only has to return 2.
  try {
    return std::make_unique<vtl::ai::Searcher>(static_cast<std::size_t>(tableMb));
  } catch (const std::bad_alloc&) {
    std::cerr << "vantoli-solve: cannot allocate a table of " << tableMb << " MB\n";
    return nullptr;
  }
}

}  // namespace

// Reads the options, then either runs the fixed bench or solves the file line by line, comparing
// each result with the scores listed. Errors return 2 at once; differences are only counted, so
// the remaining positions are still solved and the status 1 comes at the end.
int main(int argc, char** argv) {
  std::string file;
  // -1 stands for "not given". The parser accepts nothing below 0 for either option, so a typed
  // value cannot be mistaken for it, and --first 0 really means no position.
  long first = -1, numberFrom = -1, tableMb = 64;
  // One per core: the threads split the solver's tree, and two cores solved FForum 40-49 in
  // two thirds of one's time (README).
  long threads = std::clamp<long>(std::thread::hardware_concurrency(), 1, vtl::ai::kMaxThreads);
  bool bench = false, allMoves = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << kHelp;
      return 0;
    }
    if (arg == "--bench" || arg == "--all-moves") {
      (arg == "--bench" ? bench : allMoves) = true;
      continue;
    }
    // All options with a number share the parsing below: target points at the variable to fill,
    // and stays null when the argument is none of them.
    long* target = arg == "--first"         ? &first
                   : arg == "--number-from" ? &numberFrom
                   : arg == "--table"       ? &tableMb
                   : arg == "--threads"     ? &threads
                                            : nullptr;
    if (target) {
      // A table or a thread count of 0 makes no sense, while 0 is a valid count of positions and a
      // valid first number.
      const long low = target == &tableMb || target == &threads ? 1 : 0;
      const long high = target == &tableMb   ? kMaxTableMb
                        : target == &threads ? vtl::ai::kMaxThreads
                                             : kMaxNumber;
      std::string error;
      if (!vtl::cli::ParseInteger(arg, i + 1 < argc ? argv[i + 1] : nullptr, low, high, *target,
                                  error))
        return Usage(error.c_str());
      ++i;
    } else if (!arg.empty() && arg[0] == '-') {
      // Whatever begins with "-" is taken as an option, so a file with such a name has to be given
      // with its folder, as in ./-a.obf.
      return Usage(("unknown option " + arg).c_str());
    } else if (file.empty()) {
      file = arg;
    } else {
      return Usage("only one file");
    }
  }
  // Only the table size reaches the bench; --first, --number-from, --threads and --all-moves are
  // accepted but have no effect on it.
  if (bench) {
    if (!file.empty()) return Usage("--bench takes no file");
    const auto searcher = MakeSearcher(tableMb);
    if (!searcher) return 2;
    const std::uint64_t total = vtl::ai::RunBench(*searcher, [](const vtl::ai::BenchLine& l) {
      std::printf("%-34s %5s %+4d %12llu\n", l.name.c_str(), vtl::ai::SquareName(l.move).c_str(),
                  l.score, static_cast<unsigned long long>(l.nodes));
      // Flushed line by line so that the progress of the bench is visible even when the output
      // goes to a pipe.
      std::fflush(stdout);
    });
    std::printf("bench nodes: %llu\n", static_cast<unsigned long long>(total));
    return 0;
  }
  if (file.empty()) return Usage("no file");
  // A folder opens, then fails at the first read: say what it is.
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) return Fail(file + " is a directory");
  std::ifstream in(file);
  if (!in) return Fail("cannot open " + file);
  // Only when --number-from was not given. The pattern is tied to the end of the name and takes
  // the first number of the last pair: x-40-59.obf starts at 40, and a name without such a pair
  // starts at 1.
  if (numberFrom < 0) {
    std::smatch m;
    const std::regex range(R"(-(\d+)-\d+\.obf$)");
    numberFrom = 1;
    std::string unused;  // the message names an option; this number is the file name's
    // The digits in a name can be of any length, so they go through the same range check as an
    // option; a number that is too large is refused instead of overflowing.
    if (std::regex_search(file, m, range) &&
        !vtl::cli::ParseInteger("", m.str(1).c_str(), 0L, kMaxNumber, numberFrom, unused))
      return Fail(file + ": the name numbers the first position " + m.str(1) + ", more than " +
                  std::to_string(kMaxNumber) + ": give --number-from");
  }

  // One searcher serves all positions, so the table is allocated once, and only after the file has
  // been opened.
  const auto searcher = MakeSearcher(tableMb);
  if (!searcher) return 2;
  std::uint64_t totalNodes = 0;
  double totalSeconds = 0;
  int solved = 0, wrong = 0;
  std::string line;
  // The number printed for a position. It advances per solved position, unlike lineNo, which
  // counts every line of the file and is used in error messages.
  long number = numberFrom;
  Watch watch;
  watch.progress = isatty(STDERR_FILENO) == 1;
  std::printf("%4s %7s %6s %5s %14s %9s %12s\n", "#", "empties", "score", "move", "nodes",
              "seconds", "nodes/s");
  for (int lineNo = 1;; ++lineNo) {
    const vtl::cli::LineRead read = vtl::cli::ReadLine(in, line);
    // A read error ends the loop in the same way as the end of the file; the test of in.bad()
    // after the loop tells the two apart.
    if (read == vtl::cli::LineRead::kEnd) break;
    if (read == vtl::cli::LineRead::kTooLong)
      return Fail(file + ":" + std::to_string(lineNo) + ": the line is longer than " +
                  std::to_string(vtl::cli::kMaxInputBytes) + " bytes");
    // The blank test comes first and also catches the empty line, so line[0] is read only when
    // there is a character. Lines that begin with "%" or "#" are comments.
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '%' || line[0] == '#')
      continue;
    // Tested after comments are skipped and before the line is parsed: comments do not use up the
    // count, and a faulty line beyond the first N positions is never reported.
    if (first >= 0 && solved >= first) break;
    std::string error;
    const auto obf = vtl::ai::ParseObfLine(line, &error);
    // A line that cannot be parsed ends the run with status 2 and without totals; the results
    // printed before it stand.
    if (!obf) return Fail(file + ":" + std::to_string(lineNo) + ": " + error);
    // Made anew for each position, so a setting changed for one, such as exactEmpties below, does
    // not carry over.
    vtl::ai::Limits limits;
    limits.threads = static_cast<int>(threads);
    limits.observer = &watch;
    watch.Begin(number);
    vtl::ai::Result result;
    std::vector<vtl::ai::MoveValue> every;
    std::string values;
    if (allMoves) {
      // The board has 64 squares, so no position has more empty ones and each falls into the part
      // that is solved exactly.
      limits.exactEmpties = 64;
      const vtl::ai::RootValues all = searcher->AllMoves(obf->position, limits);
      // The moves come best first, so front() is both the move reported and its score. An empty
      // list means that the side to move has to pass.
      every = all.moves;
      result.move = every.empty() ? vtl::ai::kPass : every.front().move;
      result.nodes = all.nodes;
      result.seconds = all.seconds;
      // The sign is written for 0 too, giving ":+0"; a negative value brings its own minus.
      for (const vtl::ai::MoveValue& v : every)
        values += " " + vtl::ai::SquareName(v.move) + (v.value >= 0 ? ":+" : ":") +
                  std::to_string(v.value);
      // Without a move the position is solved, and its line starts with the pass.
      result.score =
          every.empty() ? searcher->Solve(obf->position, limits).score : every.front().value;
    } else {
      result = searcher->Solve(obf->position, limits);
    }
    // Has to come before the result is printed, or the line would be written over what is left of
    // the progress text.
    watch.Wipe();
    // own and opp have one bit per disc, so the bits of both together are the occupied squares:
    // with 4 discs on the board 64 - 4 gives 60.
    const int empties = 64 - __builtin_popcountll(obf->position.own | obf->position.opp);
    std::string verdict;
    // A position without listed moves is solved and printed but cannot count as wrong.
    if (!obf->moves.empty()) {
      // The first listed score is taken as the best one, so the order of the moves in the file
      // matters.
      const int listed = obf->moves.front().score;
      int moveScore = 0;
      bool moveListed = false;
      // Looks up the move found among the listed ones. With f5:+6 and d6:+2 listed, a result of d6
      // with +6 has the right score, but its listed 2 differs from 6 and gives "WRONG move, listed
      // with 2".
      for (const auto& m : obf->moves)
        if (m.square == result.move) moveListed = true, moveScore = m.score;
      if (result.score != listed)
        verdict = "  WRONG score, listed " + std::to_string(listed);
      else if (moveListed && moveScore != listed)
        verdict = "  WRONG move, listed with " + std::to_string(moveScore);
      else if (!moveListed && result.move != vtl::ai::kPass)
        verdict = "  (unlisted move)";
      // With every move solved, every listed one is checked.
      for (const auto& m : obf->moves) {
        // Without --all-moves the list is empty, the search finds nothing and the verdict stays as
        // it is.
        const auto v = std::find_if(every.begin(), every.end(), [&m](const vtl::ai::MoveValue& e) {
          return e.move == m.square;
        });
        // The first difference is kept, so a position reports one error even if several moves
        // differ. An "(unlisted move)" note, however, is replaced by an error found here.
        if (v != every.end() && v->value != m.score && verdict.find("WRONG") == std::string::npos)
          verdict =
              "  WRONG " + vtl::ai::SquareName(m.square) + ", listed " + std::to_string(m.score);
      }
      // The count goes by the word in the text, so rewording the verdicts would also change the
      // exit status. Each position counts once at most.
      if (verdict.find("WRONG") != std::string::npos) ++wrong;
    }
    // A very quick solve can report 0 seconds, and the speed is then printed as 0 instead of being
    // divided by zero. The optional parts bring their own leading blanks.
    std::printf("%4ld %7d %+6d %5s %14llu %9.3f %12.0f%s%s%s\n", number, empties, result.score,
                vtl::ai::SquareName(result.move).c_str(),
                static_cast<unsigned long long>(result.nodes), result.seconds,
                result.seconds > 0 ? static_cast<double>(result.nodes) / result.seconds : 0.0,
                verdict.c_str(), values.c_str(), Line(watch.line).c_str());
    // A single position can take long, so each result is pushed out at once for a reader at the
    // end of a pipe.
    std::fflush(stdout);
    totalNodes += result.nodes;
    totalSeconds += result.seconds;
    ++solved;
    ++number;
  }
  // Tested before the totals are printed, so that a file read only in part does not end with a
  // summary that looks complete.
  if (in.bad()) return Fail("cannot read " + file);
  std::printf("total: %d positions, %llu nodes, %.3f s, %.0f nodes/s, %d wrong\n", solved,
              static_cast<unsigned long long>(totalNodes), totalSeconds,
              totalSeconds > 0 ? static_cast<double>(totalNodes) / totalSeconds : 0.0, wrong);
  // Any wrong position gives 1, however many there are; the number itself is in the totals line.
  return wrong ? 1 : 0;
}
