/*
 * Answers Go Text Protocol commands for an Othello engine, one framed answer for each line that
 * holds a command. Run reads the lines and hands them to Execute, which takes off comments and the
 * optional numeric id, lets Dispatch pick the handler and writes the resulting Reply through
 * Answer. The moves of play and genmove both enter the game through PlayFor, and each success
 * pushes the cursor from before it on marks_, which undo pops. ParseOptions fills the settings
 * that genmove later passes to the engine session.
 */
#include "frontends/gtp/gtp.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <iostream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "frontends/cli/args.h"
#include "frontends/cli/input.h"
#include "game/game_record.h"
#include "game/types.h"
#include "rules/notation.h"
#include "search/book.h"
#include "search/search.h"

#ifndef VTL_VERSION
// Used when the build defines no version; it has to be text, as it goes straight into a Reply.
#define VTL_VERSION "0"
#endif

namespace vtl::gtp {

namespace {

// A day: far beyond any move's thinking time, so that a larger number is a slip.
constexpr double kMaxSeconds = 86400;

// Both known_command and list_commands answer from this table, but Dispatch compares its own
// literals, so a new command has to be added in both places.
constexpr std::string_view kCommands[] = {
    "protocol_version", "name",        "version", "known_command", "list_commands",
    "boardsize",        "clear_board", "play",    "genmove",       "undo",
    "showboard",        "final_score", "quit",
};

// Changes ASCII letters only, whatever the locale: 'B' is 66 and becomes 98, 'b'. Other bytes pass
// unchanged.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return out;
}

std::optional<Side> ParseColor(std::string_view text) {
  const std::string c = Lower(text);
  if (c == "b" || c == "black") return Side::Black;
  if (c == "w" || c == "white") return Side::White;
  return std::nullopt;
}

// The whole text has to be the number: from_chars skips no blanks and takes no plus sign, the end
// check refuses "8x", and a value too large for T comes back as an error code, so it also gives
// nothing.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The empty test is needed because all_of is true for an empty range.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The words of a command line: comments go, tabs are blanks, other control characters (a CR
// of CR LF) are dropped.
std::vector<std::string> Words(std::string_view line) {
  std::string clean;
  // Without a '#', find gives npos and substr keeps the whole line. The cast below keeps bytes
  // from 128 up, which would be negative, and so dropped, where char is signed.
  for (const char c : line.substr(0, line.find('#'))) {
    if (c == '\t') {
      clean += ' ';
    } else if (static_cast<unsigned char>(c) >= 32 && c != 127) {
      clean += c;
    }
  }
  std::istringstream words(clean);
  std::vector<std::string> tokens;
  for (std::string w; words >> w;) tokens.push_back(w);
  return tokens;
}

// The id follows the sign without a blank, as in "=12 d3", and the empty line ends the answer. The
// flush matters because a controller waits for this answer before it goes on.
void Answer(std::ostream& out, bool ok, const std::string& id, const std::string& text) {
  out << (ok ? '=' : '?') << id;
  if (!text.empty()) out << ' ' << text;
  out << "\n\n" << std::flush;
}

}  // namespace

// The option names and ranges are written out here by hand, so they have to follow any change in
// ParseOptions.
std::string Usage() {
  return "Usage: vantoli-gtp [--level N] [--time SECONDS] [--depth N] [--threads N] [--reports]\n"
         "                  [--no-book] [--book-margin DISCS]\n"
         "Plays Othello over the Go Text Protocol on standard input and output.\n"
         "  --level N        1-3: the game's computer levels; 4-5: the search (default 4)\n"
         "  --time SECONDS   levels 4-5: time per move instead of the level's own\n"
         "  --depth N        levels 4-5: search depth instead of the level's own; alone it\n"
         "                   also lifts the level's time limit\n"
         "  --threads N      levels 4-5: threads that search together, sharing the table\n"
         "                   (default one per core)\n"
         "  --reports        levels 4-5: a line on standard error for each iteration of a\n"
         "                   search: depth, score, nodes, seconds and its best line\n"
         "  --no-book        levels 4-5: never play from the opening book\n"
         "  --book-margin DISCS\n"
         "                   levels 4-5: draw the book move among those at most DISCS below\n"
         "                   the best (default 4 at level 4, 2 at level 5; 0: always the best)\n";
}

