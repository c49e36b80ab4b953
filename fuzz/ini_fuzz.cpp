// Feeds arbitrary bytes to the INI reader as a settings file and reads every known key.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "settings/ini.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

struct Key {
  const char* section;
  const char* key;
  std::int32_t def;
};

constexpr Key kKeys[] = {{"Players", "BlackPlayer", 0}, {"Players", "WhitePlayer", 1},
                         {"MainForm", "XPos", 50},      {"MainForm", "YPos", 50},
                         {"MainForm", "RecordShow", 0}, {"FormRecord", "XPos", 500},
                         {"FormRecord", "YPos", 50}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vtl::IniFile ini(text);
  for (const Key& k : kKeys) {
    const std::int32_t a = ini.ReadInteger(k.section, k.key, k.def);
    const std::int32_t b = ini.ReadInteger(k.section, k.key, ~k.def);
    const std::string* raw = ini.FindValue(k.section, k.key);
    std::int32_t parsed = 0;
    const bool ok = raw && vtl::ParseIniInteger(*raw, parsed);
    // The default comes out exactly when there is no usable number.
    Check(ok ? (a == parsed && b == parsed) : (a == k.def && b == ~k.def), "default");
    if (raw) Check(raw->find('\0') == std::string::npos, "NUL inside a value");
  }

  // Any 32-bit value read from the input round-trips through its decimal and hex text.
  std::uint32_t bits = 0;
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  const auto value = static_cast<std::int32_t>(bits);
  std::int32_t back = value ^ 1;
  Check(vtl::ParseIniInteger(std::to_string(value), back) && back == value, "decimal");
  char hex[16];
  std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(bits));
  back = value ^ 1;
  Check(vtl::ParseIniInteger(hex, back) && back == value, "hex");

  // Reading the raw bytes as a value never crashes and leaves the output alone on failure.
  back = 12345;
  if (!vtl::ParseIniInteger(text, back)) Check(back == 12345, "untouched on failure");
  return 0;
}
