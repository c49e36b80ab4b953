// The transposition table shared by the middle-game search and the exact solver.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace vtl::ai {

// A middle-game entry's depth counts plies searched and its bounds are in evaluation units;
// an exact entry's depth counts empties and its bounds are final disc differences.
enum Kind : std::uint8_t { kMidgame = 1, kExact = 2 };

// Two entries fill one cache line, so a bucket costs a single memory access.
struct alignas(32) Entry {
  std::uint64_t own;
  std::uint64_t opp;
  std::int16_t lower;
  std::int16_t upper;
  std::uint8_t move;
  std::uint8_t depth;
  std::uint8_t kind;
  std::uint8_t generation;  // 0 never used: a zeroed entry is empty
  // The bucket's lock, in its first entry, while several threads share the table; never
  // written by a store, which would otherwise release it under the writer.
  std::uint8_t busy;
};
static_assert(sizeof(Entry) == 32);

// Narrows (alpha, beta) by a stored entry's bounds; true, with the value, when they decide.
inline bool Decides(const Entry& e, int& alpha, int& beta, int& value) {
  if (e.lower >= beta || e.lower == e.upper) {
    value = e.lower;
    return true;
  }
  if (e.upper <= alpha) {
    value = e.upper;
    return true;
  }
  alpha = std::max<int>(alpha, e.lower);
  beta = std::min<int>(beta, e.upper);
  return false;
}

// Two-way buckets. Each search starts a new generation and ignores the entries of earlier
// ones, so results depend only on the position and the limits.
class Table {
 public:
  explicit Table(std::size_t megabytes);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  void NewSearch() {
    if (++generation_ == 0) Clear();
  }
  void Clear();
  // While shared, every read and store takes its bucket's lock: an entry half written by one
  // thread and read by another could give the exact solver a wrong bound. Set between
  // searches only.
  void SetShared(bool shared) { shared_ = shared; }

  // Not for a shared table, whose entries may change under the pointer.
  const Entry* Probe(std::uint64_t own, std::uint64_t opp) const {
    return Find(entries_ + (Hash(own, opp) & mask_), own, opp);
  }

  // A copy of the position's entry; false when there is none.
  bool Read(std::uint64_t own, std::uint64_t opp, Entry& out) const {
    Entry* e = entries_ + (Hash(own, opp) & mask_);
    if (shared_) Lock(e);
    const Entry* found = Find(e, own, opp);
    if (found) {
      // Field by field: the lock byte is another thread's to spin on.
      out.own = found->own;
      out.opp = found->opp;
      out.lower = found->lower;
      out.upper = found->upper;
      out.move = found->move;
      out.depth = found->depth;
      out.kind = found->kind;
      out.generation = found->generation;
    }
    if (shared_) Unlock(e);
    return found != nullptr;
  }

  void Prefetch(std::uint64_t own, std::uint64_t opp) const {
    __builtin_prefetch(entries_ + (Hash(own, opp) & mask_));
  }

  void Store(std::uint64_t own, std::uint64_t opp, Kind kind, int depth, int lower, int upper,
             int move) {
    Entry* e = entries_ + (Hash(own, opp) & mask_);
    if (shared_) Lock(e);
    Entry* slot = nullptr;
    for (int i = 0; i < 2 && !slot; ++i)
      if (e[i].generation != generation_ || (e[i].own == own && e[i].opp == opp)) slot = &e[i];
    if (!slot) slot = Worth(e[0]) <= Worth(e[1]) ? &e[0] : &e[1];
    slot->own = own;
    slot->opp = opp;
    slot->lower = static_cast<std::int16_t>(lower);
    slot->upper = static_cast<std::int16_t>(upper);
    slot->move = static_cast<std::uint8_t>(move);
    slot->depth = static_cast<std::uint8_t>(depth);
    slot->kind = kind;
    slot->generation = generation_;
    if (shared_) Unlock(e);
  }

 private:
  const Entry* Find(const Entry* e, std::uint64_t own, std::uint64_t opp) const {
    if (e[0].generation == generation_ && e[0].own == own && e[0].opp == opp) return &e[0];
    if (e[1].generation == generation_ && e[1].own == own && e[1].opp == opp) return &e[1];
    return nullptr;
  }
  static void Lock(Entry* bucket) {
    std::atomic_ref<std::uint8_t> busy(bucket->busy);
    while (busy.exchange(1, std::memory_order_acquire))
      for (int spins = 0; busy.load(std::memory_order_relaxed); ++spins) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        // A holder this long is off its core (more threads than cores): let it run.
        if (spins >= kSpinsBeforeYield) std::this_thread::yield();
      }
  }
  static constexpr int kSpinsBeforeYield = 256;
  static void Unlock(Entry* bucket) {
    std::atomic_ref<std::uint8_t>(bucket->busy).store(0, std::memory_order_release);
  }

  // Which of two full slots to keep: an exact entry, which cost a whole solve, before a
  // middle-game one; among one kind the deeper. Depths of the two kinds are unlike units.
  static int Worth(const Entry& e) {
    return (e.kind == kExact ? 256 : 0) + e.depth;
  }

  static std::uint64_t Hash(std::uint64_t own, std::uint64_t opp) {
    std::uint64_t h = (own ^ (opp * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
    return h ^ (h >> 31);
  }

#ifdef __linux__
  static constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  void* base_ = nullptr;
  std::size_t mapped_ = 0;
#endif
  Entry* entries_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
  std::uint8_t generation_ = 1;
  bool shared_ = false;
};

}  // namespace vtl::ai
