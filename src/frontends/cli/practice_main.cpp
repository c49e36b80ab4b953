// vantoli-practice: a player's own mistakes as exercises, answered from the command line.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "frontends/cli/args.h"
#include "frontends/cli/input.h"
#include "practice/exercise_file.h"
#include "practice/mistakes.h"
#include "record/gamerows.h"
#include "record/ggf.h"
#include "record/transcript.h"
#include "rules/notation.h"
#include "search/book.h"

namespace {

namespace practice = vtl::practice;

// The ranges and defaults stated here are typed by hand: main enforces 1 to 64 for --threads, and
// the search order of the exercises file follows main too, so a change there needs the same change
// in this text.
constexpr const char* kHelp =
    "Usage: vantoli-practice [--file PATH] [--today DAY] COMMAND\n"
    "\n"
    "Keeps a player's mistakes as exercises and asks them again, spaced out in time.\n"
    "Commands:\n"
    "  import [--player NAME] [--threads N] FILE...\n"
    "      reviews every game of each file (GGF games, or transcripts one game a line)\n"
    "      and adds the placements of NAME (the GGF players PB and PW; both sides\n"
    "      without --player) that lose 4 discs or more, each confirmed by a deeper\n"
    "      look (solved from 22 empty squares down); prints the games and exercises\n"
    "  list\n"
    "      one line per exercise: number, board string and side to move, the move\n"
    "      played:value, 'best' and the best moves:values, exact|book|estimated,\n"
    "      'box' B, 'due' DATE\n"
    "  due\n"
    "      the number of exercises due today\n"
    "  check N MOVE\n"
    "      judges MOVE as the answer to exercise N: 'right' (within 1 disc of the best\n"
    "      and better than the move played) or 'wrong', its value and the best line,\n"
    "      and records the answer: a right one moves the exercise on (due again after\n"
    "      1, 3, 7, 21, 60 days), a wrong one back to the start (due after 1 day)\n"
    "\n"
    "  --file PATH   the exercises file (default: $VANTOLI_EXERCISES, else\n"
    "                $XDG_DATA_HOME/vantoli/exercises.txt or\n"
    "                ~/.local/share/vantoli/exercises.txt)\n"
    "  --today DAY   take the day DAY (counted from 1970-01-01) as today\n"
    "  --player NAME import only NAME's mistakes\n"
    "  --threads N   games reviewed side by side, 1 to 64 (default: one per core)\n"
    "\n"
    "Exit status: 0 on success, 2 on a usage error, a file that cannot be read or\n"
    "written, or a bad game (the other games are still imported).\n";

// Returns the exit status 2 so that a caller can report and leave in one statement, as in "return
// Fail(error)".
int Fail(const std::string& message) {
  std::cerr << "vantoli-practice: " << message << "\n";
  return 2;
}

// Same prefix as Fail, but the run goes on: a caller that wants exit status 2 has to set it
// itself, as GamesOfFile does.
void Warn(const std::string& message) {
  std::cerr << "vantoli-practice: " << message << "\n";
}

// Only a positive value needs a sign added, since to_string already writes the minus: 5 gives
// "+5", 0 gives "0", -3 gives "-3".
std::string Signed(int value) {
  return (value > 0 ? "+" : "") + std::to_string(value);
}

// Joins the squares with single blanks, without one at either end; an empty line gives an empty
// text.
std::string Moves(const std::vector<int>& line) {
  std::string text;
  for (const int m : line) text += (text.empty() ? "" : " ") + vtl::ai::SquareName(m);
  return text;
}

// Reads the file's text within the bound of a game file; false with the message.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
  // The overloads that take an error code report through it instead of throwing, so a path that
  // cannot be examined ends as a message, not as an uncaught exception.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    // A path that exists but is no regular file, such as a folder or a device, gets its own
    // message; one that is absent is reported as unreadable.
    error =
        std::filesystem::exists(path, ec) ? path + " is not a plain file" : "cannot read " + path;
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path;
    return false;
  }
  // ReadAll returns false just when the file holds more than the bound. The truncated text is then
  // of no use, because its last game could be cut in the middle.
  if (!vtl::cli::ReadAll(file, text, vtl::kMaxGameFileBytes)) {
    error = path + " is longer than " + std::to_string(vtl::kMaxGameFileBytes) + " bytes";
    return false;
  }
  // A read error also ends ReadAll with true and a partial text, so the stream's state has to be
  // asked before the text counts as whole.
  if (file.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

// The games of one file whose sides are to be taken; bad games are reported and the status
// made 2.
void GamesOfFile(const std::string& path, const std::string& player, bool byPlayer,
                 std::vector<practice::Game>& games, int& read, int& status) {
  std::string text, error;
  // A file that cannot be read costs only its own games: the status becomes 2 and Import goes on
  // with the next file.
  if (!ReadText(path, text, error)) {
    Warn(error);
    status = 2;
    return;
  }
  // The three bytes after the blanks are a UTF-8 byte order mark, skipped so that a GGF file that
  // starts with one is still recognised by its "(;". Text with any other beginning is read as
  // transcripts.
  const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first != std::string::npos && text.compare(first, 2, "(;") == 0) {
    const bool whole = vtl::ggf::ReadEachGame(
        text,
        [&](vtl::ggf::Game&& g, std::string_view) {
          // Counted before the player's name is compared, so "games" in the summary covers the
          // games read, while "reviewed" covers only those kept for the search.
          ++read;
          practice::Game game;
          // A GGF game brings its own start position and side to move, so both are copied; the
          // transcripts below leave these fields at their defaults.
          game.start = g.start.position;
          game.black = g.start.blackToMove;
          for (const vtl::ggf::Move& m : g.moves)
            if (m.square != vtl::ai::kPass) game.moves.push_back(m.square);
          game.source = {g.date, g.black, g.white, 0};
          // Without --player both sides are taken. With it each side is compared on its own and
          // exactly, letter case included: for NAME "ann" a game of ann against bob sets blackSide
          // alone, and a game without ann sets neither and is dropped.
          game.blackSide = !byPlayer || g.black == player;
          game.whiteSide = !byPlayer || g.white == player;
          if (game.blackSide || game.whiteSide) games.push_back(std::move(game));
          return true;
        },
        &error);
    // The callback has already stored the games handed over before the bad one, and they stay in
    // the list and are still imported.
    if (!whole) {
      Warn(path + ": bad GGF: " + error + "; the games after it were not read");
      status = 2;
    }
    return;
  }
  // A transcript a line.
  int number = 0;
  // at is the offset where the next line starts. The loop cuts views out of text instead of
  // copying, so text must stay unchanged while a line is in use.
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a further "\n" find gives npos, and min turns that into the end of the text, so a
    // last line without its newline is read as well. at then becomes size + 1, which ends the
    // loop.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    // Counted before blank lines are skipped, so that the number in a warning is the one an editor
    // shows.
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    const vtl::TranscriptRead t = vtl::ReadTranscript(line);
    // One bad line is reported and skipped; unlike in a GGF text, the lines after it are still
    // read.
    if (!t.failure.empty()) {
      Warn(path + ": line " + std::to_string(number) + ": " + t.english);
      status = 2;
      continue;
    }
    // Counted even when --player drops the game, because the warning after the loop depends on
    // knowing that the file held readable games.
    ++read;
    if (byPlayer) continue;
    practice::Game game;
    for (const vtl::MoveRow& row : t.rows)
      game.moves.push_back(vtl::ai::SquareOfCell(row.x, row.y));
    games.push_back(std::move(game));
  }
  // Given once for the file rather than for each line, and without touching the status: the file
  // itself is in order.
  if (byPlayer && read > 0)
    Warn(path + ": a transcript names no players, so --player takes none of its games");
}