// Stops at the first bad argument; flags set by earlier arguments stay set in options even when
// the result is false.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--reports") {
      options.reports = &std::cerr;
      continue;
    }
    if (args[i] == "--no-book") {
      options.book = false;
      continue;
    }
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits "--level=5" into "--level" and "5"; the value is copied before resize cuts it off.
    // The two flags were compared whole above, so "--reports=x" ends as an unknown option.
    if (const auto eq = name.find('='); eq != std::string::npos && name.starts_with("--")) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (name != "--level" && name != "--time" && name != "--depth" && name != "--threads" &&
        name != "--book-margin") {
      error = "unknown option '" + args[i] + "'";
      return false;
    }
    // The next argument is taken whatever it looks like: in "--level --depth" the value is
    // "--depth". A name at the very end leaves text null for the parser.
    if (!value && i + 1 < args.size()) value = args[++i];
    const char* text = value ? value->c_str() : nullptr;
    // The lower bounds keep user input apart from the defaults: depth, threads and seconds use 0
    // for "not given", so they start above it, while a book margin of 0 is a real choice and -1
    // means not given.
    const bool ok = name == "--level"   ? cli::ParseInteger(name, text, 1, 5, options.level, error)
                    : name == "--depth" ? cli::ParseInteger(name, text, 1, 60, options.depth, error)
                    : name == "--threads"
                        ? cli::ParseInteger(name, text, 1, ai::kMaxThreads, options.threads, error)
                    : name == "--book-margin"
                        ? cli::ParseInteger(name, text, 0, 64, options.bookMargin, error)
                        : cli::ParseNumber(name, text, 0.001, kMaxSeconds, options.seconds, error);
    if (!ok) return false;
  }
  return true;
}

// The book lambda holds its own copy of the flag, since the engine may call it after the
// constructor's parameter is gone.
GtpProtocol::GtpProtocol(Options options, Random::Clock clock)
    : options_(options),
      engine_({.book = [book = options.book] { return book ? ai::book::Builtin() : nullptr; },
               .clock = std::move(clock)}) {}

GtpProtocol::~GtpProtocol() = default;

// quit_ is tested before each read, so input that follows a quit stays unread.
void GtpProtocol::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_) {
    const cli::LineRead read = cli::ReadLine(in, line);
    if (read == cli::LineRead::kEnd) break;
    if (read == cli::LineRead::kLine) {
      Execute(line, out);
      continue;
    }
    // A line past the bound is answered as a bad command once its end is read, so that the
    // controller gets its one answer and the game goes on; its id is in the part kept.
    cli::SkipLine(in);
    const std::vector<std::string> tokens = Words(line);
    // A number counts as an id only when another word follows it in the kept part; alone, it may
    // be the start of a longer word cut at the bound.
    const bool id = tokens.size() > 1 && AllDigits(tokens.front());
    Answer(out, false, id ? tokens.front() : std::string(),
           "line longer than " + std::to_string(cli::kMaxInputBytes) + " bytes");
  }
}

// For "7 play b d3" the id is 7, the command play and the arguments b and d3. The answer to quit
// is written before false is returned, so the controller still gets it.
bool GtpProtocol::Execute(std::string_view line, std::ostream& out) {
  std::vector<std::string> tokens = Words(line);
  if (tokens.empty()) return !quit_;

  std::string id;
  // An id with no command after it is still answered: "12" gives "?12 syntax error".
  if (AllDigits(tokens.front())) {
    id = tokens.front();
    tokens.erase(tokens.begin());
  }
  Reply reply;
  if (tokens.empty()) {
    reply = {false, "syntax error"};
  } else {
    const std::string command = tokens.front();
    tokens.erase(tokens.begin());
    // An exception from a handler becomes a failure answer with the same id, so the controller
    // isn't left waiting and the session goes on.
    try {
      reply = Dispatch(command, tokens);
    } catch (const std::exception& e) {
      reply = {false, std::string("internal error: ") + e.what()};
    }
  }
  Answer(out, reply.ok, id, reply.text);
  return !quit_;
}

