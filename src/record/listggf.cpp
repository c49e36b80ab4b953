/*
 * Carries a game between the move list and GGF. GgfOfList replays the squares of the checked rows
 * from the list's start to learn the end position, and fills in a result only when the game is
 * over there. ListOfGgf replays nothing and takes each colour from the turn order.
 */
#include "record/listggf.h"

#include <bit>
#include <cstdio>
#include <utility>

#include "record/start.h"
#include "record/transcript.h"
#include "rules/notation.h"
#include "rules/rules.h"

namespace vtl {

namespace {

// "+12.00" for a Black win by 12 discs, "0.00" for a draw.
std::string ResultText(const ai::Position& end, bool blackToMove) {
  // The position counts discs for the side to move, so they are turned to Black's view. Black 30,
  // White 20 and 14 empty give 10 + 14, "+24.00"; the reverse gives "-24.00".
  const int own = std::popcount(end.own);
  const int opp = std::popcount(end.opp);
  int diff = blackToMove ? own - opp : opp - own;
  const int empty = 64 - own - opp;
  if (diff > 0) diff += empty;
  if (diff < 0) diff -= empty;
  char text[16];
  std::snprintf(text, sizeof text, diff > 0 ? "+%d.00" : "%d.00", diff);
  return text;
}

}  // namespace

ggf::Game GgfOfList(const MoveList& list, std::string black, std::string white, std::string date) {
  ggf::Game game;
  game.black = std::move(black);
  game.white = std::move(white);
  game.date = std::move(date);
  game.start = BoardOfStart(list.Start());
  std::vector<int> squares;
  for (const MoveRow& row : ListGame(list)) squares.push_back(ai::SquareOfCell(row.x, row.y));
  const ai::Replayed played = ai::Replay(game.start.position, game.start.blackToMove, squares);
  for (const int square : squares) game.AddMove(square);
  if (ai::GameOver(played.end)) game.result = ResultText(played.end, played.black);
  return game;
}

ListedGame ListOfGgf(const ggf::Game& game) {
  ListedGame listed;
  listed.start = StartOfBoard(game.start);
  // A game read has every pass written, so the sides simply alternate.
  bool black = game.start.blackToMove;
  for (const ggf::Move& move : game.moves) {
    if (move.square != ai::kPass) {
      const Move cell = ai::CellOfSquare(move.square);
      listed.rows.push_back({static_cast<std::int32_t>(listed.rows.size()) + 1, cell.x, cell.y,
                             black ? MoveRow::Kind::Black : MoveRow::Kind::White});
    }
    // Flipped on a pass too: Black's move, a pass and a move give rows 1 and 2, both Black.
    black = !black;
  }
  return listed;
}

}  // namespace vtl
