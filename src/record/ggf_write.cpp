// Writing a GGF game, with the passes the rules force.
#include <algorithm>
#include <array>
#include <string_view>

#include "ai/notation.h"
#include "record/ggf.h"
#include "record/ggf_text.h"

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
  return std::find(kOwnTags.begin(), kOwnTags.end(), name) == kOwnTags.end();
}

// Appends text without `drop` and ']', which would end the value early.
void AppendWithout(std::string& out, std::string_view text, char drop = ']') {
  for (const char c : text)
    if (c != ']' && c != drop) out += c;
}

void AppendTag(std::string& out, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  out += name;
  out += '[';
  AppendWithout(out, value);
  out += ']';
}

void AppendMove(std::string& out, bool black, const Move& move) {
  out += black ? "B[" : "W[";
  out += move.square == ai::kPass ? "PA" : ai::SquareName(move.square);
  if (!move.eval.empty() || !move.time.empty()) {
    out += '/';
    AppendWithout(out, move.eval, '/');
  }
  if (!move.time.empty()) {
    out += '/';
    AppendWithout(out, move.time);
  }
  out += ']';
}

}  // namespace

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

  ai::Position position = game.start.position;
  bool black = game.start.blackToMove;
  for (const Move& move : game.moves) {
    if (move.square != ai::kPass && ai::LegalMoves(position) == 0 && !ai::GameOver(position)) {
      AppendMove(out, black, {});
      position = ai::Play(position, ai::kPass);
      black = !black;
    }
    AppendMove(out, black, move);
    // A move against the rules is written as it stands; reading refuses it.
    if (move.square == ai::kPass || ai::Flips(position, move.square) != 0)
      position = ai::Play(position, move.square);
    else
      position = {position.opp, position.own};
    black = !black;
  }
  out += ";)";
  return out;
}

}  // namespace vtl::ggf