// Names match exactly, case included. An empty Reply means success without text, because ok starts
// as true. Commands that take no arguments ignore extra ones.
GtpProtocol::Reply GtpProtocol::Dispatch(const std::string& command,
                                         const std::vector<std::string>& args) {
  if (command == "protocol_version") return {true, "2"};
  if (command == "name") return {true, "Vantoli"};
  if (command == "version") return {true, VTL_VERSION};
  if (command == "known_command") {
    if (args.size() != 1) return {false, "syntax error"};
    const bool known =
        std::find(std::begin(kCommands), std::end(kCommands), args[0]) != std::end(kCommands);
    return {true, known ? "true" : "false"};
  }
  if (command == "list_commands") {
    std::string text;
    // Newlines go between the names only: an empty line inside the text would end the answer
    // early.
    for (const auto c : kCommands) {
      if (!text.empty()) text += '\n';
      text += c;
    }
    return {true, text};
  }
  if (command == "boardsize") {
    if (args.size() != 1) return {false, "syntax error"};
    // Text that is no number is a syntax error, while a number such as 19 is an unacceptable size;
    // either way the current game stays as it was.
    const auto size = ParseNumber<int>(args[0]);
    if (!size) return {false, "syntax error"};
    if (*size != kBoardSize) return {false, "unacceptable size"};
    ClearBoard();
    return {};
  }
  if (command == "clear_board") {
    ClearBoard();
    return {};
  }
  if (command == "play") return Play(args);
  if (command == "genmove") return GenMove(args);
  if (command == "undo") return Undo();
  if (command == "showboard") return ShowBoard();
  if (command == "final_score") return FinalScore();
  if (command == "quit") {
    // Only sets the flag; Execute still has to write the answer, and Run ends at its next test.
    quit_ = true;
    return {};
  }
  return {false, "unknown command"};
}

// Game and marks are cleared together, because old marks would send undo to cursors of a game that
// is gone.
void GtpProtocol::ClearBoard() {
  engine_.game().Reset();
  marks_.clear();
}

GtpProtocol::Reply GtpProtocol::Play(const std::vector<std::string>& args) {
  if (args.size() != 2) return {false, "syntax error"};
  const auto side = ParseColor(args[0]);
  const auto square = ai::ParseSquare(args[1]);
  if (!side || !square) return {false, "invalid color or coordinate"};
  // Read before PlayFor, which may add a pass as well as the move, so that one undo takes back
  // both. It is pushed only after success, so a refused move leaves nothing to undo.
  const std::size_t mark = engine_.game().Cursor();
  if (engine_.game().PlayFor(*side == Side::Black, *square) != ai::ReplayFault::kNone)
    return {false, "illegal move"};
  marks_.push_back(mark);
  return {};
}

namespace {

// One line per iteration, as the search finds it.
class Reporter final : public ai::SearchObserver {
 public:
  // Keeps a reference, so the stream has to outlive the reporter.
  explicit Reporter(std::ostream& out) : out_(out) {}
  void Iteration(const ai::SearchReport& r) override {
    // showpos stays on in a stream until it is switched off; without noshowpos the seconds would
    // carry a plus sign too.
    out_ << "depth " << r.depth << (r.exact ? " exact" : "") << (r.book ? " book" : "") << " score "
         << std::showpos << r.score << std::noshowpos << " nodes " << r.nodes << " seconds "
         << r.seconds << " pv";
    for (const int m : r.line) out_ << ' ' << ai::SquareName(m);
    // endl flushes, so each line can be followed while the search is still running.
    out_ << std::endl;
  }

