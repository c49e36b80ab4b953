// The opening book's file: "VTLB", the version and the entry count (4 bytes each), the
// entries sorted by key (book_record.h), then a 64-bit FNV-1a checksum of everything before
// it; all little-endian. Also the book built into the program.
#include <bit>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "search/book.h"
#include "search/book_record.h"

// The book file that the build embeds (book_blob.cpp); empty when there was none.
extern "C" const unsigned char vtl_book_blob[];
// Declared as an array so that the name yields the label's address; this label sits one past the
// book's last byte, so the distance between the two is the book's size, 0 when nothing was
// embedded.
extern "C" const unsigned char vtl_book_blob_end[];

namespace vtl::ai::book {

namespace {

constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kChecksumBytes = 8;

// The loop variable is unsigned so that a byte such as 0x80 enters the hash as 128 and is not
// sign-extended into the upper bits; the product wraps modulo 2^64.
std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
  return h;
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// Reads from the highest byte down, so the bytes 04 03 02 01 give 0x01020304. The index is
// unchecked: the caller must make sure that four bytes exist from `at` on.
std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Why the entry is unusable, or empty.
std::string CheckEntry(const Position& key, const Entry& e) {
  if (key.own & key.opp) return "its two sides share a square";
  // One entry stands for all images of a position, so a key that isn't the canonical one is
  // refused.
  if (CanonicalOf(key).key != key) return "its key is not the smallest of its images";
  const std::uint64_t moves = LegalMoves(key);
  if (!moves) return "its side to move has no legal move";
  if (std::abs(e.value) > kMaxValue || std::abs(e.leafValue) > kMaxValue)
    return "a value outside -64..64";
  if (e.depth > kMaxDepth) return "a depth over 60";
  if (e.leafMove != kPass && (e.leafMove < 0 || !(moves >> e.leafMove & 1)))
    return "leaf move " + std::to_string(e.leafMove) + " is not legal there";
  return {};
}

}  // namespace

std::string Serialize(const Book& book) {
  std::string out = "VTLB";
  PutU32(out, kFileVersion);
  PutU32(out, static_cast<std::uint32_t>(book.size()));
  out += book.records_;
  // Hashed before the checksum itself is appended, over the same bytes that Parse hashes; the low
  // half is written first.
  const std::uint64_t h = Fnv1a64(out);
  PutU32(out, static_cast<std::uint32_t>(h));
  PutU32(out, static_cast<std::uint32_t>(h >> 32));
  return out;
}

std::optional<Book> Parse(std::string_view bytes, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<Book> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.empty()) return fail("no data");
  // At least 20 bytes from here on, which keeps the fixed header reads in bounds and the
  // subtraction for `body` from wrapping.
  if (bytes.size() < kHeaderBytes + kChecksumBytes)
    return fail("too short for a book file: " + std::to_string(bytes.size()) + " bytes");
  if (bytes.substr(0, 4) != "VTLB") return fail("not a book file (wrong magic)");
  if (GetU32(bytes, 4) != kFileVersion)
    return fail("version " + std::to_string(GetU32(bytes, 4)) + ", expected " +
                std::to_string(kFileVersion));
  // Held in 64 bits so that the largest 32-bit count times the record size can't wrap and match a
  // small file. One entry needs 12 + 20 + 8 = 40 bytes.
  const std::uint64_t count = GetU32(bytes, 8);
  const std::uint64_t expected = kHeaderBytes + count * record::kSize + kChecksumBytes;
  if (bytes.size() != expected)
    return fail("the entry count " + std::to_string(count) + " needs " + std::to_string(expected) +
                " bytes, the file has " + std::to_string(bytes.size()));
  const std::size_t body = bytes.size() - kChecksumBytes;
  // The upper half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
  const std::uint64_t stored =
      GetU32(bytes, body) | static_cast<std::uint64_t>(GetU32(bytes, body + 4)) << 32;
  if (Fnv1a64(bytes.substr(0, body)) != stored) return fail("checksum mismatch");
  Book book;
  book.records_.assign(bytes.substr(kHeaderBytes, count * record::kSize));
  const char* data = book.records_.data();
  for (std::size_t i = 0; i < count; ++i) {
    const char* at = data + i * record::kSize;
    const Position key = record::Key(at);
    std::string why;
    // Keys must rise strictly. Each is compared with its predecessor, which the first entry lacks,
    // and an entry's contents are checked only once its order holds.
    if (i > 0 && !record::Less(record::Key(at - record::kSize), key))
      why = record::Key(at - record::kSize) == key ? "the key is repeated"
                                                   : "the key is out of order";
    else
      why = CheckEntry(key, record::Read(at));
    if (!why.empty()) return fail("entry " + std::to_string(i) + ": " + why);
  }
  return book;
}

std::optional<Book> LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  // Stream-buffer iterators take the bytes raw, without skipping whitespace. An empty file passes
  // through here and is refused by Parse as "no data".
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  return Parse(bytes, error);
}

std::optional<Book> ReadOrWarn(std::string_view bytes, std::ostream& log) {
  if (bytes.empty()) {
    log << "vantoli: the program was built without an opening book; the computer plays on "
           "without it\n";
    return std::nullopt;
  }
  std::string error;
  std::optional<Book> book = Parse(bytes, &error);
  if (!book)
    log << "vantoli: the opening book built into the program is unusable: " << error
        << "; the computer plays on without it\n";
  return book;
}

// The static is initialised once, even with several threads calling, so parsing and a warning
// happen at most once. The pointer stays valid until static objects are destroyed at exit; null
// means no usable book.
const Book* Builtin() {
  static const std::optional<Book> book =
      ReadOrWarn(std::string_view(reinterpret_cast<const char*>(vtl_book_blob),
                                  static_cast<std::size_t>(vtl_book_blob_end - vtl_book_blob)),
                 std::cerr);
  return book ? &*book : nullptr;
}

}  // namespace vtl::ai::book
