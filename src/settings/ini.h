// A read-only INI reader over text already in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vtl {

class IniFile {
 public:
  IniFile() = default;
  // Lines end at CR LF, LF or CR; a NUL byte ends the text; a UTF-8 byte-order mark at the
  // start is skipped.
  explicit IniFile(std::string_view text);

  // The value as a 32-bit integer, or def when the section, key or number is missing or bad.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const;

  // The trimmed value text, or nullptr when the section or key is missing.
  const std::string* FindValue(std::string_view section, std::string_view key) const;

 private:
  // Lower-cased section name -> lower-cased key -> raw value; only the last section of a
  // name is kept.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections_;
};

// Decimal with an optional sign, or hexadecimal after "$", "x", "X", "0x", "0X" (32 bits,
// the high bit negative). False, and value untouched, for anything else.
bool ParseIniInteger(std::string_view text, std::int32_t& value);

}  // namespace vtl
