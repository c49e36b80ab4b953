/*
 * A table of opening lines, written as text in one orientation, is turned into lists of squares
 * that games are matched against. The parsing happens once, on first use, and both OpeningSquares
 * and NameOpening read its result. A game is first turned so that it too begins with f5, which
 * lets one copy of each line serve all four orientations. The place of a line in the table is the
 * key shared by the lookups, so what NameOpening returns can be given to OpeningName or
 * OpeningSquares. RandomBalancedOpening stands apart: it draws on the built-in book and not on the
 * table.
 */
#include "analysis/openings.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>

#include "rules/notation.h"
#include "rules/rules.h"
#include "search/book.h"

namespace vtl::ai {

namespace {

// The published lines, each in the orientation whose first move is f5. An empty Japanese name
// stands for the English one: not every line has a Japanese name of its own. A family's lines
// follow its root, so that a longer line sits below the one it extends.
constexpr Opening kOpenings[] = {
    // The perpendicular opening (縦取り).
    {"f5 d6", "Perpendicular Opening", "縦取り"},
    {"f5 d6 c3 d3 c4", "Tiger", "虎"},
    {"f5 d6 c3 d3 c4 b3", "Aubrey", "イエス流"},
    {"f5 d6 c3 d3 c4 b3 d2 f4", "Aubrey (Feldborg Continuation)", ""},
    {"f5 d6 c3 d3 c4 f4 e3", "Brightwell", "ブライトウェル"},
    {"f5 d6 c3 d3 c4 f4 e6", "Leader's Tiger", "リーダーズタイガー"},
    {"f5 d6 c3 d3 c4 f4 f6", "Stephenson", ""},
    {"f5 d6 c3 d3 c4 f4 f6 f3", "Comp'Oth", "コンポス"},
    {"f5 d6 c3 d3 c4 f4 f6 f3 e3", "Lightning Bolt", "ライトニングボルト"},
    {"f5 d6 c3 d3 c4 f4 f6 f3 e6 e7 c6", "Logistello", "ロジステロ流"},
    {"f5 d6 c3 d3 c4 f4 f6 f3 e6 e7 f7", "Tamaplaza", "たまぷらーざ"},
    {"f5 d6 c3 d3 c4 f4 f6 f3 e6 e7 d7 g6 g5 c5 b6", "Sharp Comp'Oth", "シャープコンポス"},
    {"f5 d6 c3 d3 c4 f4 f6 f3 e6 e7 d7 g6 g5 c5 c6", "Flat Comp'Oth", "フラットコンポス"},
    {"f5 d6 c3 d3 c4 f4 f6 f3 e6 e7 d7 g6 f8 f7 g5 h6 h4 g4 h3 h5 h7", "F.A.T. Draw", ""},
    {"f5 d6 c3 d3 c4 f4 f6 g5", "No-Kung", "ノーカン"},
    {"f5 d6 c3 d3 c4 f4 f6 g5 e3 f3 g4 h3 g3 f2", "No-Kung (Continuation)", ""},
    {"f5 d6 c3 d3 c4 f4 f6 b4", "Kung", "カン"},
    {"f5 d6 c3 d3 c4 f4 c5 b3 c2", "Rose-Bill", "ローズビル"},
    {"f5 d6 c3 d3 c4 f4 c5 b3 c2 e6", "Tamenori", ""},
    {"f5 d6 c3 d3 c4 f4 c5 b3 c2 e6 c6", "Goldfish", "金魚"},
    {"f5 d6 c3 d3 c4 f4 c5 b3 c2 b4", "Central Rose-Bill", ""},
    {"f5 d6 c3 d3 c4 f4 c5 b3 c2 b4 e3 e6 c6 f6", "FJT", ""},
    {"f5 d6 c3 d3 c4 f4 c5 b4 b3", "Banana", "バナナ"},
    {"f5 d6 c3 d3 c4 f4 c5 b4 b5 c6 f3 e6 e3", "Ishii", ""},
    {"f5 d6 c3 d3 c4 f4 c5 b4 b5 c6 f3 e6 e3 g6 f6 g5 d7 g3", "Mainline Tiger", "虎メインライン"},
    {"f5 d6 c3 d3 c4 f4 c5 b5", "Makotora", "まこ虎"},
    {"f5 d6 c3 d3 c5", "Crayfish", "ザリガニ"},
    {"f5 d6 c3 d3 c6", "Shrimp", "海老"},
    {"f5 d6 c3 f4 f6", "Dragon", "龍"},
    {"f5 d6 c3 f4 f6 d3 f3 b3 c5", "Wind God", "風神"},
    {"f5 d6 c3 f4 f6 d3 f3 b3 c7", "Tornado", "竜巻"},
    {"f5 d6 c3 g5", "Bent Ganglion", ""},
    {"f5 d6 c3 g5 c6 c5 c4", "Missile", "ミサイル"},
    {"f5 d6 c4 d3 c5", "Cat", "猫"},
    {"f5 d6 c4 d3 c5 f4 e3 f3 c2 c6", "Sakaguchi", "坂口流"},
    {"f5 d6 c4 d3 c5 f4 e3 f3 c2 b4 b3", "Berner", ""},
    {"f5 d6 c4 d3 e6", "Italian", ""},
    {"f5 d6 c4 d3 e6 f4 e3 f3", "Sheep", "羊"},
    {"f5 d6 c4 g5", "Ganglion", ""},
    {"f5 d6 c4 g5 c6", "Swallow", "燕"},
    {"f5 d6 c4 g5 c6 c5 d7 d3 b4 c3 e3 f3", "No-Cat (Continuation)", ""},
    {"f5 d6 c4 g5 f6", "Sea Otter", "ラッコ"},
    {"f5 d6 c5 f4 e3", "Rabbit", "兎"},
    {"f5 d6 c5 f4 e3 d3", "Mimura", "三村流"},
    {"f5 d6 c5 f4 e3 c6 f3", "Shaman", "シャーマン"},
    {"f5 d6 c5 f4 e3 c6 e6", "Inoue", "井上流"},
    {"f5 d6 c5 f4 e3 c6 e6 f6", "Iago", "雪うさぎ"},
    {"f5 d6 c5 f4 e3 c6 d7", "Bhagat", ""},
    {"f5 d6 c5 f4 e3 c6 d3 f3", "Ralle", ""},
    {"f5 d6 c5 f4 e3 c6 d3 g5", "Side Rabbit", "横うさぎ"},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7", "Rose", "ローズ"},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7 g4", "Flat", "フラットローズ"},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7 g4 c4", "Rotating Flat", ""},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7 g4 c4 g6", "Murakami Variation", "村上流"},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7 g4 c4 g5 c3 f7 d2 e7 f2", "Rotating Flat (Kling Continuation)",
     ""},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7 g3 c4", "Rose-Birth", "シャープローズ"},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7 g3 c4 b4", "Rose-Birdie", "為則ローズ"},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7 g3 c4 b4 c3", "Rose-Tamenori-Kling", ""},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7 g3 c4 g5 c3 b4 e2", "Brightstein", ""},
    {"f5 d6 c5 f4 e3 c6 d3 f6 e6 d7 e7", "Greenberg", "手塚システム"},
    {"f5 d6 c5 f4 d3", "Horse", "馬"},
    {"f5 d6 c5 f4 d7", "Crane", "鶴"},
    {"f5 d6 c6 f4 e6", "Hare", "野兎"},
    // The diagonal opening (斜め取り).
    {"f5 f6", "Diagonal Opening", "斜め取り"},
    {"f5 f6 c4 f4", "Semi-Wing Variation", ""},
    {"f5 f6 d3 f4", "Wing Variation", ""},
    {"f5 f6 e6 f4 e3", "Cow", "牛"},
    {"f5 f6 e6 f4 e3 d6", "Chimney", "白大量取り"},
    {"f5 f6 e6 f4 e3 c5 c4", "Rose-v-Toth", ""},
    {"f5 f6 e6 f4 e3 c5 c4 e7", "Tanida", ""},
    {"f5 f6 e6 f4 e3 c5 c4 e7 g4", "Aircraft", ""},
    {"f5 f6 e6 f4 e3 c5 c4 e7 b5 e2", "Sailboat", "ヨット"},
    {"f5 f6 e6 f4 e3 c5 c4 e7 c6 e2 f3 f2", "Clipper", "快速船"},
    {"f5 f6 e6 f4 e3 c5 c4 d3 f3 e2", "Maruoka", ""},
    {"f5 f6 e6 f4 e3 c5 c4 d3 c3", "Landau", ""},
    {"f5 f6 e6 f4 e3 c5 c4 d7 c6", "Sunken Ship", "沈没船"},
    {"f5 f6 e6 f4 e3 c5 c6", "Tank", "戦車"},
    {"f5 f6 e6 f4 e3 c5 g5", "Cow Bat", "こうもり"},
    {"f5 f6 e6 f4 e3 c5 g5 g3 g4 f3 g6", "Bat (Piau Continuation 2)", ""},
    {"f5 f6 e6 f4 e3 c5 g5 g3 g4 f3 c4", "Melnikov", ""},
    {"f5 f6 e6 f4 e3 c5 g5 f3 g4 g6 g3 d6 f7 h5 h4 h3 e7", "Bat (Kling Continuation)", ""},
    {"f5 f6 e6 f4 e3 c5 g5 d6 g6", "Bat (Kling Alternative)", ""},
    {"f5 f6 e6 f4 g5", "Heath", "飛び出し牛"},
    {"f5 f6 e6 f4 g5 d6", "Heath-Chimney", "白裏大量"},
    {"f5 f6 e6 f4 g5 d6 e7 g6", "Apple", "リンゴ"},
    {"f5 f6 e6 f4 g5 e7 e3", "Heath-Bat", "裏こうもり"},
    {"f5 f6 e6 f4 g5 e7 d7", "Iwasaki Variation", "岩崎流"},
    {"f5 f6 e6 f4 g5 e7 f7 c5 e3 f3 c4 d3 c2", "Mimura Variation II", "三村流II"},
    {"f5 f6 e6 f4 g5 e7 f7 d6", "Wild Strawberry", "野いちご"},
    {"f5 f6 e6 f4 g5 e7 f7 h5", "Reverse Sailboat", "裏ヨット"},
    {"f5 f6 e6 f4 g6", "Snake", "蛇"},
    {"f5 f6 e6 f4 g6 c6", "Lysons", "コブラ"},
    {"f5 f6 e6 f4 g6 c5 f3", "Sand Snake", "砂蛇"},
    {"f5 f6 e6 f4 g6 c5 g4 g5 h4", "Viper", "マムシ"},
    {"f5 f6 e6 f4 g6 c5 g4 g5 f3 e3", "Basilisk", "バシリスク"},
    {"f5 f6 e6 f4 g6 c5 g4 g5 f3 e3 c4", "Pyramid", ""},
    {"f5 f6 e6 f4 g6 d6", "Tsuchinoko", "つちのこ"},
    {"f5 f6 e6 f4 g4", "Raccoon Dog", "狸"},
    {"f5 f6 e6 f4 f3", "Reverse Raccoon Dog", "裏狸"},
    {"f5 f6 e6 f4 g3", "Rocket", "ロケット"},
    {"f5 f6 e6 f4 g3 f3 g4", "Hamilton", ""},
    {"f5 f6 e6 f4 g3 d6", "Lollipop", ""},
    {"f5 f6 e6 f4 g7", "X-square Opening", "暴走牛"},
    {"f5 f6 e6 f4 d3", "Reverse Snake", "裏蛇"},
    {"f5 f6 e6 f4 c3", "Buffalo", "バッファロー"},
    {"f5 f6 e6 f4 c3 c4", "Hokuriku Buffalo", "北陸バッファロー"},
    {"f5 f6 e6 f4 c3 d6 f3 c4 c5 b4", "Tanida Buffalo", "谷田バッファロー"},
    {"f5 f6 e6 f4 c3 d7 f3", "Maruoka Buffalo", "丸岡バッファロー"},
    {"f5 f6 e6 f4 c3 e7", "E7 Buffalo", "e7バッファロー"},
    // The parallel opening (並び取り).
    {"f5 f4", "Parallel Opening", "並び取り"},
    {"f5 f4 e3", "Mouse", "鼠"},
    {"f5 f4 f3", "Cart", "荷車"},
};

