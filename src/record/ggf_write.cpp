// Writing a GGF game, with the passes the rules force; a game's moves.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "record/ggf.h"
#include "record/ggf_text.h"
#include "rules/notation.h"

namespace vtl::ggf {

namespace {

// The tags that Game keeps in fields: one of `others` with such a name would read back into
// the field.
constexpr std::array<std::string_view, 10> kOwnTags = {"GM", "PC", "DT", "PB", "PW",
                                                       "RE", "TY", "BO", "B",  "W"};

bool IsTagName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  // Case matters here as it does in the reader: "PB" fills a field and is refused, while "pb" is
  // just another tag and may be written.
  return std::find(kOwnTags.begin(), kOwnTags.end(), name) == kOwnTags.end();
}

// The part of notes from at, nothing where a move's place in it is wrong.
std::string_view Note(std::string_view notes, std::uint64_t at, std::uint32_t size) {
  // The sum is made in 64 bits, so a place near the 32-bit limit cannot wrap round to a small
  // number and pass the test.
  return at + size <= notes.size() ? notes.substr(at, size) : std::string_view{};
}

// Appends text without `drop` and ']', which would end the value early.
void AppendWithout(std::string& out, std::string_view text, char drop = ']') {
  for (const char c : text)
    if (c != ']' && c != drop) out += c;
}

void AppendTag(std::string& out, std::string_view name, std::string_view value) {
  // A text field whose tag is missing reads back empty, place included since the reader clears its
  // default, so leaving the tag out loses nothing.
  if (value.empty()) return;
  out += name;
  out += '[';
  AppendWithout(out, value);
  out += ']';
}

void AppendMove(std::string& out, bool black, int square, std::string_view eval = {},
                std::string_view time = {}) {
  out += black ? "B[" : "W[";
  out += square == ai::kPass ? "PA" : ai::SquareName(square);
  // A time without an evaluation still needs this first slash, because the reader takes the time
  // from after the second one: d3 with time 5 becomes "d3//5". A '/' within the time may stay, as
  // the reader splits no further.
  if (!eval.empty() || !time.empty()) {
    out += '/';
    AppendWithout(out, eval, '/');
  }
  if (!time.empty()) {
    out += '/';
    AppendWithout(out, time);
  }
  out += ']';
}

}  // namespace

void Game::AddMove(int square, std::string_view eval, std::string_view time) {
  // The length of notes must be taken before the texts are appended. With notes 10 long, "+1.5"
  // and "30" give noteAt 10 and sizes 4 and 2, so Time begins at 14.
  moves.push_back({square, static_cast<std::uint32_t>(notes.size()),
                   static_cast<std::uint32_t>(eval.size()),
                   static_cast<std::uint32_t>(time.size())});
  notes += eval;
  notes += time;
}

std::string_view Game::Eval(const Move& move) const {
  return Note(notes, move.noteAt, move.evalSize);
}

std::string_view Game::Time(const Move& move) const {
  return Note(notes, std::uint64_t{move.noteAt} + move.evalSize, move.timeSize);
}

bool operator==(const Game& a, const Game& b) {
  if (a.black != b.black || a.white != b.white || a.date != b.date || a.place != b.place ||
      a.result != b.result || a.type != b.type || a.start != b.start || a.others != b.others ||
      a.moves.size() != b.moves.size())
    return false;
  // Compares the texts and not their places in notes, so two games whose notes are laid out
  // differently can still be equal. The sizes matched above, so i is valid in both.
  for (std::size_t i = 0; i < a.moves.size(); ++i)
    if (a.moves[i].square != b.moves[i].square || a.Eval(a.moves[i]) != b.Eval(b.moves[i]) ||
        a.Time(a.moves[i]) != b.Time(b.moves[i]))
      return false;
  return true;
}

std::string WriteGame(const Game& game) {
  std::string out;
  out.reserve(200 + game.moves.size() * 8);
  out += "(;GM[Othello]";
  AppendTag(out, "PC", game.place);
  AppendTag(out, "DT", game.date);
  AppendTag(out, "PB", game.black);
  AppendTag(out, "PW", game.white);
  AppendTag(out, "RE", game.result);
  AppendTag(out, "TY", game.type.empty() ? std::string_view("8") : game.type);
  for (const Tag& tag : game.others)
    if (IsTagName(tag.name)) AppendTag(out, tag.name, tag.value);
  out += "BO[8 ";
  out += SquaresText(game.start, '*', true);
  out += game.start.blackToMove ? " *]" : " O]";

  // position is always seen from the side to move and black is that side's colour, so the two must
  // change together at every step below.
  ai::Position position = game.start.position;
  bool black = game.start.blackToMove;
  for (const Move& move : game.moves) {
    // The mover has no placement but the game goes on, so the listed move belongs to the other
    // side: the pass is written first and the turn handed over. Once the game is over no pass is
    // added, and the move is written under the current colour.
    if (move.square != ai::kPass && ai::LegalMoves(position) == 0 && !ai::GameOver(position)) {
      AppendMove(out, black, ai::kPass);
      position = ai::Play(position, ai::kPass);
      black = !black;
    }
    AppendMove(out, black, move.square, game.Eval(move), game.Time(move));
    // A move against the rules is written as it stands; reading refuses it.
    if (move.square == ai::kPass || ai::Flips(position, move.square) != 0)
      position = ai::Play(position, move.square);
    else
      position = {position.opp, position.own};
    // The turn changes even after a move that flips nothing, for which the position only swapped
    // its sides and no disc was placed.
    black = !black;
  }
  out += ";)";
  return out;
}

}  // namespace vtl::ggf
