#include "record/sourcegame.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "record/listggf.h"
#include "rules/rules.h"

namespace vtl {

namespace {

// KM's value, nothing without one that reads as a number.
std::optional<double> Komi(const ggf::Game& game) {
  for (const ggf::Tag& tag : game.others) {
    if (tag.name != "KM") continue;
    char* end = nullptr;
    const double komi = std::strtod(tag.value.c_str(), &end);
    while (*end == ' ') ++end;
    if (end == tag.value.c_str() || *end != '\0' || !std::isfinite(komi)) return std::nullopt;
    return komi;
  }
  return 0.0;
}

// A result as GgfOfList writes it ("+12.00") less the komi, as the server counts it.
std::string LessKomi(const std::string& result, double komi) {
  if (komi == 0) return result;
  const double value = std::strtod(result.c_str(), nullptr) - komi;
  char text[32];
  std::snprintf(text, sizeof text, value > 0 ? "+%.2f" : "%.2f", value);
  return text;
}

}  // namespace

ggf::Game GgfToWrite(const MoveList& list, std::string black, std::string white, std::string date) {
  ggf::Game own = GgfOfList(list, std::move(black), std::move(white), std::move(date));
  const std::shared_ptr<const ggf::Game>& source = list.Source();
  if (!source || source->start != own.start) return own;

  ggf::Game game;
  game.black = source->black;
  game.white = source->white;
  game.date = source->date;
  game.place = source->place;
  game.type = source->type;
  game.others = source->others;
  game.start = source->start;
  // The source's moves, its passes with them, as long as its placements are the list's.
  std::size_t matched = 0;  // of own.moves, which are placements only
  std::size_t kept = 0;     // of source->moves
  for (std::size_t k = 0; k < source->moves.size(); ++k) {
    const int square = source->moves[k].square;
    if (square == ai::kPass) continue;
    if (matched == own.moves.size() || own.moves[matched].square != square) break;
    ++matched;
    kept = k + 1;
  }
  bool unchanged = matched == own.moves.size();
  for (std::size_t k = kept; unchanged && k < source->moves.size(); ++k)
    unchanged = source->moves[k].square == ai::kPass;
  if (unchanged) kept = source->moves.size();  // a pass after the last placement too
  for (std::size_t k = 0; k < kept; ++k) {
    const ggf::Move& move = source->moves[k];
    game.AddMove(move.square, source->Eval(move), source->Time(move));
  }
  for (std::size_t i = matched; i < own.moves.size(); ++i) game.AddMove(own.moves[i].square);
  if (unchanged && !source->result.empty()) {
    game.result = source->result;  // which may say more: a resignation, a time-out
  } else if (!own.result.empty()) {
    // A komi that cannot be read leaves the result unsaid rather than wrong.
    if (const std::optional<double> komi = Komi(*source)) game.result = LessKomi(own.result, *komi);
  }
  return game;
}

}  // namespace vtl
