#include "search/table.h"

#include <cstdlib>
#include <cstring>
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace vtl::ai {

Table::Table(std::size_t megabytes) {
  std::size_t n = std::max<std::size_t>(megabytes, 1) * 1024 * 1024 / sizeof(Entry);
  n = std::size_t{1} << (63 - std::countl_zero(static_cast<std::uint64_t>(n)));
  size_ = n;
  mask_ = n - 2;
#ifdef __linux__
  // Zeroed pages that stay untouched until used, on 2 MB pages where the kernel allows:
  // nearly every probe misses the cache, and with small pages the address lookup misses too.
  mapped_ = n * sizeof(Entry) + kHugePage;
  void* base = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) throw std::bad_alloc();
  base_ = base;
  const auto aligned = (reinterpret_cast<std::uintptr_t>(base) + kHugePage - 1) & ~(kHugePage - 1);
  entries_ = reinterpret_cast<Entry*>(aligned);
  madvise(entries_, n * sizeof(Entry), MADV_HUGEPAGE);
#else
  entries_ = static_cast<Entry*>(std::aligned_alloc(64, n * sizeof(Entry)));
  if (!entries_) throw std::bad_alloc();
  std::memset(entries_, 0, n * sizeof(Entry));
#endif
}

Table::~Table() {
#ifdef __linux__
  munmap(base_, mapped_);
#else
  std::free(entries_);
#endif
}

void Table::Clear() {
  std::memset(entries_, 0, size_ * sizeof(Entry));
  generation_ = 1;
}

}  // namespace vtl::ai
