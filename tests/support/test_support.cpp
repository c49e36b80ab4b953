/*
 * Gives the tests a display that logs, a throwaway folder, byte-exact file access and ways to
 * build and compare boards and move lists. The display's methods append a short text to one list,
 * so a test can check the order of different calls. PlaceDiscs and BoardPicture translate between
 * a board and rows of letters. DataRows and Rows yield the same row type, one from a live list and
 * one from compact text. PlayPersonGame combines these into a complete game that a seed repeats.
 */
#include "support/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace vtl::test {

namespace {
std::string Name(CellState s) {
  return s == CellState::Black ? "B" : s == CellState::White ? "W" : "E";
}
std::string At(int x, int y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}
}  // namespace

// A black disc at x 2, y 3 is logged as "ShowDisc(2,3)B".
void RecordingDisplay::ShowDisc(int x, int y, CellState state) {
  calls.push_back("ShowDisc" + At(x, y) + Name(state));
}
void RecordingDisplay::ColorDisc(int x, int y, CellState state) {
  calls.push_back("ColorDisc" + At(x, y) + Name(state));
}
void RecordingDisplay::HideDisc(int x, int y) {
  calls.push_back("HideDisc" + At(x, y));
}
void RecordingDisplay::SetTurnIndicator(Side side) {
  turnIndicator = static_cast<int>(side);
  calls.push_back(side == Side::Black ? "Turn:B" : "Turn:W");
}
void RecordingDisplay::SetCounters(int b, int w, int e) {
  black = b;
  white = w;
  empty = e;
  calls.push_back("Counters" + std::to_string(b) + "/" + std::to_string(w) + "/" +
                  std::to_string(e));
}
void RecordingDisplay::SetFrameBrush(Color colour) {
  calls.push_back("FrameBrush" + std::to_string(colour));
}
// Everything is recorded before the hook runs, so whatever the hook sets off is logged after this
// message.
void RecordingDisplay::Tell(const GameEvent& event) {
  const std::string text = EventMessage(event).Text();
  events.push_back(event);
  messages.push_back(text);
  calls.push_back("Message:" + text);
  if (whileOpen) whileOpen(text);
}
void RecordingDisplay::ShowRecordAtStart() {
  calls.push_back("ShowRecordAtStart");
}

void GameFixture::SetBoard(const std::vector<std::string>& rows) {
  PlaceDiscs(game, rows);
}

// The old folder is noted before the change, as the destructor has to return to it. mkdtemp
// replaces the six X in place, which is why the pattern is a writable string.
TempDir::TempDir() {
  previous_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "vtl-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

// Leaves the folder before deleting it. The error codes keep a failed cleanup from throwing out of
// a destructor.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

// Binary mode keeps CR and LF as they are. A file that cannot be opened gives an empty string,
// just like an empty file.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Changes only the board, not the turn or the counters. Rows run along y and characters along x. A
// row or character too few makes at() throw, and a character other than B or W means empty.
void PlaceDiscs(Game& game, const std::vector<std::string>& rows) {
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) {
      const char c = rows.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x));
      game.Board[CellIndex(x, y)] = c == 'B'   ? CellState::Black
                                    : c == 'W' ? CellState::White
                                               : CellState::Empty;
    }
}

std::vector<MoveList::Row> DataRows(const MoveList& list) {
  std::vector<MoveList::Row> rows;
  // Starts at 1 to leave out the heading row.
  for (int r = 1; r < list.RowCount(); ++r)
    rows.push_back({list.Cell(0, r), list.Cell(1, r), list.Cell(2, r), list.Cell(3, r)});
  return rows;
}

// Each move takes three characters and one separator: "B65 W66" gives row 1 with the black mark, 6
// and 5, and row 2 with the white mark, 6 and 6. An incomplete move at the end is dropped.
std::vector<MoveList::Row> Rows(std::string_view compact) {
  std::vector<MoveList::Row> rows;
  for (std::size_t at = 0; at + 3 <= compact.size(); at += 4)
    rows.push_back({std::to_string(rows.size() + 1), compact[at] == 'B' ? kBlackMark : kWhiteMark,
                    std::string(1, compact[at + 1]), std::string(1, compact[at + 2])});
  return rows;
}

// The boards and turns start with the opening, so each holds one entry more than the moves played.
PersonGame PlayPersonGame(unsigned seed) {
  GameFixture live;
  live.game.BlackIsComputer = false;
  live.game.WhiteIsComputer = false;
  live.game.StartGame();
  std::mt19937 pick(seed);
  PersonGame g;
  g.boards.push_back(live.game.Board);
  g.turns.push_back(live.game.Turn);
  for (;;) {
    std::vector<Move> legal;
    // The order of this scan decides which move an index picks, so swapping the loops would change
    // the game of every seed.
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y)
        if (live.game.CheckMove(x, y, live.game.Turn, false) > 0) legal.push_back({x, y});
    if (legal.empty()) break;
    // A plain remainder keeps games equal on every platform, which the standard distributions do
    // not promise.
    const Move m = legal[pick() % legal.size()];
    live.game.CellX = m.x;
    live.game.CellY = m.y;
    live.game.HumanMove();
    g.boards.push_back(live.game.Board);
    g.turns.push_back(live.game.Turn);
  }
  g.rows = DataRows(live.moves);
  // Two rows in succession with the same mark mean that the other side had to pass.
  for (std::size_t i = 1; i < g.rows.size(); ++i) g.hasPass |= g.rows[i][1] == g.rows[i - 1][1];
  return g;
}

// The rows can be given to PlaceDiscs again, which reads the dot as empty.
std::vector<std::string> BoardPicture(const Game& game) {
  std::vector<std::string> picture;
  for (int y = 0; y < kBoardSize; ++y) {
    std::string line;
    for (int x = 0; x < kBoardSize; ++x) {
      const CellState s = game.Board[CellIndex(x, y)];
      line += s == CellState::Black ? 'B' : s == CellState::White ? 'W' : '.';
    }
    picture.push_back(line);
  }
  return picture;
}

}  // namespace vtl::test
