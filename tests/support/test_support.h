// Shared test helpers: a display that records its calls, and a temporary working folder.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/display.h"
#include "game/game.h"
#include "game/random.h"
#include "record/movelist.h"

namespace vtl::test {

// The cells where `side` may place, column by column.
inline std::vector<Move> LegalCells(Game& g, Side side) {
  std::vector<Move> cells;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (g.CheckMove(x, y, side, false) > 0) cells.push_back({x, y});
  return cells;
}
inline std::vector<Move> LegalCells(Game& g) {
  return LegalCells(g, g.Turn);
}

// Keeps every display call in order, as readable text (an event as its message), plus the
// events and their messages alone.
class RecordingDisplay : public Display {
 public:
  void ShowDisc(int x, int y, CellState state) override;
  void ColorDisc(int x, int y, CellState state) override;
  void HideDisc(int x, int y) override;
  void SetTurnIndicator(Side side) override;
  void SetCounters(int black, int white, int empty) override;
  void SetFrameBrush(Color colour) override;
  void Tell(const GameEvent& event) override;
  void ShowRecordAtStart() override;

  void Clear() {
    calls.clear();
    events.clear();
    messages.clear();
  }

  std::vector<std::string> calls;
  std::vector<GameEvent> events;
  std::vector<std::string> messages;
  // Runs while a box is open, as a person's command would.
  std::function<void(const std::string&)> whileOpen;
  int turnIndicator = -1;  // last side shown, -1 before any
  int black = -1, white = -1, empty = -1;
};

// A game wired to a recording display, a fresh move list and a fixed clock.
struct GameFixture {
  RecordingDisplay display;
  MoveList moves;
  std::uint32_t millisecond = 12345;
  Random random{[this] { return millisecond; }};
  Game game{display, moves, random};

  // Places discs from a picture: 8 strings of 8 characters, row y = index,
  // 'B' black, 'W' white, '.' empty.
  void SetBoard(const std::vector<std::string>& rows);
};

// Makes a fresh folder the current directory for one test and removes it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The list's rows after the header, and rows written compactly: "B24 W25" is Black at (2, 4),
// then White at (2, 5), numbered from 1.
std::vector<MoveList::Row> DataRows(const MoveList& list);
std::vector<MoveList::Row> Rows(std::string_view compact);

// A game between two persons who click random legal cells, with the position and the side to
// move after every row; hasPass when a side had to pass.
struct PersonGame {
  std::vector<MoveList::Row> rows;
  std::vector<std::array<CellState, kCells>> boards;  // boards[j]: after j rows
  std::vector<Side> turns;
  bool hasPass = false;
};
PersonGame PlayPersonGame(unsigned seed);

// Row y of the board from the top, 'B', 'W' or '.': the picture that SetBoard takes.
std::vector<std::string> BoardPicture(const Game& game);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace vtl::test

namespace vtl::test {

// The same picture as GameFixture::SetBoard, for a game wired some other way.
void PlaceDiscs(Game& game, const std::vector<std::string>& rows);

}  // namespace vtl::test

namespace vtl {

// Readable cells, events and messages in test failures.
inline void PrintTo(const Move& m, std::ostream* os) {
  *os << "(" << m.x << "," << m.y << ")";
}
inline void PrintTo(const GameEvent& e, std::ostream* os) {
  *os << EventMessage(e).Text() << " " << e.black << ":" << e.white;
}
inline void PrintTo(const Message& m, std::ostream* os) {
  *os << m.Text();
}

}  // namespace vtl
