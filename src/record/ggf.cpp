// Reading GGF games: the tags of each game first, then its start and moves checked against
// the rules, so that tags may come in any order.
#include "record/ggf.h"

#include <cstdint>
#include <utility>

#include "game/game_record.h"
#include "record/ggf_text.h"
#include "rules/notation.h"

namespace vtl::ggf {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Lower(text[i]) != lower[i]) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

const char* SideName(bool black) {
  return black ? "Black" : "White";
}

// A B[...] or W[...] tag, read before the start is known.
struct WrittenMove {
  bool black = true;
  std::string_view value;
};

// The board size that a TY or BO gives: its first run of digits; nothing without one, and
// -1 for a run too long to be a size.
std::optional<int> SizeIn(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !(text[i] >= '0' && text[i] <= '9')) ++i;
  if (i == text.size()) return std::nullopt;
  int size = 0;
  for (int digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    if (digits == 4) return -1;
    size = size * 10 + (text[i] - '0');
  }
  return size;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
  }

  // Every game to each in turn, or false with error_ set (left empty when each stopped).
  bool ReadEach(const GameVisitor& each) {
    for (;;) {
      SkipBlanks();
      if (pos_ == text_.size()) break;
      ++number_;
      if (text_.substr(pos_, 2) != "(;") {
        Fail(Quoted(text_.substr(pos_)) + " stands where a game should begin with '(;'");
        return false;
      }
      const std::size_t begin = pos_;
      pos_ += 2;
      std::optional<Game> game = ReadOne();
      if (!game) return false;
      if (!each(std::move(*game), text_.substr(begin, pos_ - begin))) return false;
    }
    if (number_ == 0) {
      error_ = "the text holds no GGF game";
      return false;
    }
    return true;
  }

  const std::string& error() const { return error_; }

  // An upper bound on the games, so that the list grows once.
  std::size_t CountGameStarts() const {
    std::size_t count = 0;
    for (std::size_t at = text_.find("(;"); at != std::string_view::npos;
         at = text_.find("(;", at + 2))
      ++count;
    return count;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  void Fail(const std::string& what) { error_ = "game " + std::to_string(number_) + ": " + what; }

  // The tags after "(;" up to ";)", then the game they make.
  std::optional<Game> ReadOne() {
    Game game;
    game.place.clear();
    std::optional<std::string_view> gm;
    std::optional<std::string_view> board;
    moves_.clear();
    for (;;) {
      SkipBlanks();
      if (pos_ == text_.size()) {
        Fail("the game is not closed with ';)'");
        return std::nullopt;
      }
      if (text_.substr(pos_, 2) == ";)") {
        pos_ += 2;
        break;
      }
      if (text_[pos_] == '(') {
        Fail("the game is not closed with ';)' before the next one begins");
        return std::nullopt;
      }
      const std::size_t nameStart = pos_;
      while (pos_ < text_.size() && IsLetter(text_[pos_])) ++pos_;
      const std::string_view name = text_.substr(nameStart, pos_ - nameStart);
      SkipBlanks();
      if (name.empty() || pos_ == text_.size() || text_[pos_] != '[') {
        Fail(Quoted(text_.substr(nameStart)) + " is not a tag with its value, such as PB[name]");
        return std::nullopt;
      }
      const std::size_t close = text_.find(']', pos_ + 1);
      if (close == std::string_view::npos) {
        Fail("the value of " + std::string(name) + " has no closing ']'");
        return std::nullopt;
      }
      const std::string_view value = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
      if (name == "B" || name == "W")
        moves_.push_back({name == "B", value});
      else if (name == "GM")
        gm = value;
      else if (name == "BO")
        board = value;
      else if (name == "PB")
        game.black = value;
      else if (name == "PW")
        game.white = value;
      else if (name == "DT")
        game.date = value;
      else if (name == "PC")
        game.place = value;
      else if (name == "RE")
        game.result = value;
      else if (name == "TY")
        game.type = value;
      else if (!value.empty())  // nothing to keep, and writing leaves empty values out
        game.others.push_back({std::string(name), std::string(value)});
    }
    if (gm && !SameLetters(Trim(*gm), "othello")) {
      Fail("GM[" + Shown(*gm) + "] is not a game of Othello");
      return std::nullopt;
    }
    if (!CheckSize("TY", game.type) || !CheckType(game.type, board.has_value()))
      return std::nullopt;
    if (board && !ReadStart(*board, game.start)) return std::nullopt;
    if (!Replay(game)) return std::nullopt;
    return game;
  }

  bool CheckSize(std::string_view tag, std::string_view value) {
    const std::optional<int> size = SizeIn(value);
    if (!size) {
      Fail(std::string(tag) + "[" + Shown(value) + "] gives no board size");
      return false;
    }
    if (*size != 8) {
      Fail(std::string(tag) + "[" + Shown(value) + "] is not an 8 x 8 board");
      return false;
    }
    return true;
  }

  // The letters of a game type (GGS's: s synchro, k komi, r random start with its count of
  // discs, b and w a colour asked for, a anti). All but anti are Othello played from a start,
  // which BO gives for a random one; anti-Othello is scored the other way round and the
  // values, the review and the results would all mean the opposite, so it is refused, as is
  // a letter whose rules are unknown. Its size has been checked.
  bool CheckType(std::string_view value, bool hasBoard) {
    const std::string_view type = Trim(value);
    const std::string head = "TY[" + Shown(value) + "]";
    bool sized = false;
    bool random = false;
    for (std::size_t i = 0; i < type.size();) {
      const auto digits = [&] {
        while (i < type.size() && type[i] >= '0' && type[i] <= '9') ++i;
      };
      const char c = Lower(type[i]);
      if (c >= '0' && c <= '9' && !sized) {
        digits();
        sized = true;
        continue;
      }
      ++i;
      if (c == 'r') {
        random = true;
        digits();  // the random discs
      } else if (c == 'a') {
        Fail(head +
             " is anti-Othello, where the fewest discs win: Vantoli reads only Othello games");
        return false;
      } else if (c != 's' && c != 'k' && c != 'b' && c != 'w') {
        Fail(head + ": " + Quoted(type.substr(i - 1, 1)) +
             " is not a game type that Vantoli knows");
        return false;
      }
    }
    if (random && !hasBoard) {
      Fail(head + " starts from a random position, and the game has no BO to give it");
      return false;
    }
    return true;
  }

  bool ReadStart(std::string_view value, BoardString& start) {
    const std::string_view trimmed = Trim(value);
    std::size_t digits = 0;
    while (digits < trimmed.size() && trimmed[digits] >= '0' && trimmed[digits] <= '9') ++digits;
    if (digits == 0) {
      Fail("BO[" + Shown(value) + "] does not begin with the board size");
      return false;
    }
    if (!CheckSize("BO", trimmed.substr(0, digits))) return false;
    std::string why;
    const std::optional<BoardString> board = ParseBoardString(trimmed.substr(digits), &why);
    if (!board) {
      Fail("bad BO: " + why);
      return false;
    }
    start = *board;
    return true;
  }

  // The moves from the start, with the passes that the file left unwritten.
  bool Replay(Game& game) {
    GameRecord played(game.start.position, game.start.blackToMove);
    game.moves.reserve(moves_.size() + 4);
    std::size_t written = 0;
    for (const WrittenMove& move : moves_) written += move.value.size();
    game.notes.reserve(written);
    for (std::size_t k = 0; k < moves_.size(); ++k) {
      const WrittenMove& written = moves_[k];
      const int number = static_cast<int>(k) + 1;
      const auto fail = [&](const std::string& what) {
        Fail("move " + std::to_string(number) + ", " + (written.black ? "B" : "W") + "[" +
             Shown(written.value) + "]: " + what);
        return false;
      };
      const std::size_t slash = written.value.find('/');
      const std::string_view squareText = Trim(written.value.substr(0, slash));
      std::string_view eval;
      std::string_view time;
      if (slash != std::string_view::npos) {
        const std::string_view notes = written.value.substr(slash + 1);
        const std::size_t second = notes.find('/');
        eval = notes.substr(0, second);
        if (second != std::string_view::npos) time = notes.substr(second + 1);
      }
      int square = ai::kPass;
      if (!SameLetters(squareText, "pa")) {
        const std::optional<int> parsed = ai::ParseSquare(squareText);
        if (!parsed) return fail(Quoted(squareText) + " is neither a square nor PA");
        square = *parsed;
      }
      if (played.Over()) return fail("the game is already over");
      if (written.black != played.BlackToMove()) {
        // The side to move has no placement: its pass went unwritten.
        if (!played.Pass())
          return fail(std::string("it is ") + SideName(!written.black) + "'s turn");
        game.AddMove(ai::kPass);
      }
      if (square == ai::kPass) {
        if (!played.Pass())
          return fail(std::string(SideName(written.black)) + " has a legal move and cannot pass");
      } else {
        // Judged where the written side is to move: a placement never stands for a pass here.
        switch (ai::MoveFault(played.Position(), square)) {
          case ai::ReplayFault::kNone:
            played.Play(square);
            break;
          case ai::ReplayFault::kOccupied:
            return fail(ai::SquareName(square) + " is already taken");
          default:
            return fail(ai::SquareName(square) + " is not a legal move for " +
                        SideName(written.black));
        }
      }
      game.AddMove(square, eval, time);
    }
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
  std::vector<WrittenMove> moves_;
  std::string error_;
};

}  // namespace

bool ReadEachGame(std::string_view text, const GameVisitor& each, std::string* error) {
  Reader reader(text);
  const bool read = reader.ReadEach(each);
  if (!read && error && !reader.error().empty()) *error = reader.error();
  return read;
}

std::optional<std::vector<Game>> ReadGames(std::string_view text, std::string* error) {
  Reader reader(text);
  std::vector<Game> games;
  games.reserve(reader.CountGameStarts());
  if (!reader.ReadEach([&](Game&& game, std::string_view) {
        games.push_back(std::move(game));
        return true;
      })) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  return games;
}

std::optional<Game> ReadGame(std::string_view text, std::string* error) {
  std::optional<std::vector<Game>> games = ReadGames(text, error);
  if (!games) return std::nullopt;
  if (games->size() != 1) {
    if (error) *error = "the text holds " + std::to_string(games->size()) + " games instead of one";
    return std::nullopt;
  }
  return std::move(games->front());
}

}  // namespace vtl::ggf
