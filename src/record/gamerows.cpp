#include "record/gamerows.h"

#include <algorithm>
#include <utility>

#include "rules/rules.h"

namespace vtl {

namespace {

// "1,000,000": the limits as the messages write them.
std::string WithCommas(std::size_t n) {
  // Built forwards: g++ 12 at -O3 takes the inserts of the obvious loop for an overlapping copy.
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// How often the progress is told: every this many bytes of text.
constexpr std::size_t kProgressBytes = std::size_t{1} << 18;

}  // namespace

std::string_view GameRows::Text(std::size_t game) const {
  const Row& row = rows_[game];
  return std::string_view(text_).substr(row.at, row.size);
}

std::string_view GameRows::Get(std::size_t game, Field field) const {
  const Row& row = rows_[game];
  std::size_t at = row.fieldsAt;
  for (int f = 0; f < field; ++f) at += row.lengths[f];
  return std::string_view(fields_).substr(at, row.lengths[field]);
}

std::optional<ggf::Game> GameRows::Game(std::size_t game) const {
  if (game >= rows_.size()) return std::nullopt;
  // Read once already: the same text gives the same game.
  return ggf::ReadGame(Text(game));
}

std::size_t GameRows::MemoryBytes() const {
  static_assert(sizeof(Row) == 36, "a row takes 36 bytes, as the README says");
  return sizeof *this + text_.capacity() + fields_.capacity() + rows_.capacity() * sizeof(Row);
}

// Fills the rows from the games as the reader gives them.
struct GameRowsBuilder {
  GameRows& rows;
  const ReadProgress& progress;
  std::size_t maxGames;
  bool tooMany = false;
  bool cancelled = false;
  std::size_t nextReport = 0;

  bool Add(const ggf::Game& game, std::string_view text) {
    const std::string_view all = rows.text_;
    const auto at = static_cast<std::size_t>(text.data() - all.data());
    if (progress && at >= nextReport) {
      nextReport = at + kProgressBytes;
      if (!progress(static_cast<double>(at) / static_cast<double>(all.size()))) {
        cancelled = true;
        return false;
      }
    }
    if (rows.rows_.size() == maxGames) {
      tooMany = true;
      return false;
    }
    GameRows::Row row{};
    row.at = static_cast<std::uint32_t>(at);
    row.size = static_cast<std::uint32_t>(text.size());
    row.fieldsAt = static_cast<std::uint32_t>(rows.fields_.size());
    const std::string* fields[GameRows::kFields] = {&game.black, &game.white, &game.date,
                                                    &game.type, &game.result};
    for (int f = 0; f < GameRows::kFields; ++f) {
      row.lengths[f] = static_cast<std::uint32_t>(fields[f]->size());
      rows.fields_ += *fields[f];
    }
    // At most 64 placements, even from a set-up start with a single disc.
    row.placements = static_cast<std::uint8_t>(
        std::count_if(game.moves.begin(), game.moves.end(),
                      [](const ggf::Move& move) { return move.square != ai::kPass; }));
    row.standard = game.standard();
    rows.rows_.push_back(row);
    return true;
  }
};

GameRowsRead ReadGameRows(std::string text, const ReadProgress& progress, std::size_t maxGames) {
  GameRowsRead read;
  if (text.size() > kMaxGameFileBytes) {
    read.outcome = GameRowsRead::Outcome::kTooLarge;
    read.why = "it is larger than " + WithCommas(kMaxGameFileBytes >> 20) + " MB";
    return read;
  }
  GameRows& rows = read.rows;
  rows.text_ = std::move(text);
  // Every game begins with "(;", and a name holding one is rare: room for all at once.
  std::size_t starts = 0;
  for (std::size_t at = rows.text_.find("(;"); at != std::string::npos && starts <= maxGames;
       at = rows.text_.find("(;", at + 2))
    ++starts;
  rows.rows_.reserve(std::min(starts, maxGames));

  GameRowsBuilder builder{rows, progress, maxGames};
  std::string why;
  const bool all = ggf::ReadEachGame(
      rows.text_,
      [&builder](ggf::Game&& game, std::string_view game_text) {
        return builder.Add(game, game_text);
      },
      &why);
  if (all && progress && !progress(1.0)) builder.cancelled = true;
  if (!all || builder.cancelled) {
    read.rows = GameRows();
    if (builder.cancelled) {
      read.outcome = GameRowsRead::Outcome::kCancelled;
    } else if (builder.tooMany) {
      read.outcome = GameRowsRead::Outcome::kTooMany;
      read.why = "it holds more than " + WithCommas(maxGames) + " games";
    } else {
      read.outcome = GameRowsRead::Outcome::kBad;
      read.why = std::move(why);
    }
    return read;
  }
  rows.fields_.shrink_to_fit();
  rows.rows_.shrink_to_fit();
  return read;
}

}  // namespace vtl
