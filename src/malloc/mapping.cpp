// SPDX-License-Identifier: MIT
// The allocator's memory from the kernel, and its two ways to fail.
#include "heap.h"

#include "../internal/process.h"
#include "../internal/syscall.h"

namespace minnow::heap {

uintptr_t mapped_low = ~uintptr_t{0}, mapped_high = 0;

namespace {

constexpr long kProtReadWrite = 3;
constexpr long kPrivateAnonymous = 0x22;

void *map(size_t n, uintptr_t hint = 0) {
  const long got = syscall6(nr::mmap, static_cast<long>(hint), static_cast<long>(n), kProtReadWrite,
                            kPrivateAnonymous, -1, 0);
  return got < 0 && got > -4096 ? nullptr : reinterpret_cast<void *>(got);
}

}  // namespace

void unmap(void *p, size_t n) {
  if (n != 0) syscall2(nr::munmap, word(p), static_cast<long>(n));
}

// First a mapping asked for on the boundary right below the lowest one so
// far (the kernel places mappings downwards, so the place is usually free).
// Otherwise a mapping of n + align bytes, trimmed at both ends.
void *map_aligned(size_t n, size_t align, size_t skew) {
  if (n > kMaxRequest) return nullptr;
  const uintptr_t below = mapped_low > n + skew + align ? mapped_low - n : 0;
  char *p = static_cast<char *>(map(n, below == 0 ? 0 : ((below + skew) & ~(align - 1)) - skew));
  if (p == nullptr) return nullptr;
  if (((reinterpret_cast<uintptr_t>(p) + skew) & (align - 1)) != 0) {
    unmap(p, n);
    char *room = static_cast<char *>(map(n + align));
    if (room == nullptr) return nullptr;
    const uintptr_t start =
        ((reinterpret_cast<uintptr_t>(room) + skew + align - 1) & ~(align - 1)) - skew;
    p = reinterpret_cast<char *>(start);
    unmap(room, static_cast<size_t>(p - room));
    unmap(p + n, static_cast<size_t>(room + n + align - (p + n)));
  }
  const uintptr_t low = reinterpret_cast<uintptr_t>(p), high = low + n;
  if (low < mapped_low) mapped_low = low;
  if (high > mapped_high) mapped_high = high;
  return p;
}

void *out_of_memory() {
  errno = ENOMEM;
  return nullptr;
}

void corrupt(const char *what) {
  size_t n = 0;
  while (what[n] != '\0') n++;
  syscall3(nr::write, 2, word("minnow: "), 8);
  syscall3(nr::write, 2, word(what), static_cast<long>(n));
  syscall3(nr::write, 2, word("\n"), 1);
  raise_abort();
}

}  // namespace minnow::heap