// Taken from the table itself, so a line added there also sizes the parsed array.
constexpr std::size_t kCount = std::size(kOpenings);

// Moves are two characters with one space between them, hence the step of 3: "f5 d6 c3" is read at
// 0, 3 and 6 and gives 37, 43 and 18. A double space would shift every later read, so the table
// must keep to single ones.
std::vector<int> ParseLine(std::string_view moves) {
  std::vector<int> squares;
  for (std::size_t at = 0; at < moves.size(); at += 3) {
    const auto square = ParseSquare(moves.substr(at, 2));
    // The text comes from the table, so a bad square is a mistake in the program and not in a
    // caller's input. It shows up at the first use of the parsed lines, whichever line was asked
    // for.
    if (!square) throw std::logic_error("a named line with a bad square: " + std::string(moves));
    squares.push_back(*square);
  }
  return squares;
}

// The language runs the initialiser of a local static once, even when several threads arrive
// together, and later calls get the finished array. It is never changed afterwards and lasts until
// the program ends, so references into it can be handed out. Should parsing throw, the array
// counts as not yet initialised and the next call tries again.
const std::array<std::vector<int>, kCount>& Lines() {
  static const std::array<std::vector<int>, kCount> lines = [] {
    std::array<std::vector<int>, kCount> parsed;
    for (std::size_t i = 0; i < kCount; ++i) parsed[i] = ParseLine(kOpenings[i].moves);
    return parsed;
  }();
  return lines;
}

