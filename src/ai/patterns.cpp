/*
 * Scores a position by summing table weights for the patterns that own, opposing and empty squares
 * form along lines and in corners, plus a few whole-board terms. GetTables builds the geometry
 * once: the distinct placements of each shape, the runs that read them from gathered line bytes,
 * and the canonical index that mirrored patterns share. Parse checks a weights file and has
 * Symmetrize copy each canonical weight to its twins, so that Evaluate can look up raw indices
 * directly. Entries instead maps each raw index to its canonical one.
 */
#include "ai/patterns.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

#include "ai/bitboard.h"
#include "ai/eval.h"

// The weights file that the build embeds (pattern_blob.cpp); empty when there was none.
extern "C" const unsigned char vtl_pattern_blob[];
extern "C" const unsigned char vtl_pattern_blob_end[];

namespace vtl::ai::patterns {

namespace {

using bb::u64;

// The order of the squares fixes the pattern's index: the first is the most significant base-3
// digit. Entries past `size` are zero, which is also a1, so loops must stop at `size`.
struct Shape {
  int size;
  std::array<int, 10> squares;
};

// The base images, a1 = 0 ... h8 = 63.
constexpr Shape kBase[kShapes] = {
    {10, {9, 0, 1, 2, 3, 4, 5, 6, 7, 14}},    // first row with b2 and g2
    {10, {0, 1, 2, 3, 4, 8, 9, 10, 11, 12}},  // 2x5 corner block
    {8, {8, 9, 10, 11, 12, 13, 14, 15}},      // row 2
    {8, {16, 17, 18, 19, 20, 21, 22, 23}},    // row 3
    {8, {24, 25, 26, 27, 28, 29, 30, 31}},    // row 4
    {8, {0, 9, 18, 27, 36, 45, 54, 63}},      // long diagonal
    {7, {1, 10, 19, 28, 37, 46, 55}},
    {6, {2, 11, 20, 29, 38, 47}},
    {5, {3, 12, 21, 30, 39}},
    {4, {4, 13, 22, 31}},
};

// The eight symmetries of the board: bit 0 of t mirrors the columns, bit 1 the rows, and bit 2
// then swaps the two. For t = 5, b1 (x 1, y 0) becomes x 6, then x 0 and y 6, which is square 48.
int Transform(int t, int sq) {
  int x = sq % 8, y = sq / 8;
  if (t & 1) x = 7 - x;
  if (t & 2) y = 7 - y;
  if (t & 4) std::swap(x, y);
  return y * 8 + x;
}

int Power3(int n) {
  int p = 1;
  while (n--) p *= 3;
  return p;
}

// A line of the board (row, column or diagonal) whose squares one multiplication gathers into
// a byte: ((b & mask) * magic) >> 56 puts the square at `pos` in bit pos, as no two partial
// products meet.
struct Line {
  u64 mask = 0, magic = 0;
  std::array<int, 64> pos{};  // -1 off the line
};

// Builds 46 lines: 8 rows, 8 columns and 15 diagonals each way. Rows come first, so a lone square
// in RunsOf is read through its row.
std::vector<Line> MakeLines() {
  std::vector<Line> lines;
  auto add = [&](u64 magic, auto onLine, auto posOf) {
    Line l;
    l.magic = magic;
    l.pos.fill(-1);
    for (int sq = 0; sq < 64; ++sq)
      if (onLine(sq % 8, sq / 8)) {
        l.mask |= bb::Bit(sq);
        l.pos[sq] = posOf(sq % 8, sq / 8);
      }
    lines.push_back(l);
  };
  for (int r = 0; r < 8; ++r)
    add(
        u64{1} << (56 - 8 * r), [r](int, int y) { return y == r; }, [](int x, int) { return x; });
  // The square in row y is bit 8y + c, and the magic has a bit at 56 - 7y - c, so their product
  // lands on bit 56 + y. The other products fall below bit 56 or off the top.
  for (int c = 0; c < 8; ++c)
    add(
        0x0102040810204080ULL >> c, [c](int x, int) { return x == c; },
        [](int, int y) { return y; });
  // A diagonal has at most one square in each column, so adding all the rows together in the top
  // byte keeps the squares apart, each at its column's bit.
  for (int d = -7; d <= 7; ++d) {
    add(
        0x0101010101010101ULL, [d](int x, int y) { return y - x == d; },
        [](int x, int) { return x; });
    add(
        0x0101010101010101ULL, [d](int x, int y) { return x + y == 7 + d; },
        [](int x, int) { return x; });
  }
  return lines;
}

// Consecutive squares of an instance along one line: their base-3 value is a table's entry for
// their bits, times the power of 3 of the squares after them.
struct Run {
  int line = 0;
  int low = 0;   // the lowest bit of the run in the line's byte
  int bits = 0;  // mask of the run after the shift
  const int* table = nullptr;
  int scale = 1;
};

struct Tables {
  std::vector<Instance> instances;
  std::vector<Line> lines;
  std::vector<std::vector<Run>> runs;  // per instance
  std::vector<int> instanceOffset;     // per instance, its shape's offset
  // The runs of all instances in one array, each instance's ending at its runEnd.
  std::vector<Run> flatRuns;
  std::vector<int> runEnd;
  // A run's bits read as base-3 digits: forward[len] makes the lowest bit the most significant
  // of len digits, backward makes it the least significant.
  std::array<std::array<int, 256>, 9> forward{};
  // One table serves all lengths, because bit j is worth 3^j whatever the run's length; the
  // forward values depend on the length.
  std::array<int, 256> backward{};
  std::array<int, kShapes + 1> offsets{};
  // Per shape, the canonical index of each raw index.
  std::array<std::vector<int>, kShapes> canonical;
};

// Splits an instance's squares into runs, each as long as one line allows.
std::vector<Run> RunsOf(const Instance& inst, const std::vector<Line>& lines,
                        const std::array<std::array<int, 256>, 9>& forward,
                        const std::array<int, 256>& backward) {
  // Greedy from the first square on. The first row with b2 and g2 splits into b2-a1 on a diagonal,
  // read backward with scale 3^8, then b1 to h1 on the row with scale 3, then g2 alone with scale
  // 1.
  std::vector<Run> runs;
  for (int i = 0; i < inst.size;) {
    int bestLine = 0, bestLen = 1, bestStep = 1;
    for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
      const auto& pos = lines[l].pos;
      if (pos[inst.squares[i]] < 0) continue;
      for (int step : {1, -1}) {
        int len = 1;
        // The squares must follow each other in the instance's own order as well as on the line,
        // upward for step 1 and downward for step -1.
        while (i + len < inst.size && pos[inst.squares[i + len]] >= 0 &&
               pos[inst.squares[i + len]] == pos[inst.squares[i]] + step * len)
          ++len;
        if (len > bestLen) {
          bestLen = len;
          bestLine = l;
          bestStep = step;
        }
      }
    }
    if (bestLen == 1) {  // any line through the square will do
      for (int l = 0; l < static_cast<int>(lines.size()); ++l)
        if (lines[l].pos[inst.squares[i]] >= 0) {
          bestLine = l;
          break;
        }
      bestStep = 1;
    }
    Run run;
    run.line = bestLine;
    const int first = lines[bestLine].pos[inst.squares[i]];
    // A backward run starts at its highest bit, so its lowest is bestLen - 1 further down: b2-a1
    // starts at bit 1 and has low 0.
    run.low = bestStep > 0 ? first : first - (bestLen - 1);
    run.bits = (1 << bestLen) - 1;
    run.table = bestStep > 0 ? forward[bestLen].data() : backward.data();
    run.scale = Power3(inst.size - i - bestLen);
    runs.push_back(run);
    i += bestLen;
  }
  return runs;
}

// Built on the first call, once even when several threads arrive together. The digit tables and
// lines must come before the runs, which are made from them.
const Tables& GetTables() {
  static const Tables tables = [] {
    Tables t;
    t.lines = MakeLines();
    for (int bits = 0; bits < 256; ++bits) {
      for (int len = 1; len <= 8; ++len)
        for (int j = 0; j < len; ++j) t.forward[len][bits] += (bits >> j & 1) * Power3(len - 1 - j);
      for (int j = 0; j < 8; ++j) t.backward[bits] += (bits >> j & 1) * Power3(j);
    }
    for (int s = 0; s < kShapes; ++s) {
      const Shape& base = kBase[s];
      u64 baseMask = 0;
      for (int i = 0; i < base.size; ++i) baseMask |= bb::Bit(base.squares[i]);
      std::vector<u64> seen;
      std::vector<std::vector<int>> selfPerms;  // positions each self-symmetry sends i to
      // g = 0 leaves the squares as they are, so the base image is the first instance of its shape
      // and the identity is always among the self-symmetries.
      for (int g = 0; g < 8; ++g) {
        Instance inst{s, base.size, {}};
        u64 mask = 0;
        for (int i = 0; i < base.size; ++i) {
          inst.squares[i] = Transform(g, base.squares[i]);
          mask |= bb::Bit(inst.squares[i]);
        }
        // The symmetry maps the shape onto itself, so perm records where each square's digit
        // moves. Mirroring row 2, for example, sends position i to 7 - i.
        if (mask == baseMask) {
          std::vector<int> perm(base.size);
          for (int i = 0; i < base.size; ++i)
            perm[i] = static_cast<int>(
                std::find(base.squares.begin(), base.squares.begin() + base.size, inst.squares[i]) -
                base.squares.begin());
          selfPerms.push_back(perm);
        }
        // Images that cover the same squares are one instance; keeping both would count the same
        // pattern twice.
        if (std::find(seen.begin(), seen.end(), mask) != seen.end()) continue;
        seen.push_back(mask);
        t.instances.push_back(inst);
      }
      const int n = Power3(base.size);
      t.offsets[s + 1] = t.offsets[s] + n;
      // Runs are made for this shape's new instances only, as t.runs had caught up with
      // t.instances after the shape before.
      for (std::size_t i = t.runs.size(); i < t.instances.size(); ++i) {
        t.runs.push_back(RunsOf(t.instances[i], t.lines, t.forward, t.backward));
        t.instanceOffset.push_back(t.offsets[s]);
      }
      std::vector<int>& canon = t.canonical[s];
      canon.resize(n);
      std::vector<int> digits(base.size), moved(base.size);
      // The canonical index is the smallest among the pattern's mirror images. In row 2 a lone own
      // disc on the first square has index 3^7 = 2187, its mirror image has 1, and both get 1.
      for (int index = 0; index < n; ++index) {
        for (int i = base.size - 1, r = index; i >= 0; --i, r /= 3) digits[i] = r % 3;
        int best = index;
        for (const auto& perm : selfPerms) {
          for (int i = 0; i < base.size; ++i) moved[perm[i]] = digits[i];
          int other = 0;
          for (int d : moved) other = other * 3 + d;
          best = std::min(best, other);
        }
        canon[index] = best;
      }
    }
    // Keep only the lines some run reads, so that Evaluate gathers nothing for nothing.
    std::vector<int> compact(t.lines.size(), -1);
    // Lines are renumbered in the order the runs first use them; compact holds the new number, or
    // -1 until then.
    std::vector<Line> used;
    for (auto& runs : t.runs)
      for (Run& r : runs) {
        if (compact[r.line] < 0) {
          compact[r.line] = static_cast<int>(used.size());
          used.push_back(t.lines[r.line]);
        }
        r.line = compact[r.line];
      }
    t.lines = std::move(used);
    // Flattened only after the renumbering, since the copies keep the line numbers they have at
    // this moment.
    for (const auto& runs : t.runs) {
      t.flatRuns.insert(t.flatRuns.end(), runs.begin(), runs.end());
      t.runEnd.push_back(static_cast<int>(t.flatRuns.size()));
    }
    return t;
  }();
  return tables;
}

// The bytes are taken as unsigned, so values of 128 and up do not sign-extend into the hash, and
// the multiplication wraps at 32 bits.
std::uint32_t Fnv1a(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// Reads least significant byte first, whatever the machine's order: bytes 34 12 in hex give
// 0x1234. The caller must have checked that at + width lies within the bytes.
std::uint32_t GetLe(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Four bytes of tag and four 16-bit fields.
constexpr std::size_t kHeaderBytes = 12;

}  // namespace

const std::vector<Instance>& Instances() {
  return GetTables().instances;
}

int ShapeSize(int shape) {
  return kBase[shape].size;
}

int ShapeOffset(int shape) {
  return GetTables().offsets[shape];
}

int StageSize() {
  return GetTables().offsets[kShapes] + kGlobals;
}

// Five counts of empties share a stage: 1 to 5 give stage 0, 6 to 10 stage 1. A full board also
// gives 0, as -1 / 5 truncates to 0, and high counts stay in the last stage.
int StageOf(int empties) {
  return std::clamp((empties - 1) / 5, 0, kStages - 1);
}

// Each square is a base-3 digit: 0 empty, 1 own, 2 opposing. Own, empty, opposing over three
// squares give 1 * 9 + 0 * 3 + 2 = 11.
int RawIndex(const Instance& instance, u64 own, u64 opp) {
  int index = 0;
  for (int i = 0; i < instance.size; ++i) {
    const int sq = instance.squares[i];
    index = index * 3 + static_cast<int>(own >> sq & 1) + 2 * static_cast<int>(opp >> sq & 1);
  }
  return index;
}

// Writes one entry per instance, in the order of Instances(), so `out` needs room for that many.
// The entries count from the start of a stage.
void Entries(u64 own, u64 opp, int* out) {
  const Tables& t = GetTables();
  for (const Instance& inst : t.instances)
    *out++ = t.offsets[inst.shape] + t.canonical[inst.shape][RawIndex(inst, own, opp)];
}

std::array<int, kGlobals> Globals(u64 own, u64 opp) {
  const int empties = 64 - bb::Count(own | opp);
  return {1, bb::Count(bb::Moves(own, opp)) - bb::Count(bb::Moves(opp, own)), empties & 1};
}

// Works in place because a canonical index is its own canonical index: the weight read is never
// one that this loop changes. The array must already hold every stage.
void Symmetrize(Weights& weights) {
  const Tables& t = GetTables();
  const std::size_t stageSize = static_cast<std::size_t>(t.offsets[kShapes] + kGlobals);
  for (std::size_t stage = 0; stage < kStages; ++stage)
    for (int s = 0; s < kShapes; ++s) {
      std::int16_t* w = weights.w.data() + stage * stageSize + t.offsets[s];
      const std::vector<int>& canon = t.canonical[s];
      for (std::size_t i = 0; i < canon.size(); ++i) w[i] = w[canon[i]];
    }
}

// The weights must have been through Symmetrize, as raw indices are used here and mirrored
// patterns would otherwise score differently.
int Evaluate(const Weights& weights, u64 own, u64 opp) {
  const Tables& t = GetTables();
  const int stageSize = t.offsets[kShapes] + kGlobals;
  const std::int16_t* w =
      weights.w.data() + static_cast<std::size_t>(StageOf(64 - bb::Count(own | opp))) * stageSize;
  // Every line gathered once for both sides, then each instance's index from its runs.
  const std::size_t lineCount = t.lines.size();
  // Room for every line MakeLines can give, before the unused ones are dropped.
  int ownLine[46], oppLine[46];
  for (std::size_t l = 0; l < lineCount; ++l) {
    ownLine[l] = static_cast<int>(((own & t.lines[l].mask) * t.lines[l].magic) >> 56);
    oppLine[l] = static_cast<int>(((opp & t.lines[l].mask) * t.lines[l].magic) >> 56);
  }
  int sum = 0;
  const Run* r = t.flatRuns.data();
  for (std::size_t i = 0; i < t.runEnd.size(); ++i) {
    int index = 0;
    // Gives the same index as RawIndex. With an own disc on c1, the run b1 to h1 reads row byte 4,
    // shifted by 1 to 2; the table gives 3^5 = 243, and scale 3 makes it 729, the value of the
    // fourth of ten digits. The pointer r runs on from one instance to the next.
    for (const Run* end = t.flatRuns.data() + t.runEnd[i]; r != end; ++r)
      index += (r->table[(ownLine[r->line] >> r->low) & r->bits] +
                2 * r->table[(oppLine[r->line] >> r->low) & r->bits]) *
               r->scale;
    sum += w[t.instanceOffset[i] + index];
  }
  const auto g = Globals(own, opp);
  for (int i = 0; i < kGlobals; ++i) sum += w[t.offsets[kShapes] + i] * g[i];
  // Multiplying before dividing keeps the fraction of a disc that kEvalScale can express. The
  // clamp holds estimates within 63 discs either way.
  return std::clamp(sum * kEvalScale / kWeightScale, -63 * kEvalScale, 63 * kEvalScale);
}

std::string Serialize(const Weights& weights) {
  std::string out = "VTLP";
  PutU16(out, kFileVersion);
  PutU16(out, kShapes);
  PutU16(out, kStages);
  PutU16(out, kGlobals);
  for (std::int16_t v : weights.w) PutU16(out, static_cast<std::uint16_t>(v));
  // The checksum covers the header and all the weights, so it is taken before its own bytes are
  // added, low half first, for Parse to read as one 32-bit number.
  const std::uint32_t h = Fnv1a(out);
  PutU16(out, static_cast<std::uint16_t>(h & 0xFFFF));
  PutU16(out, static_cast<std::uint16_t>(h >> 16));
  return out;
}

std::optional<Weights> Parse(std::string_view bytes, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<Weights> {
    if (error) *error = why;
    return std::nullopt;
  };
  const std::size_t count = static_cast<std::size_t>(kStages) * StageSize();
  const std::size_t expected = kHeaderBytes + 2 * count + 4;
  // The checks run in an order that keeps every read in bounds: the header's length before its
  // fields, the full length before the checksum and the weights.
  if (bytes.empty()) return fail("no data");
  if (bytes.size() < kHeaderBytes || bytes.substr(0, 4) != "VTLP")
    return fail("not a pattern weights file");
  if (GetLe(bytes, 4, 2) != kFileVersion)
    return fail("version " + std::to_string(GetLe(bytes, 4, 2)) + ", expected " +
                std::to_string(kFileVersion));
  if (GetLe(bytes, 6, 2) != kShapes || GetLe(bytes, 8, 2) != kStages ||
      GetLe(bytes, 10, 2) != kGlobals)
    return fail("made for other shapes, stages or features");
  if (bytes.size() != expected)
    return fail(std::to_string(bytes.size()) + " bytes, expected " + std::to_string(expected));
  if (Fnv1a(bytes.substr(0, expected - 4)) != GetLe(bytes, expected - 4, 4))
    return fail("checksum mismatch");
  Weights weights;
  weights.w.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    weights.w[i] = static_cast<std::int16_t>(GetLe(bytes, kHeaderBytes + 2 * i, 2));
  // Twins take the canonical weight whatever the file held for them, which Evaluate relies on.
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
  // Parsed on the first call only, so a warning appears at most once. Later calls return the same
  // pointer, or null again if the embedded weights were unusable.
  static const std::optional<Weights> weights = ReadOrWarn(
      std::string_view(reinterpret_cast<const char*>(vtl_pattern_blob),
                       static_cast<std::size_t>(vtl_pattern_blob_end - vtl_pattern_blob)),
      "built into the program", std::cerr);
  return weights ? &*weights : nullptr;
}

}  // namespace vtl::ai::patterns
