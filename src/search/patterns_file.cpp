// The pattern weights file: its layout, checked reading, and the table built into the program.
#include <fstream>
#include <iostream>
#include <iterator>

#include "search/patterns.h"

// The weights file that the build embeds (pattern_blob.cpp); empty when there was none.
extern "C" const unsigned char vtl_pattern_blob[];
// Only the addresses of the two symbols are used: this one less the blob's start is the size in
// bytes, 0 when they coincide.
extern "C" const unsigned char vtl_pattern_blob_end[];

namespace vtl::ai::patterns {

namespace {

// The product wraps modulo 2^32, as the hash requires. Reading the bytes as unsigned char keeps
// values above 127 from being sign-extended before the xor.
std::uint32_t Fnv1a(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// Goes from the last byte down, so the bytes 34 12 (hex) give 0x1234 on any host. It checks no
// bounds: callers compare the size first.
std::uint32_t GetLe(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The 4-byte tag and four uint16 fields: 4 + 4 * 2.
constexpr std::size_t kHeaderBytes = 12;

}  // namespace

std::string Serialize(const Weights& weights) {
  std::string out = "VTLP";
  PutU16(out, kFileVersion);
  PutU16(out, kShapes);
  PutU16(out, kStages);
  PutU16(out, kGlobals);
  // The cast keeps the bit pattern, so -2 is written as FE FF and Parse's cast back to int16
  // restores it.
  for (std::int16_t v : weights.w) PutU16(out, static_cast<std::uint16_t>(v));
  // Taken before its own four bytes are appended, over the same range that Parse hashes.
  const std::uint32_t h = Fnv1a(out);
  PutU16(out, static_cast<std::uint16_t>(h & 0xFFFF));
  PutU16(out, static_cast<std::uint16_t>(h >> 16));
  return out;
}

// The order of the checks matters: the header's length is known before its fields are read, and
// the full size before the hash at the end is. `error` is written only on failure.
std::optional<Weights> Parse(std::string_view bytes, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<Weights> {
    if (error) *error = why;
    return std::nullopt;
  };
  const std::size_t count = static_cast<std::size_t>(kStages) * StageSize();
  const std::size_t expected = kHeaderBytes + 2 * count + 4;
  if (bytes.empty()) return fail("no data");
  if (bytes.size() < kHeaderBytes || bytes.substr(0, 4) != "VTLP")
    return fail("not a pattern weights file");
  if (GetLe(bytes, 4, 2) != kFileVersion)
    return fail("version " + std::to_string(GetLe(bytes, 4, 2)) + ", expected " +
                std::to_string(kFileVersion));
  if (GetLe(bytes, 6, 2) != kShapes || GetLe(bytes, 8, 2) != kStages ||
      GetLe(bytes, 10, 2) != kGlobals)
    return fail("made for other shapes, stages or features");
  // An exact match, so trailing bytes are refused as well as a truncated file.
  if (bytes.size() != expected)
    return fail(std::to_string(bytes.size()) + " bytes, expected " + std::to_string(expected));
  if (Fnv1a(bytes.substr(0, expected - 4)) != GetLe(bytes, expected - 4, 4))
    return fail("checksum mismatch");
  Weights weights;
  weights.w.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    weights.w[i] = static_cast<std::int16_t>(GetLe(bytes, kHeaderBytes + 2 * i, 2));
  // Evaluate looks weights up by raw index, so this must come before they are handed out.
  Symmetrize(weights);
  return weights;
}

std::optional<Weights> LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return Parse(bytes, error);
}

std::optional<Weights> ReadOrWarn(std::string_view bytes, const std::string& what,
                                  std::ostream& log) {
  std::string error;
  auto w = Parse(bytes, &error);
  if (!w)
    log << "vantoli: the pattern weights (" << what << ") are unusable: " << error
        << "; the fitted evaluation is used instead\n";
  return w;
}

const Weights* Builtin() {
  // A function-local static is initialised once, even when several threads call together. An empty
  // result is kept too, so a failure is neither retried nor logged again.
  static const std::optional<Weights> weights = ReadOrWarn(
      std::string_view(reinterpret_cast<const char*>(vtl_pattern_blob),
                       static_cast<std::size_t>(vtl_pattern_blob_end - vtl_pattern_blob)),
      "built into the program", std::cerr);
  // Points into the static, so callers must not delete it.
  return weights ? &*weights : nullptr;
}

}  // namespace vtl::ai::patterns
