/*
 * Parses INI text once, in the constructor, into a map of sections, and answers lookups from that
 * map alone. Names are trimmed and lower-cased when stored but only lower-cased when looked up, so
 * a name asked for with blanks around it finds nothing. Values stay text until ReadInteger passes
 * them to ParseIniInteger, which picks the hexadecimal or decimal parser by prefix.
 */
#include "settings/ini.h"

#include <cstddef>
#include <limits>

namespace vtl {

namespace {

// Blanks and every control character (DEL among them), as hand-edited files may carry tabs
// or stray bytes.
bool IsTrimmed(char c) {
  // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and they would
  // be trimmed as blanks.
  return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsTrimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsTrimmed(s.back())) s.remove_suffix(1);
  return s;
}

// Changes ASCII letters only, so names differing in the case of other letters stay different.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHex(std::string_view digits, std::int32_t& value) {
  if (digits.empty()) return false;
  std::uint64_t v = 0;
  for (const char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    v = v * 16 + static_cast<unsigned>(d);
    // Tested after each digit, so v cannot overflow its 64 bits however long the text; leading
    // zeros cost nothing.
    if (v > 0xFFFFFFFFu) return false;
  }
  // Keeps the bit pattern: FFFFFFFF becomes -1.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  return true;
}

bool ParseDecimal(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  // One past INT32_MAX is the magnitude of INT32_MIN.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
  std::int64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // "-2147483648" just reaches its limit and passes, while "2147483648" is over by one and
    // fails.
    if (v > limit) return false;
  }
  value = static_cast<std::int32_t>(negative ? -v : v);
  return true;
}

}  // namespace

bool ParseIniInteger(std::string_view text, std::int32_t& value) {
  if (text.empty()) return false;
  if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
    return ParseHex(text.substr(1), value);
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ParseHex(text.substr(2), value);
  // A sign before a hexadecimal prefix ends here and fails, as in "-$10"; "010" is plain ten.
  return ParseDecimal(text, value);
}

IniFile::IniFile(std::string_view text) {
  // Editors on other systems start a UTF-8 file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);

  // Null until the first section header; entries before it are dropped.
  std::unordered_map<std::string, std::string>* current = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    if (end == std::string_view::npos) {
      pos = text.size();
    } else {
      pos = end + 1;
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }

    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      // A later section of the same name replaces the earlier one entirely.
      current = &sections_[Lower(Trim(line.substr(1, line.size() - 2)))];
      current->clear();
      continue;
    }
    if (!current) continue;
    // The first '=' splits, so "a=b=c" gives key "a" and value "b=c"; a repeated key keeps its
    // last value.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    (*current)[Lower(Trim(line.substr(0, eq)))] = std::string(Trim(line.substr(eq + 1)));
  }
}

const std::string* IniFile::FindValue(std::string_view section, std::string_view key) const {
  const auto s = sections_.find(Lower(section));
  if (s == sections_.end()) return nullptr;
  const auto k = s->second.find(Lower(key));
  // Points into the map, so it must not outlive this object.
  return k == s->second.end() ? nullptr : &k->second;
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t def) const {
  const std::string* text = FindValue(section, key);
  std::int32_t value = def;
  if (!text || !ParseIniInteger(*text, value)) return def;
  return value;
}

}  // namespace vtl
