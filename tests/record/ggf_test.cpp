/*
 * Feeds board strings and whole GGF texts to the parser and compares the result, or the exact
 * words of the refusal, with tables of expected values. Writing is checked against exact text and
 * by round trips: games built with AddMove go through WriteGame and must read back equal. Small
 * helpers turn square names into numbers and a game's moves into plain lists, so that a test can
 * state a game in one line. The tests share only constants, so they can run in any order.
 */
#include "record/ggf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "rules/notation.h"
#include "rules/rules.h"

namespace vtl::ggf {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in Tag's own namespace
// and not in the nested one below. A failure then shows a tag as it looks in a file, such as
// TY[8].
void PrintTo(const Tag& tag, std::ostream* out) {
  *out << tag.name << '[' << tag.value << ']';
}

namespace VTL_TEST_FILE {

// Squares count along the rows from a1 = 0, so b1 is 1, a2 is 8 and h8 is 63. The one must be 64
// bits wide, or shifts for the upper rows would be undefined.
constexpr std::uint64_t Bit(int square) {
  return std::uint64_t{1} << square;
}

// PA is taken out first because it names no square. Any other name must be a valid square, since
// the parse result is used unchecked.
int Sq(std::string_view name) {
  return name == "PA" ? ai::kPass : *ai::ParseSquare(name);
}

// Leaves out evaluations and times but keeps passes, as ai::kPass.
std::vector<int> Squares(const Game& game) {
  std::vector<int> squares;
  for (const Move& move : game.moves) squares.push_back(move.square);
  return squares;
}

// A move with its evaluation and time, as the game gives them.
struct Played {
  int square = ai::kPass;
  std::string eval;
  std::string time;
  friend bool operator==(const Played&, const Played&) = default;
  // Lets GoogleTest print a move that differs, for example as f5/+3/1.00.
  friend std::ostream& operator<<(std::ostream& out, const Played& p) {
    return out << ai::SquareName(p.square) << '/' << p.eval << '/' << p.time;
  }
};

// A move's evaluation and time are asked of its game, so they are copied into strings here and the
// list can be compared with literals.
std::vector<Played> Moves(const Game& game) {
  std::vector<Played> moves;
  for (const Move& move : game.moves)
    moves.push_back({move.square, std::string(game.Eval(move)), std::string(game.Time(move))});
  return moves;
}

// Moves and notes are emptied together, since notes left from earlier moves would belong to none
// of the new ones.
void SetMoves(Game& game, const std::vector<Played>& moves) {
  game.moves.clear();
  game.notes.clear();
  for (const Played& move : moves) game.AddMove(move.square, move.eval, move.time);
}

// Splits at single blanks, so two in a row would give an empty name. For "c4 PA" the first end is
// 2 and the next name begins at 3; there find gives npos, which min cuts to the length 5, and i
// becomes 6 and ends the loop.
std::vector<int> SquaresOf(std::string_view names) {
  std::vector<int> squares;
  for (std::size_t i = 0; i < names.size();) {
    const std::size_t end = std::min(names.find(' ', i), names.size());
    squares.push_back(Sq(names.substr(i, end - i)));
    i = end + 1;
  }
  return squares;
}

// Empty rows 1 to 3 and 6 to 8 around the opening's rows 4 and 5.
constexpr std::string_view kEmptyRows = "------------------------";
// Just the 64 squares, 24 + 8 + 8 + 24, without a side to move: each test adds its own mark, or
// none to provoke a refusal.
const std::string kOpeningSquares =
    std::string(kEmptyRows) + "---OX---" + "---XO---" + std::string(kEmptyRows);

// Black on a1, White on b1: White has no placement, Black takes c1 and ends the game.
const std::string kCornerBo =
    "BO[8 *O------ -------- -------- -------- -------- -------- -------- -------- O]";

// A game of random legal moves from the opening, in which Black must pass after move 8.
constexpr std::string_view kPassGame =
    "c4 c3 f5 b4 a4 a5 b2 a3 PA c1 a1 d2 c2 f4 e2 d6 c5 c6 b5 e1 e7 f2 g2 e6 f6 g3 c7 c8 b3 g5 "
    "e3 e8 g4 f7 h5 b6 g8 d7 b7 g6 f8 g7 h6 d1 d3 h8 g1 a7 a6 b1 d8 f3 a2 h3 a8 h2 h7 h4 f1 b8 h1";

// The expected bitboards have a1 as their lowest bit. In the OBF case the first row --XXXXX- sets
// bits 2 to 6, which is the low byte 7c of own, and the second row's X on e2 and f2 give the 30
// above it.
TEST(GgfBoardString, ReadsBoardsWithEitherMarksAndBlanks) {
  const ai::Position opening = ai::OpeningPosition();
  const struct {
    std::string text;
    BoardString want;
  } cases[] = {
      {kOpeningSquares + " X", {opening, true}},
      {kOpeningSquares + "X", {opening, true}},
      {kOpeningSquares + " *\r\n", {opening, true}},
      // White to move: the position turns to White's point of view.
      {kOpeningSquares + " O", {{opening.opp, opening.own}, false}},
      {kOpeningSquares + " o", {{opening.opp, opening.own}, false}},
      // GGF's rows with blanks between them, lower-case marks.
      {"x------o -------- -------- -------- -------- -------- -------- -------* \t *",
       {{Bit(0) | Bit(63), Bit(7)}, true}},
      {std::string(64, '-') + " O", {{0, 0}, false}},
      // An OBF line with its answers after the side, as an FForum file's first line.
      {"--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X; G8:+18; H1:+12; "
       "H7:+6; A2:+6; A3:+4; B1:-4; A4:-22; G2:-24;",
       {{0x000ed4eed4b0307c, 0x3e7028112a4e8e00}, true}},
      {std::string(64, '-') + " O ;", {{0, 0}, false}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto board = ParseBoardString(c.text, &error);
    ASSERT_TRUE(board) << c.text << ": " << error;
    EXPECT_EQ(*board, c.want) << c.text;
  }
}

// Blanks are not counted as squares but any other character is, so 40 dashes and an X make 41. The
// character after the 64th square is taken as the side, even a semicolon. After the side only text
// that begins with a semicolon passes: " O ;" is read in the test above, while " X O; G8:+18;" is
// refused here.
TEST(GgfBoardString, RefusalsSayWhatIsWrong) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "the board has 0 squares instead of 64"},
      {std::string(40, '-') + " X", "the board has 41 squares instead of 64"},
      {std::string(64, '-'), "the side to move is missing after the 64 squares"},
      {std::string(64, '-') + "  \n", "the side to move is missing after the 64 squares"},
      {"--Z" + std::string(61, '-') + " X",
       "square c1 is 'Z': a square is X or * (Black), O (White) or - (empty)"},
      {std::string(10, '-') + "\x01" + std::string(53, '-') + " X",
       "square c2 is '\\x01': a square is X or * (Black), O (White) or - (empty)"},
      {std::string(64, '-') + " -", "the side to move is '-': it is X or * (Black) or O (White)"},
      {std::string(64, '-') + " X O", "' O' follows the side to move"},
      {std::string(64, '-') + " X O; G8:+18;", "' O; G8:+18;' follows the side to move"},
      {std::string(64, '-') + "; X", "the side to move is ';': it is X or * (Black) or O (White)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseBoardString(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(GgfBoardString, FormatsWhatItReads) {
  EXPECT_EQ(FormatBoardString({}), kOpeningSquares + " X");
  // The second and third boards have the same discs, White on a1 and b2 and Black on h8. Only the
  // side to move differs, so own and opp change places and the texts differ in their last
  // character alone.
  const BoardString boards[] = {
      {},
      {{Bit(0) | Bit(9), Bit(63)}, false},
      {{Bit(63), Bit(0) | Bit(9)}, true},
      {{0, 0}, true},
  };
  for (const BoardString& board : boards) {
    const std::string text = FormatBoardString(board);
    // 64 squares, a blank and the side's mark.
    EXPECT_EQ(text.size(), 66u);
    EXPECT_EQ(ParseBoardString(text), board) << text;
  }
}

// Reads a text that should hold one game. An ASSERT cannot be used in a function that returns a
// value, so a refusal is recorded as a failure and an empty game lets the test go on.
Game Read(std::string_view text) {
  std::string error;
  std::optional<Game> game = ReadGame(text, &error);
  EXPECT_TRUE(game) << error;
  return game.value_or(Game{});
}

TEST(GgfRead, ReadsTheTagsInAnyOrderAndKeepsTheUnknownOnes) {
  const Game game = Read(
      "(;GM[Othello]PC[GGS/os]DT[2003.11.22_21:02:11.MST]PB[alpha]PW[beta]RB[2101.30]"
      "RW[1977.86]TI[05:00//02:00]CO[]TY[8]RE[+16.00]BO[8 " +
      kOpeningSquares + " *]B[c4//0.01]W[c3/-1.25/0.5]B[f5/+3];)");
  EXPECT_EQ(game.black, "alpha");
  EXPECT_EQ(game.white, "beta");
  EXPECT_EQ(game.date, "2003.11.22_21:02:11.MST");
  EXPECT_EQ(game.place, "GGS/os");
  EXPECT_EQ(game.result, "+16.00");
  EXPECT_EQ(game.type, "8");
  EXPECT_TRUE(game.standard());
  // The part after the first slash is the evaluation and the part after the second is the time:
  // c4//0.01 has only a time, f5/+3 only an evaluation.
  const std::vector<Played> moves = {
      {Sq("c4"), "", "0.01"}, {Sq("c3"), "-1.25", "0.5"}, {Sq("f5"), "+3", ""}};
  EXPECT_EQ(Moves(game), moves);
  // An unknown tag without a value carries nothing: writing leaves empty values out.
  const std::vector<Tag> others = {{"RB", "2101.30"}, {"RW", "1977.86"}, {"TI", "05:00//02:00"}};
  EXPECT_EQ(game.others, others);

  // The same game with its tags shuffled, the moves before BO, blanks and lower-case squares.
  const Game shuffled =
      Read("(; B[C4//0.01] W[c3/-1.25/0.5]\n RE[+16.00] BO[8 " + kOpeningSquares +
           " *] PW[beta] TY[8] B[ f5 /+3] RB[2101.30] GM[othello] PB[alpha] RW[1977.86]"
           " DT[2003.11.22_21:02:11.MST] TI[05:00//02:00] PC[GGS/os] ;)");
  // Equality also shows that the case of GM's value and of a square, and blanks around a square's
  // name, make no difference.
  EXPECT_EQ(shuffled, game);
}

TEST(GgfRead, SeveralGamesWithCrLfAndPassesInAnyCase) {
  const std::string text = "\xEF\xBB\xBF(;GM[Othello]PB[a]PW[b]TY[8r]BO[8 " + kOpeningSquares +
                           " *]B[c4]W[c3]B[f5]W[b4]B[a4]W[a5]B[b2]W[a3]B[pa]W[c1];)\r\n"
                           "\r\n"
                           "(;GM[Othello]" +
                           kCornerBo +
                           "W[Pa//0.00]B[c1/+3/1.00];)\r\n"
                           "(;GM[Othello]" +
                           kCornerBo +
                           "B[c1];)\r\n"
                           "(;GM[Othello]TY[s8r20]BO[8 " +
                           kOpeningSquares + " *];)\r\n";
  std::string error;
  const auto games = ReadGames(text, &error);
  ASSERT_TRUE(games) << error;
  // The lines below index all four games, so a wrong count must stop the test.
  ASSERT_EQ(games->size(), 4u);

  EXPECT_TRUE((*games)[0].standard());
  EXPECT_EQ((*games)[0].type, "8r");
  EXPECT_EQ(Squares((*games)[0]), SquaresOf("c4 c3 f5 b4 a4 a5 b2 a3 PA c1"));

  // A set-up start where White must pass.
  const Game& corner = (*games)[1];
  EXPECT_FALSE(corner.standard());
  // White is to move, so own is White's disc on b1 and opp is Black's on a1.
  EXPECT_EQ(corner.start, (BoardString{{Bit(1), Bit(0)}, false}));
  EXPECT_EQ(Moves(corner),
            (std::vector<Played>{{ai::kPass, "", "0.00"}, {Sq("c1"), "+3", "1.00"}}));
  // Its pass left unwritten, as some files do: the move by Black implies it.
  EXPECT_EQ(Squares((*games)[2]), SquaresOf("PA c1"));
  // A game without moves or players; the type's size follows its letters.
  EXPECT_TRUE((*games)[3].standard());
  EXPECT_TRUE((*games)[3].moves.empty());
  // The text has no PC. A new Game is written with the program's own name as its place, and the
  // reader must not leave that name on a game that gives none.
  EXPECT_EQ((*games)[3].place, "");
}

TEST(GgfRead, AWholeGameWithAForcedPass) {
  std::string text = "(;GM[Othello]PB[x]PW[y]RE[+16.00]";
  bool black = true;
  for (const int square : SquaresOf(kPassGame)) {
    // The colour flips on every entry, PA included, because passes are written out here as moves
    // of their own.
    text += std::string(black ? "B[" : "W[") +
            (square == ai::kPass ? "PA" : ai::SquareName(square)) + "]";
    black = !black;
  }
  const Game game = Read(text + ";)");
  EXPECT_EQ(Squares(game), SquaresOf(kPassGame));
  // 60 placements fill the board from the opening's 4 discs, and Black's pass makes 61.
  EXPECT_EQ(game.moves.size(), 61u);
}

TEST(GgfRead, EachRefusalNamesTheGameAndWhatIsWrong) {
  const std::string bo = "BO[8 " + kOpeningSquares + " *]";
  // A correct game that ends in a newline. Put before a bad one it makes the error name game 2,
  // and it shows that one bad game refuses the whole text.
  const std::string good = "(;GM[Othello]" + bo + "B[d3];)\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "the text holds no GGF game"},
      {" \r\n\t", "the text holds no GGF game"},
      {"GM[Othello]", "game 1: 'GM[Othello]' stands where a game should begin with '(;'"},
      {good + "junk", "game 2: 'junk' stands where a game should begin with '(;'"},
      {"(;GM[Othello]B[d3]", "game 1: the game is not closed with ';)'"},
      {"(;GM[Othello]B[d3]\n" + good,
       "game 1: the game is not closed with ';)' before the next one begins"},
      {"(;GM[Othello]PB[someone;)", "game 1: the value of PB has no closing ']'"},
      {"(;GM[Othello]PB;)", "game 1: 'PB;)' is not a tag with its value, such as PB[name]"},
      {"(;GM[Othello];PB[x];)", "game 1: ';PB[x];)' is not a tag with its value, such as PB[name]"},
      {good + "(;GM[Chess]B[e4];)", "game 2: GM[Chess] is not a game of Othello"},
      {"(;GM[Othello]TY[10];)", "game 1: TY[10] is not an 8 x 8 board"},
      {"(;GM[Othello]TY[s10r20];)", "game 1: TY[s10r20] is not an 8 x 8 board"},
      {"(;GM[Othello]TY[88888888];)", "game 1: TY[88888888] is not an 8 x 8 board"},
      {"(;GM[Othello]TY[anti];)", "game 1: TY[anti] gives no board size"},
      // The variants that are not Othello, wherever their letters stand.
      {"(;GM[Othello]TY[8a]" + bo + "B[d3];)",
       "game 1: TY[8a] is anti-Othello, where the fewest discs win: Vantoli reads only Othello "
       "games"},
      {good + "(;GM[Othello]TY[s8r20A];)",
       "game 2: TY[s8r20A] is anti-Othello, where the fewest discs win: Vantoli reads only "
       "Othello games"},
      {"(;GM[Othello]TY[8x];)", "game 1: TY[8x]: 'x' is not a game type that Vantoli knows"},
      {"(;GM[Othello]TY[8 8];)", "game 1: TY[8 8]: ' ' is not a game type that Vantoli knows"},
      {"(;GM[Othello]TY[8r];)",
       "game 1: TY[8r] starts from a random position, and the game has no BO to give it"},
      {"(;GM[Othello]BO[10 " + std::string(100, '-') + " *];)",
       "game 1: BO[10] is not an 8 x 8 board"},
      {"(;GM[Othello]BO[" + kOpeningSquares + " *];)",
       "game 1: BO[----------------...] does not begin with the board size"},
      {"(;GM[Othello]BO[8 " + kOpeningSquares + "];)",
       "game 1: bad BO: the side to move is missing after the 64 squares"},
      {"(;GM[Othello]BO[8 ---#" + kOpeningSquares.substr(4) + " *];)",
       "game 1: bad BO: square d1 is '#': a square is X or * (Black), O (White) or - (empty)"},
      {"(;GM[Othello]B[d3]W[z9];)", "game 1: move 2, W[z9]: 'z9' is neither a square nor PA"},
      {"(;GM[Othello]B[];)", "game 1: move 1, B[]: '' is neither a square nor PA"},
      {"(;GM[Othello]B[d3]W[d4];)", "game 1: move 2, W[d4]: d4 is already taken"},
      {"(;GM[Othello]B[d3]W[a1/1/2];)",
       "game 1: move 2, W[a1/1/2]: a1 is not a legal move for White"},
      {"(;GM[Othello]B[d3]B[c5];)", "game 1: move 2, B[c5]: it is White's turn"},
      {"(;GM[Othello]W[d3];)", "game 1: move 1, W[d3]: it is Black's turn"},
      {"(;GM[Othello]B[PA];)", "game 1: move 1, B[PA]: Black has a legal move and cannot pass"},
      {"(;GM[Othello]" + kCornerBo + "W[PA]B[c1]W[d1];)",
       "game 1: move 3, W[d1]: the game is already over"},
      {"(;GM[Othello]" + kCornerBo + "B[c1]B[PA];)",
       "game 1: move 2, B[PA]: the game is already over"},
      {"(;GM[Othello]B[d3]W[c\x01\xff];)",
       "game 1: move 2, W[c\\x01\\xff]: 'c\\x01\\xff' is neither a square nor PA"},
  };
  // Move numbers in the errors count the moves as written. In the corner game B[c1] implies
  // White's pass, yet the B[PA] after it is move 2. A colour out of turn is taken as an implied
  // pass only when the other side cannot move: after B[d3] White can, so B[c5] is refused.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadGames(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(GgfRead, TheTypesThatAreOthelloFromAStartAreRead) {
  const std::string bo = "BO[8 " + kOpeningSquares + " *]";
  // The board size is the first number, after any leading letters: s8r20 is read, while s10r20 is
  // refused in the test above. BO goes with each type because the random ones are refused without
  // it.
  for (const std::string type : {"8", "8k", "s8", "8b", "8w", "8r", "s8r20", "8kr16", " 8K "}) {
    std::string error;
    const auto game = ReadGame("(;GM[Othello]TY[" + type + "]KM[-0.5]" + bo + "B[f5];)", &error);
    ASSERT_TRUE(game) << type << ": " << error;
    // The type is kept as written, with its blanks and capitals, though it is understood without
    // regard to them.
    EXPECT_EQ(game->type, type);
    // A komi game's komi is kept with the tags, to be written back.
    EXPECT_EQ(game->others, (std::vector<Tag>{{"KM", "-0.5"}}));
  }
}

TEST(GgfRead, ReadGameWantsExactlyOne) {
  const std::string game = "(;GM[Othello]B[f5];)";
  std::string error;
  // Two good games are refused by their count. A single bad one keeps the error that names the
  // game, and blanks and line ends around a game do no harm.
  EXPECT_FALSE(ReadGame(game + game, &error));
  EXPECT_EQ(error, "the text holds 2 games instead of one");
  EXPECT_FALSE(ReadGame("(;GM[Go];)", &error));
  EXPECT_EQ(error, "game 1: GM[Go] is not a game of Othello");
  EXPECT_TRUE(ReadGame(" " + game + "\r\n", &error));
}

TEST(GgfWrite, WritesTheTagsReadersExpect) {
  Game game;
  game.black = "alpha";
  game.white = "beta";
  game.date = "2024.05.01_10:00:00.UTC";
  game.result = "+2.00";
  SetMoves(
      game,
      {{Sq("f5"), "", ""}, {Sq("d6"), "-1.5", ""}, {Sq("c3"), "", "0.25"}, {Sq("d3"), "+2", "1"}});
  // The whole text is compared, so the order of the tags matters. A note takes only the slashes it
  // needs: none for f5, one for d6 with an evaluation, and two for c3, whose evaluation is empty
  // before its time.
  EXPECT_EQ(WriteGame(game),
            "(;GM[Othello]PC[Vantoli]DT[2024.05.01_10:00:00.UTC]PB[alpha]PW[beta]RE[+2.00]"
            "TY[8]BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- -------- *]"
            "B[f5]W[d6/-1.5]B[c3//0.25]W[d3/+2/1];)");
  EXPECT_EQ(Read(WriteGame(game)), game);
}

TEST(GgfWrite, ReadsBackTheSameGame) {
  Game setUp;
  setUp.place.clear();
  setUp.type = "8k";
  setUp.start = {{Bit(1), Bit(0)}, false};
  // White has no placement from this start, so the list opens with a pass. The pass has its own
  // evaluation and time, which must survive the round trip too.
  SetMoves(setUp, {{ai::kPass, "0", "0.5"}, {Sq("c1"), "+3", ""}});
  setUp.others = {{"RB", "1500"}, {"TI", "15:00//02:00"}};

  Game passes;
  for (const int square : SquaresOf(kPassGame)) passes.AddMove(square);

  // An empty game, a set-up start with further tags, and a full game whose pass is in its move
  // list.
  for (const Game& game : {Game{}, setUp, passes}) {
    const std::string text = WriteGame(game);
    EXPECT_EQ(Read(text), game) << text;
  }
}

TEST(GgfWrite, WritesThePassesTheMoveListLeavesOut) {
  Game game;
  std::vector<int> squares = SquaresOf(kPassGame);
  // The pass is left out of the list, so White's a3 and c1 follow each other directly.
  for (const int square : squares)
    if (square != ai::kPass) game.AddMove(square);
  const std::string text = WriteGame(game);
  // The writer has to notice that Black cannot move between the two and put the PA there itself.
  EXPECT_NE(text.find("W[a3]B[PA]W[c1]"), std::string::npos) << text;
  EXPECT_EQ(Squares(Read(text)), squares);

  Game corner;
  // Here the missing pass comes before the first placement, so there is no earlier move to hang it
  // on.
  corner.start = {{Bit(1), Bit(0)}, false};
  corner.AddMove(Sq("c1"));
  EXPECT_NE(WriteGame(corner).find("O]W[PA]B[c1];)"), std::string::npos) << WriteGame(corner);
}

TEST(GgfWrite, DropsWhatWouldBreakTheText) {
  Game game;
  game.black = "[bad] name";
  game.AddMove(Sq("f5"), "1/2]", "3]");
  // Of these only XY is written, without its bracket. PB already has a field of its own, and a
  // name that is empty or holds a blank cannot be read back as a tag.
  game.others = {{"XY", "a]b"}, {"PB", "other"}, {"X Y", "z"}, {"", "z"}};
  const std::string text = WriteGame(game);
  const Game back = Read(text);
  // Only the closing bracket ends a value, so it is dropped and the opening one stays.
  EXPECT_EQ(back.black, "[bad name") << text;
  // In a move the slash separates the notes, so it goes as well: 1/2] becomes 12.
  EXPECT_EQ(Moves(back), (std::vector<Played>{{Sq("f5"), "12", "3"}})) << text;
  EXPECT_EQ(back.others, (std::vector<Tag>{{"XY", "ab"}})) << text;
}

TEST(GgfWrite, RandomGamesRoundTrip) {
  // A fixed seed, so each run plays the same 200 games.
  std::mt19937 random(7);
  std::string all;
  std::vector<Game> games;
  for (int g = 0; g < 200; ++g) {
    Game game;
    game.black = "b" + std::to_string(g);
    ai::Position position = ai::OpeningPosition();
    while (!ai::GameOver(position)) {
      std::uint64_t legal = ai::LegalMoves(position);
      // Stays a pass when no move is legal, so the list holds its passes explicitly.
      int square = ai::kPass;
      // Takes the legal square at index skip, counting from 0, or the last one when there are
      // fewer: with 4 legal moves a skip of 1 takes the second and a skip of 9 the fourth.
      for (int skip = static_cast<int>(random() % 64); legal != 0; legal &= legal - 1) {
        square = std::countr_zero(legal);
        if (skip-- <= 0) break;
      }
      // Each game's moves have the game's number as their time, and every third game adds an
      // evaluation, so notes that slipped from one game to another would show.
      game.AddMove(square, g % 3 ? "" : "+1", std::to_string(g));
      position = ai::Play(position, square);
      // Cuts game g after g % 70 entries, passes included, which gives unfinished games of many
      // lengths. Games 0, 70 and 140 are never cut, since the size is already 1 at the first
      // check.
      if (game.moves.size() == static_cast<std::size_t>(g % 70)) break;
    }
    // Odd games end in CR LF and even ones in LF, so a single text mixes both.
    all += WriteGame(game) + (g % 2 ? "\r\n" : "\n");
    games.push_back(std::move(game));
  }
  std::string error;
  const auto back = ReadGames(all, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, games);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::ggf