 private:
  std::ostream& out_;
};

}  // namespace

GtpProtocol::Reply GtpProtocol::GenMove(const std::vector<std::string>& args) {
  if (args.size() != 1) return {false, "syntax error"};
  const auto side = ParseColor(args[0]);
  if (!side) return {false, "invalid color"};
  const bool black = *side == Side::Black;
  // Stays empty without a reports stream, and the engine then gets a null observer. It lives on
  // this stack frame for the length of the call.
  std::optional<Reporter> reporter;
  if (options_.reports) reporter.emplace(*options_.reports);
  const int square = engine_.ChooseMoveFor(black,
                                           {.level = options_.level,
                                            .depth = options_.depth,
                                            .seconds = options_.seconds,
                                            .threads = options_.threads,
                                            .bookMargin = options_.bookMargin},
                                           reporter ? &*reporter : nullptr);
  const std::size_t mark = engine_.game().Cursor();
  // The chosen move passes the same legality check as one from play, so a wrong choice gives a
  // failure answer and no mark.
  if (engine_.game().PlayFor(black, square) != ai::ReplayFault::kNone)
    return {false, "internal error: the move chosen is not legal"};
  marks_.push_back(mark);
  return {true, ai::SquareName(square)};
}

// Takes back one command, not one ply: the cursor returns to where it stood before that play or
// genmove, including any pass it added.
GtpProtocol::Reply GtpProtocol::Undo() {
  if (marks_.empty()) return {false, "cannot undo"};
  engine_.game().SetCursor(marks_.back());
  marks_.pop_back();
  return {};
}

GtpProtocol::Reply GtpProtocol::ShowBoard() const {
  const GameRecord& game = engine_.game();
  const ai::Position& p = game.Position();
  // The position stores discs by side to move, not by color: own is Black's on Black's turn and
  // White's otherwise.
  const std::uint64_t black = game.BlackToMove() ? p.own : p.opp;
  const std::uint64_t white = game.BlackToMove() ? p.opp : p.own;
  // Row 1 on top, as Othello diagrams are drawn.
  std::string text = "\n  a b c d e f g h\n";
  for (int row = 0; row < kBoardSize; ++row) {
    text += static_cast<char>('1' + row);
    for (int col = 0; col < kBoardSize; ++col) {
      // Bits run along the rows from a1: d3 is row 2, column 3, so bit 19.
      const std::uint64_t bit = std::uint64_t{1} << (row * 8 + col);
      text += black & bit ? " X" : white & bit ? " O" : " .";
    }
    text += ' ';
    text += static_cast<char>('1' + row);
    text += '\n';
  }
  text += "  a b c d e f g h\n";
  text += "Black (X) " + std::to_string(game.BlackDiscs()) + ", White (O) " +
          std::to_string(game.WhiteDiscs()) + ", " + (game.MoverIsBlack() ? "Black" : "White") +
          " to move";
  return {true, text};
}

GtpProtocol::Reply GtpProtocol::FinalScore() const {
  const GameRecord& game = engine_.game();
  const int black = game.BlackDiscs();
  const int white = game.WhiteDiscs();
  int diff = black - white;
  // A finished game gives its empty squares to the winner, as Othello is counted; before the
  // end the score is the plain disc difference.
  if (game.Over() && diff != 0) {
    // With 40 black and 20 white discs, 4 squares are empty and the difference grows from 20 to
    // 24, giving "B+24". With the colors swapped, -20 becomes -24 and gives "W+24".
    const int empty = 64 - black - white;
    diff += diff > 0 ? empty : -empty;
  }
  // A draw has no winner's letter, so it is answered before the sign picks one.
  if (diff == 0) return {true, "0"};
  return {true, (diff > 0 ? "B+" : "W+") + std::to_string(diff > 0 ? diff : -diff)};
}

}  // namespace vtl::gtp
