// Games in the Generic Game Format (GGF) that game servers and other Othello programs keep,
// and one-line board strings. Plain C++ with no Qt.
//
// A GGF game is "(;TAG[value]TAG[value]...;)": GM[Othello], PB and PW the players, DT the
// date, PC the place, RE the result, TY the game type (its number the board size, its letters
// the variant: only those that are Othello from a start are read, see ReadGames), BO the
// start ("8", the 64 squares a1..h8 with '*' Black, 'O' White and '-' empty, then '*' or 'O'
// to move), then B[...] and W[...] moves as "d3", "d3/eval" or "d3/eval/time", PA (any case)
// a pass. Tags come in any order; a file holds any number of games, with blanks between.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules.h"

namespace vtl::ggf {

// A position and the side to move in it.
struct BoardString {
  ai::Position position = ai::OpeningPosition();  // from the side to move's point of view
  bool blackToMove = true;
  friend bool operator==(const BoardString&, const BoardString&) = default;
};

// 64 squares from a1 to h8 ('X' or '*' Black, 'O' White, '-' empty, letters in either case),
// then the side to move ('X' or '*', or 'O'); blanks anywhere are ignored, and so is whatever
// follows a ';' after the side (an OBF line's answers). Nothing for anything else, `error`
// then saying what is wrong.
std::optional<BoardString> ParseBoardString(std::string_view text, std::string* error = nullptr);
// The 64 squares with 'X', 'O' and '-', a space, then 'X' or 'O': ParseBoardString reads it.
std::string FormatBoardString(const BoardString& board);

// A move: a square, or ai::kPass. Game::Eval and Game::Time give the evaluation and the time
// that the file wrote with it: a file holds a lot of moves, so their texts share one string.
struct Move {
  int square = ai::kPass;
  std::uint32_t noteAt = 0;  // where its evaluation, then its time, begin in Game::notes
  std::uint32_t evalSize = 0;
  std::uint32_t timeSize = 0;
};

// A tag that Game has no field for (ratings, clocks, ...), kept to be written back.
struct Tag {
  std::string name;
  std::string value;
  friend bool operator==(const Tag&, const Tag&) = default;
};

struct Game {
  std::string black;              // PB
  std::string white;              // PW
  std::string date;               // DT
  std::string place = "Vantoli";  // PC: where our own games are played
  std::string result;             // RE, as written ("+12.00", "-64.00:r", ...)
  std::string type = "8";         // TY ("8", "8r", "s8r20", ...): always an 8 x 8 board
  BoardString start;
  // Every move in order, with a pass wherever a side had no placement: a game read always
  // has them, for the file must say or imply them. A game without them writes them.
  std::vector<Move> moves;
  std::string notes;        // the moves' evaluations and times, one after the other
  std::vector<Tag> others;  // in the order read

  // Starts from the standard opening position with Black to move.
  bool standard() const { return start == BoardString{}; }
  void AddMove(int square, std::string_view eval = {}, std::string_view time = {});
  std::string_view Eval(const Move& move) const;
  std::string_view Time(const Move& move) const;
  // The same texts, start and moves, with the same evaluations and times.
  friend bool operator==(const Game& a, const Game& b);
};

// Every game of a text (a whole file): nothing when any game is bad or the text holds none,
// `error` then naming the game (counted from 1) and what is wrong with it. Moves are checked
// against the rules: a move by the side without a placement stands for its pass first. A game
// whose TY is not Othello on 8 x 8 is bad: anti-Othello ('a') and unknown letters; synchro
// ('s'), komi ('k', its KM kept with the other tags), a colour asked for ('b', 'w') and a
// random start ('r', which needs its BO) are read as Othello.
std::optional<std::vector<Game>> ReadGames(std::string_view text, std::string* error = nullptr);
// What ReadEachGame gives each game: the game and its text, from "(;" to ";)"; false stops the
// reading there.
using GameVisitor = std::function<bool(Game&& game, std::string_view text)>;
// The games of a text one at a time, as ReadGames reads them, without keeping them: false when
// a game is bad or the text holds none (`error` then saying so, as ReadGames does), and when
// `each` stopped the reading (`error` left as it was). The games before a bad one have been
// given to `each` already.
bool ReadEachGame(std::string_view text, const GameVisitor& each, std::string* error = nullptr);
// As ReadGames for a text of exactly one game.
std::optional<Game> ReadGame(std::string_view text, std::string* error = nullptr);

// One game as "(;GM[Othello]PC[..]DT[..]PB[..]PW[..]RE[..]TY[8]...BO[..]B[..]W[..]...;)",
// leaving out the empty texts, with PA wherever the side to move has no placement and the
// move list says no pass. The writing drops ']' from every text (GGF has no escape for it)
// and '/' from evaluations, and tags of `others` that are not plain letters or that Game has
// a field for; a game that ReadGames gave reads back the same.
std::string WriteGame(const Game& game);

}  // namespace vtl::ggf
