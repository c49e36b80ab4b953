#include "search/patterns.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "rules/bitboard.h"
#include "search/eval.h"

namespace vtl::ai::patterns {

namespace {

using bb::u64;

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

constexpr int Transform(int t, int sq) {
  int x = sq % 8, y = sq / 8;
  if (t & 1) x = 7 - x;
  if (t & 2) y = 7 - y;
  if (t & 4) std::swap(x, y);
  return y * 8 + x;
}

constexpr int Power3(int n) {
  int p = 1;
  while (n--) p *= 3;
  return p;
}

constexpr int kInstanceCount = 42;

// Each shape's images under the eight symmetries, in that order, each set of squares once.
constexpr std::array<Instance, kInstanceCount> MakeInstances() {
  std::array<Instance, kInstanceCount> out{};
  std::array<u64, kInstanceCount> masks{};
  int count = 0;
  for (int s = 0; s < kShapes; ++s)
    for (int g = 0; g < 8; ++g) {
      Instance inst{s, kBase[s].size, {}};
      u64 mask = 0;
      for (int i = 0; i < inst.size; ++i) {
        inst.squares[i] = Transform(g, kBase[s].squares[i]);
        mask |= bb::Bit(inst.squares[i]);
      }
      if (std::find(masks.begin(), masks.begin() + count, mask) != masks.begin() + count) continue;
      if (count == kInstanceCount) throw "more instances than kInstanceCount";
      masks[count] = mask;
      out[count++] = inst;
    }
  if (count != kInstanceCount) throw "fewer instances than kInstanceCount";
  return out;
}

constexpr std::array<Instance, kInstanceCount> kInstances = MakeInstances();

constexpr std::array<int, kShapes + 1> kOffsets = [] {
  std::array<int, kShapes + 1> o{};
  for (int s = 0; s < kShapes; ++s) o[s + 1] = o[s] + Power3(kBase[s].size);
  return o;
}();

constexpr int kStageSize = kOffsets[kShapes] + kGlobals;

// Evaluate packs each instance's squares of one side into the low bits of an integer, the bit
// of each square being wherever a few shifts and masks of the board (or of its transpose, for
// the columns) put it. kTables then turns such bits into the instance's base-3 index.

constexpr u64 Transpose(u64 b) {  // a1-h8 stays, b1 goes to a2
  u64 t = 0x0F0F0F0F00000000ULL & (b ^ (b << 28));
  b ^= t ^ (t >> 28);
  t = 0x3333000033330000ULL & (b ^ (b << 14));
  b ^= t ^ (t >> 14);
  t = 0x5500550055005500ULL & (b ^ (b << 7));
  b ^= t ^ (t >> 7);
  return b;
}

// A row with the X squares next to it: the row in bits 0-7, then the b and g squares.
constexpr std::uint32_t EdgeOfRow1(u64 b) {
  return static_cast<std::uint32_t>((b & 0xFF) | (b >> 1 & 0x100) | (b >> 5 & 0x200));
}
constexpr std::uint32_t EdgeOfRow8(u64 b) {
  return static_cast<std::uint32_t>((b >> 56) | (b >> 41 & 0x100) | (b >> 45 & 0x200));
}
// A 2x5 block: five squares of the edge row, then the five next to them.
constexpr std::uint32_t BlockA1(u64 b) {
  return static_cast<std::uint32_t>((b & 0x1F) | (b >> 3 & 0x3E0));
}
constexpr std::uint32_t BlockH1(u64 b) {
  return static_cast<std::uint32_t>((b >> 3 & 0x1F) | (b >> 6 & 0x3E0));
}
constexpr std::uint32_t BlockA8(u64 b) {
  return static_cast<std::uint32_t>((b >> 56 & 0x1F) | (b >> 43 & 0x3E0));
}
constexpr std::uint32_t BlockH8(u64 b) {
  return static_cast<std::uint32_t>((b >> 59) | (b >> 46 & 0x3E0));
}
constexpr std::uint32_t Row(u64 b, int row) {
  return static_cast<std::uint32_t>(b >> (8 * row) & 0xFF);
}
// The multiplication adds the diagonal's rows up into the top byte, each square in the bit of
// its column; there is one square per column, so nothing carries.
template <int K>
constexpr std::uint32_t Diagonal(u64 b) {
  constexpr auto shape = [] {
    u64 mask = 0;
    int low = 7;
    for (int i = 0; i < kInstances[K].size; ++i) {
      mask |= bb::Bit(kInstances[K].squares[i]);
      low = std::min(low, kInstances[K].squares[i] % 8);
    }
    return std::pair{mask, low};
  }();
  return static_cast<std::uint32_t>(((b & shape.first) * 0x0101010101010101ULL) >>
                                    (56 + shape.second));
}

using Packed = std::array<std::uint32_t, kInstanceCount>;

// In the order of kInstances; MakeLookup checks that each entry holds its instance's squares.
constexpr Packed Pack(u64 b) {
  const u64 t = Transpose(b);
  return {EdgeOfRow1(b),   EdgeOfRow8(b),   EdgeOfRow1(t),   EdgeOfRow8(t),  //
          BlockA1(b),      BlockH1(b),      BlockA8(b),      BlockH8(b),     //
          BlockA1(t),      BlockH1(t),      BlockA8(t),      BlockH8(t),     //
          Row(b, 1),       Row(b, 6),       Row(t, 1),       Row(t, 6),      //
          Row(b, 2),       Row(b, 5),       Row(t, 2),       Row(t, 5),      //
          Row(b, 3),       Row(b, 4),       Row(t, 3),       Row(t, 4),      //
          Diagonal<24>(b), Diagonal<25>(b), Diagonal<26>(b), Diagonal<27>(b), Diagonal<28>(b),
          Diagonal<29>(b), Diagonal<30>(b), Diagonal<31>(b), Diagonal<32>(b), Diagonal<33>(b),
          Diagonal<34>(b), Diagonal<35>(b), Diagonal<36>(b), Diagonal<37>(b), Diagonal<38>(b),
          Diagonal<39>(b), Diagonal<40>(b), Diagonal<41>(b)};
}

// For each instance, a table from its packed bits to the base-3 number of the side's discs in
// the instance's order (RawIndex with the other side absent); instances whose bits mean the same
// share one. The bits of each square are found by packing that square alone, so a packing that
// misses a square, takes a foreign one or puts two in one bit stops the build.
constexpr int kPoolCapacity = [] {
  int n = 0;
  for (const Instance& inst : kInstances) n += 1 << inst.size;
  return n;
}();

struct Lookup {
  std::array<std::uint16_t, kPoolCapacity> pool{};
  int size = 0;
  std::array<int, kInstanceCount> at{};  // where each instance's table starts in the pool
};

constexpr Lookup MakeLookup() {
  std::array<Packed, 64> alone{};
  for (int sq = 0; sq < 64; ++sq) alone[sq] = Pack(bb::Bit(sq));
  Lookup l;
  for (int k = 0; k < kInstanceCount; ++k) {
    const Instance& inst = kInstances[k];
    std::array<int, 10> digit{};  // the value of each packed bit
    std::uint32_t bits = 0;
    u64 squares = 0;
    for (int i = 0; i < inst.size; ++i) {
      const std::uint32_t p = alone[inst.squares[i]][k];
      if (std::popcount(p) != 1 || (p >> inst.size) || (bits & p))
        throw "a square of an instance packed into no bit, several or another's";
      bits |= p;
      digit[std::countr_zero(p)] = Power3(inst.size - 1 - i);
      squares |= bb::Bit(inst.squares[i]);
    }
    for (int sq = 0; sq < 64; ++sq)
      if (!(squares >> sq & 1) && alone[sq][k])
        throw "a square packed into an instance not its own";
    const int n = 1 << inst.size;
    std::uint16_t* table = l.pool.data() + l.size;
    table[0] = 0;
    for (int b = 1; b < n; ++b)
      table[b] = static_cast<std::uint16_t>(table[b & (b - 1)] +
                                            digit[std::countr_zero(static_cast<unsigned>(b))]);
    l.at[k] = l.size;
    for (int j = 0; j < k; ++j)
      if (kInstances[j].size == inst.size &&
          std::equal(table, table + n, l.pool.data() + l.at[j])) {
        l.at[k] = l.at[j];
        break;
      }
    if (l.at[k] == l.size) l.size += n;
  }
  return l;
}

constexpr Lookup kLookupAll = MakeLookup();
constexpr std::array<int, kInstanceCount> kTableAt = kLookupAll.at;
constexpr auto kTables = [] {
  std::array<std::uint16_t, kLookupAll.size> t{};
  std::copy(kLookupAll.pool.begin(), kLookupAll.pool.begin() + kLookupAll.size, t.begin());
  return t;
}();

// The sum over instances of each one's weight, from the weights of its stage.
template <std::size_t... K>
int InstanceWeights(const std::int16_t* w, const Packed& own, const Packed& opp,
                    std::index_sequence<K...>) {
  return (0 + ... +
          w[kOffsets[kInstances[K].shape] + kTables[kTableAt[K] + own[K]] +
            2 * kTables[kTableAt[K] + opp[K]]]);
}

// Both sides' moves at once, the side to move's in the first lane: bb::Moves's steps on a pair
// of boards, which the compiler does in one vector register.
using Pair = u64 __attribute__((vector_size(16)));

// The side to move's moves less the other side's (Globals' second feature).
int Mobility(u64 own, u64 opp) {
  const Pair mine = {own, opp}, theirs = {opp, own};
  const Pair inner = theirs & bb::kInner;
  const Pair moves = (bb::MovesAlong<1>(mine, inner) | bb::MovesAlong<8>(mine, theirs) |
                      bb::MovesAlong<7>(mine, inner) | bb::MovesAlong<9>(mine, inner)) &
                     ~(own | opp);
  return bb::Count(moves[0]) - bb::Count(moves[1]);
}

// Per shape, the canonical index of each raw index.
const std::array<std::vector<int>, kShapes>& Canonical() {
  static const std::array<std::vector<int>, kShapes> canonical = [] {
    std::array<std::vector<int>, kShapes> out;
    for (int s = 0; s < kShapes; ++s) {
      const Shape& base = kBase[s];
      u64 baseMask = 0;
      for (int i = 0; i < base.size; ++i) baseMask |= bb::Bit(base.squares[i]);
      std::vector<std::vector<int>> selfPerms;  // positions each self-symmetry sends i to
      for (int g = 0; g < 8; ++g) {
        std::array<int, 10> squares{};
        u64 mask = 0;
        for (int i = 0; i < base.size; ++i) {
          squares[i] = Transform(g, base.squares[i]);
          mask |= bb::Bit(squares[i]);
        }
        if (mask != baseMask) continue;
        std::vector<int> perm(base.size);
        for (int i = 0; i < base.size; ++i)
          perm[i] = static_cast<int>(
              std::find(base.squares.begin(), base.squares.begin() + base.size, squares[i]) -
              base.squares.begin());
        selfPerms.push_back(perm);
      }
      const int n = Power3(base.size);
      std::vector<int>& canon = out[s];
      canon.resize(n);
      std::vector<int> digits(base.size), moved(base.size);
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
    return out;
  }();
  return canonical;
}

}  // namespace

const std::vector<Instance>& Instances() {
  static const std::vector<Instance> instances(kInstances.begin(), kInstances.end());
  return instances;
}

int ShapeSize(int shape) {
  return kBase[shape].size;
}

int ShapeOffset(int shape) {
  return kOffsets[shape];
}

int StageSize() {
  return kStageSize;
}

int StageOf(int empties) {
  return std::clamp((empties - 1) / 5, 0, kStages - 1);
}

int RawIndex(const Instance& instance, u64 own, u64 opp) {
  int index = 0;
  for (int i = 0; i < instance.size; ++i) {
    const int sq = instance.squares[i];
    index = index * 3 + static_cast<int>(own >> sq & 1) + 2 * static_cast<int>(opp >> sq & 1);
  }
  return index;
}

void Entries(u64 own, u64 opp, int* out) {
  const auto& canonical = Canonical();
  for (const Instance& inst : kInstances)
    *out++ = kOffsets[inst.shape] + canonical[inst.shape][RawIndex(inst, own, opp)];
}

std::array<int, kGlobals> Globals(u64 own, u64 opp) {
  const int empties = 64 - bb::Count(own | opp);
  return {1, bb::Count(bb::Moves(own, opp)) - bb::Count(bb::Moves(opp, own)), empties & 1};
}

void Symmetrize(Weights& weights) {
  const auto& canonical = Canonical();
  for (std::size_t stage = 0; stage < kStages; ++stage)
    for (int s = 0; s < kShapes; ++s) {
      std::int16_t* w = weights.w.data() + stage * kStageSize + kOffsets[s];
      const std::vector<int>& canon = canonical[s];
      for (std::size_t i = 0; i < canon.size(); ++i) w[i] = w[canon[i]];
    }
}

int Evaluate(const Weights& weights, u64 own, u64 opp) {
  const std::int16_t* w =
      weights.w.data() + static_cast<std::size_t>(StageOf(64 - bb::Count(own | opp))) * kStageSize;
  int sum = InstanceWeights(w, Pack(own), Pack(opp), std::make_index_sequence<kInstanceCount>());
  const std::int16_t* global = w + kOffsets[kShapes];
  sum += global[0] + global[1] * Mobility(own, opp) + global[2] * (bb::Count(~(own | opp)) & 1);
  return std::clamp(sum * kEvalScale / kWeightScale, -63 * kEvalScale, 63 * kEvalScale);
}

}  // namespace vtl::ai::patterns