// Rank times 8 plus column, both from 0: f5 is 37, e6 is 44, d3 is 19 and c4 is 26. These are
// Black's four legal first moves from the standard start.
constexpr int kF5 = 4 * 8 + 5, kE6 = 5 * 8 + 4, kD3 = 2 * 8 + 3, kC4 = 3 * 8 + 2;

// The four symmetries that keep the start position, each its own inverse, on a square's column
// c and rank r (0 to 7): the one that brings a game's first move to f5 brings each of its other
// moves along.
int Orient(int square, int first) {
  // A column and a rank swap roles in the two reflections, so they are split before the cases.
  const int c = square % 8, r = square / 8;
  // e6 has c = 4 and r = 5, giving 4 * 8 + 5 = 37, which is f5.
  if (first == kE6) return c * 8 + r;              // the a1-h8 diagonal
  // d3 has c = 3 and r = 2, giving 4 * 8 + 5 = 37 again.
  if (first == kD3) return (7 - c) * 8 + (7 - r);  // the a8-h1 diagonal
  // c4 has c = 2 and r = 3, giving 4 * 8 + 5 = 37 once more.
  if (first == kC4) return (7 - r) * 8 + (7 - c);  // the half turn
  // A game that starts with f5 is already in the table's orientation.
  return square;
}

}  // namespace

