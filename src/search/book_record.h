// One book entry as the file holds it, little-endian: own (8 bytes), opp (8), value, depth,
// leaf move (kPass as -1) and leaf value (1 byte each, signed but for the depth).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "search/book.h"

namespace vtl::ai::book::record {

inline constexpr std::size_t kSize = 20;

inline std::uint64_t GetU64(const char* at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(at[i]);
  return v;
}

inline void PutU64(char* at, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

inline Position Key(const char* at) {
  return {GetU64(at), GetU64(at + 8)};
}

inline Entry Read(const char* at) {
  Entry e;
  e.value = static_cast<signed char>(at[16]);
  e.depth = static_cast<unsigned char>(at[17]);
  e.leafMove = static_cast<signed char>(at[18]);
  e.leafValue = static_cast<signed char>(at[19]);
  return e;
}

inline void Write(char* at, const Position& key, const Entry& e) {
  PutU64(at, key.own);
  PutU64(at + 8, key.opp);
  at[16] = static_cast<char>(e.value);
  at[17] = static_cast<char>(e.depth);
  at[18] = static_cast<char>(e.leafMove);
  at[19] = static_cast<char>(e.leafValue);
}

inline bool Less(const Position& a, const Position& b) {
  return a.own != b.own ? a.own < b.own : a.opp < b.opp;
}

}  // namespace vtl::ai::book::record