// Works in three stages: read the games of all files, review them on several threads, then add the
// exercises and write the file on the calling thread alone. The set is therefore never touched by
// two threads and needs no lock.
int Import(const std::string& path, practice::ExerciseSet& set,
           const std::vector<std::string>& files, const std::string& player, bool byPlayer,
           int threads, std::int64_t today) {
  int status = 0, read = 0;
  std::vector<practice::Game> games;
  for (const std::string& file : files) {
    // GamesOfFile needs a count that starts at 0 for each file: its warning about --player tests
    // whether this file held games, and a running total would set it off for a later file without
    // any.
    int fileRead = 0;
    GamesOfFile(file, player, byPlayer, games, fileRead, status);
    read += fileRead;
  }

  vtl::ai::Limits limits = practice::ImportReviewLimits();
  limits.book = vtl::ai::book::Builtin();
  // One slot per game, allocated before the threads start. The vector does not grow afterwards and
  // each slot is written by a single worker, so the results need no lock. A slot left empty means
  // that the game gave nothing.
  std::vector<std::optional<std::vector<practice::Exercise>>> found(games.size());
  // next hands out the games: each worker takes the next index not yet taken, so long and short
  // games even out between the threads. done only feeds the progress line.
  std::atomic<std::size_t> next{0}, done{0};
  std::atomic<bool> failed{false};
  std::mutex tell;
  const bool progress = isatty(STDERR_FILENO) == 1;
  auto work = [&] {
    // Each worker has a searcher of its own, created inside the thread, so no search state is
    // shared between games under review at the same time.
    std::unique_ptr<vtl::ai::Searcher> searcher;
    try {
      searcher = std::make_unique<vtl::ai::Searcher>();
    } catch (const std::bad_alloc&) {
      // An exception that leaves a thread's function would end the whole program, so the lack of
      // memory is noted in a flag and reported after the join.
      failed = true;
      return;
    }
    // The atomic increment gives each index to one worker. Once the games are used up the index is
    // at or past the size, and the worker stops.
    for (std::size_t i; (i = next++) < games.size();) {
      try {
        found[i] = practice::ExercisesOfGame(*searcher, games[i], limits, today);
      } catch (const std::invalid_argument&) {
        // The readers have checked every move: nothing to take from such a game.
      }
      if (progress) {
        // The lock covers both the count and the print, so the numbers on the terminal do not run
        // backwards.
        const std::lock_guard<std::mutex> lock(tell);
        std::fprintf(stderr, "\r\033[Kreviewed %zu of %zu games", ++done, games.size());
        std::fflush(stderr);
      }
    }
  };
  // No more workers than games, and at least one: 8 threads for 3 games make 3 workers, and no
  // games at all still make 1. The calling thread is one of them, so the pool below holds one
  // fewer.
  const int workers = std::max(1, std::min<int>(threads, static_cast<int>(games.size())));
  std::vector<std::thread> pool;
  for (int t = 1; t < workers; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (progress) std::fputs("\r\033[K", stderr);
  // Tested after the join and before the set is changed: if any worker had no memory for its
  // searcher, the import ends with the exercises file as it was.
  if (failed) return Fail("cannot allocate the search's table");

  int added = 0, fresh = 0;
  // Goes through the games in the order they were read, not in the order the threads finished, so
  // the order of adding does not depend on the thread count.
  for (auto& exercises : found) {
    if (!exercises) continue;
    for (practice::Exercise& e : *exercises) {
      // added counts the exercises found, fresh sums what Add returns; the summary prints them as
      // "exercises" and "new".
      fresh += set.Add(std::move(e));
      ++added;
    }
  }
  try {
    // The messages that WriteFile returns are only shown; a FileError is what makes the command
    // fail.
    for (const std::string& line : practice::WriteFile(path, set)) Warn(line);
  } catch (const practice::FileError& e) {
    return Fail(e.what());
  }
  std::printf("games %d reviewed %zu exercises %d new %d total %zu\n", read, games.size(), added,
              fresh, set.exercises.size());
  // Can be 2 although the file was written: a bad game or file is reported through the status
  // while the good games are kept.
  return status;
}

// The order of the tests matters: an exact exercise is called exact even if some values come from
// the book, and otherwise a single book value is enough for "book".
std::string OriginWord(const practice::Exercise& e) {
  if (e.Exact()) return "exact";
  for (const practice::Value& v : e.values)
    if (v.origin == practice::Origin::kBook) return "book";
  return "estimated";
}

// The number printed is the position in the set, counted from 1, which is what Check takes as N.
// Moves that share the best value are all listed, joined by commas as in "f5:+6,d6:+6".
void List(const practice::ExerciseSet& set) {
  int number = 0;
  for (const practice::Exercise& e : set.exercises) {
    std::string best;
    for (const practice::Value& v : e.values)
      if (v.value == e.Best())
        best += (best.empty() ? "" : ",") + vtl::ai::SquareName(v.move) + ":" + Signed(v.value);
    // The move played may have no value in the exercise; it is then printed as 0 rather than
    // dereferencing nothing.
    const int played = e.ValueOf(e.played) ? e.ValueOf(e.played)->value : 0;
    std::printf("%d %s %s:%s best %s %s box %d due %s\n", ++number,
                vtl::ggf::FormatBoardString({e.position, e.black}).c_str(),
                vtl::ai::SquareName(e.played).c_str(), Signed(played).c_str(), best.c_str(),
                OriginWord(e).c_str(), e.schedule.box, practice::DateText(e.schedule.due).c_str());
  }
}

// Judges first, prints the verdict, then moves the schedule and writes the file. A failed write
// thus still shows the verdict, but ends with status 2 and the answer is not recorded.
int Check(const std::string& path, practice::ExerciseSet& set, const std::string& numberText,
          const std::string& moveText, std::int64_t today) {
  long long number = 0;
  std::string error;
  if (set.exercises.empty()) return Fail("there are no exercises in " + path);
  // The upper limit is the size of the set, which makes number - 1 a valid index below. The empty
  // set is answered before, since 1 to 0 would be no range at all.
  if (!vtl::cli::ParseInteger("the exercise's number", numberText.c_str(), 1,
                              static_cast<long long>(set.exercises.size()), number, error))
    return Fail(error);
  // A reference into the set, not a copy: the new schedule set through e further down is what
  // WriteFile saves.
  practice::Exercise& e = set.exercises[static_cast<std::size_t>(number - 1)];
  const std::optional<int> move = vtl::ai::ParseSquare(moveText);
  // A text that names no square and a square without a value in the exercise get the same answer,
  // with the accepted moves listed from the exercise's own values.
  if (!move || !e.ValueOf(*move)) {
    std::string legal;
    for (const practice::Value& v : e.values)
      legal += (legal.empty() ? "" : " ") + vtl::ai::SquareName(v.move);
    return Fail("'" + moveText + "' is not a legal move in exercise " + numberText +
                " (legal: " + legal + ")");
  }
  std::vector<int> line;
  try {
    // The searcher lives only inside this block, so its memory is given back before the verdict is
    // made.
    vtl::ai::Searcher searcher;
    line = practice::LineAfter(searcher, e, *move);
  } catch (const std::bad_alloc&) {
    return Fail("cannot allocate the search's table");
  }
  // Dereferenced without a test because the move was found among the exercise's values above.
  const practice::Verdict v = *practice::Judge(e, *move, line);
  const std::string name = vtl::ai::SquareName(v.move);
  const std::string how = v.exact ? "exact" : "estimated";
  std::string best;
  for (const practice::Value& b : e.values)
    if (b.value == v.best) best += (best.empty() ? "" : ",") + vtl::ai::SquareName(b.move);
  if (v.right) {
    std::string kept = name + " keeps " + Signed(v.value);
    // The fixed "1" rests on Judge accepting only moves within 1 disc of the best: +3 against +4
    // reads "keeps +3, 1 below the best +4". A wider margin in Judge would make this text false.
    if (v.value != v.best) kept += ", 1 below the best " + Signed(v.best) + " of " + best;
    std::printf("right: %s (%s); the best line: %s\n", kept.c_str(), how.c_str(),
                Moves([&] {
                  std::vector<int> all{v.move};
                  all.insert(all.end(), v.line.begin(), v.line.end());
                  return all;
                }())
                    .c_str());
  } else {
    // v.line starts with the reply to the move, so an empty one means that nothing follows. The
    // temporary strings behind the c_str() calls live until printf has returned.
    std::printf("wrong: %s loses %d, %s against %s of %s (%s): %s\n", name.c_str(),
                v.best - v.value, Signed(v.value).c_str(), Signed(v.best).c_str(), best.c_str(),
                how.c_str(),
                v.line.empty() ? ("after " + name + " the game is over").c_str()
                               : ("after " + name + " the reply " + Moves(v.line)).c_str());
  }
  practice::Answer(e.schedule, v.right, today);
  std::printf("box %d due %s\n", e.schedule.box, practice::DateText(e.schedule.due).c_str());
  try {
    for (const std::string& message : practice::WriteFile(path, set)) Warn(message);
  } catch (const practice::FileError& err) {
    return Fail(err.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path, player;
  bool byPlayer = false;
  std::int64_t today = practice::Today();
  // hardware_concurrency may return 0 when the number of cores is unknown, hence the minimum of 1.
  // The limit of 64 applies to a typed --threads, not to this default.
  long long threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> args;
  // Options may stand before or after the command, since whatever is not an option is collected in
  // args and sorted out after the loop. An option given twice keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    std::string error;
    if (arg == "-h" || arg == "--help") {
      std::cout << kHelp;
      return 0;
    }
    if (arg == "--file" || arg == "--player") {
      if (!value || !*value) return Fail(arg + " needs a value");
      (arg == "--file" ? path : player) = value;
      // Remembers that the option was given at all, so that the other commands can refuse it.
      byPlayer = byPlayer || arg == "--player";
      ++i;
    } else if (arg == "--today") {
      long long day = 0;
      if (!vtl::cli::ParseInteger(arg, value, -1000000, 10000000, day, error)) return Fail(error);
      today = day;
      ++i;
    } else if (arg == "--threads") {
      if (!vtl::cli::ParseInteger(arg, value, 1, 64, threads, error)) return Fail(error);
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      return Fail("unknown option " + arg);
    } else {
      args.push_back(arg);
    }
  }
  // The usage checks from here on come before the exercises file is looked for, so a mistyped
  // command reads and writes nothing.
  if (args.empty()) return Fail("no command: import, list, due or check (see --help)");
  const std::string command = args.front();
  args.erase(args.begin());
  if (command != "import" && command != "list" && command != "due" && command != "check")
    return Fail("unknown command " + command);
  if (byPlayer && command != "import") return Fail("--player belongs to import");
  if (command == "import" && args.empty()) return Fail("import needs a file of games");
  if ((command == "list" || command == "due") && !args.empty())
    return Fail(command + " takes no arguments");
  if (command == "check" && args.size() != 2)
    return Fail("check takes an exercise's number and a move");

  // --file wins over VANTOLI_EXERCISES, and that over the default path. A variable that is set but
  // empty counts as not set.
  if (path.empty())
    if (const char* named = std::getenv("VANTOLI_EXERCISES"); named && *named) path = named;
  if (path.empty()) path = practice::DefaultFilePath();
  if (path.empty()) return Fail("no HOME or XDG_DATA_HOME to keep the exercises in: name a --file");

  practice::ExerciseSet set;
  try {
    // Read for all commands alike. Damaged lines are only warned about, and the command goes on
    // with the exercises that could be read.
    set = practice::ReadFile(path);
  } catch (const practice::FileError& e) {
    return Fail(e.what());
  }
  for (const practice::DamagedLine& d : set.damaged)
    Warn("line " + std::to_string(d.number) + " of " + path + " is skipped: " + d.why);

  if (command == "import")
    return Import(path, set, args, player, byPlayer, static_cast<int>(threads), today);
  if (command == "list") {
    List(set);
    return 0;
  }
  if (command == "due") {
    std::printf("%zu\n", set.DueCount(today));
    return 0;
  }
  return Check(path, set, args[0], args[1], today);
}