// A view of the constant table, valid for the whole run; nothing is copied.
std::span<const Opening> Openings() {
  return kOpenings;
}

// An index past the table throws std::out_of_range. The reference stays valid, as the parsed lines
// are never rebuilt.
const std::vector<int>& OpeningSquares(std::size_t index) {
  return Lines().at(index);
}

// The index must be below Openings().size(). The name returned is a view of a string literal, so
// the caller may keep it.
std::string_view OpeningName(std::size_t index, bool english) {
  const Opening& o = kOpenings[index];
  return english || o.japanese.empty() ? o.english : o.japanese;
}

// Every line is tried and the longest that is a prefix of the turned game wins. A game e6 f4 is
// turned to f5 d6, since f4 has c = 5 and r = 3 and becomes 5 * 8 + 3 = 43; that is the
// Perpendicular Opening. Moves beyond the line do not matter, so a finished game still gets the
// name of its opening.
std::optional<std::size_t> NameOpening(std::span<const int> squares) {
  // Also guards the front() below, which needs at least one move.
  if (squares.empty()) return std::nullopt;
  const int first = squares.front();
  // With any other first move the game did not begin from the standard start, and no symmetry
  // would bring it to f5.
  if (first != kF5 && first != kE6 && first != kD3 && first != kC4) return std::nullopt;
  std::vector<int> game;
  // The symmetry is chosen by the first move alone and applied to all of them; choosing it move by
  // move would mix orientations.
  for (const int s : squares) game.push_back(Orient(s, first));
  std::optional<std::size_t> longest;
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::vector<int>& line = Lines()[i];
    // Two tests in one. A line longer than the game cannot be its prefix, and skipping it keeps
    // std::equal, which is given no end for the game, from reading past it. A line no longer than
    // the best match so far could not improve on it, so the result does not depend on the table
    // being sorted by length.
    if (line.size() > game.size() || (longest && line.size() <= Lines()[*longest].size())) continue;
    // Compares as many moves as the line has, so a match means the game begins with the whole
    // line.
    if (std::equal(line.begin(), line.end(), game.begin())) longest = i;
  }
  return longest;
}

std::vector<int> RandomBalancedOpening(const std::function<int(int)>& below) {
  // Eight placements whose every move the book values within 2 discs of even.
  constexpr int kPlies = 8;
  // In discs, to either side of even.
  constexpr int kWithin = 2;
  // The pointer is null when there is no built-in book, and the caller then gets an empty opening,
  // which it must be ready for.
  const book::Book* const book = book::Builtin();
  return book ? book::BalancedOpening(*book, kPlies, kWithin, below) : std::vector<int>{};
}

}  // namespace vtl::ai
