// SPDX-License-Identifier: MIT
// The allocator's memory from the kernel, the map of the units it owns, its
// secrets, and its two ways to fail.
#include "heap.h"

#include "../internal/process.h"
#include "../internal/syscall.h"

namespace minnow::heap {

Secrets secret;
uint64_t *owned_leaves[2][kLeaves];

namespace {

constexpr long kProtReadWrite = 3;
constexpr long kPrivateAnonymous = 0x22;
constexpr long kNoReserve = 0x4000;
constexpr long kNonBlocking = 1;  // GRND_NONBLOCK
constexpr size_t kLeafBytes = (size_t{1} << kLeafShift) / 8;

uintptr_t mapped_low = ~uintptr_t{0};
bool ready;

void *map(size_t n, uintptr_t hint = 0, long flags = kPrivateAnonymous) {
  const long got =
      syscall6(nr::mmap, static_cast<long>(hint), static_cast<long>(n), kProtReadWrite, flags, -1, 0);
  return got < 0 && got > -4096 ? nullptr : reinterpret_cast<void *>(got);
}

uint64_t mix(uint64_t v) {
  v ^= v >> 30;
  v *= 0xbf58476d1ce4e5b9u;
  v ^= v >> 27;
  v *= 0x94d049bb133111ebu;
  return v ^ (v >> 31);
}

// The secrets from the kernel's random bytes; where getrandom cannot give
// them at once (no entropy yet, or no such call), from the time stamp
// counter and the addresses of the stack and the first mapping.
void make_secrets(const void *first) {
  Secrets bytes = {0, 0};
  const long got = syscall3(nr::getrandom, word(&bytes), sizeof bytes, kNonBlocking);
  if (got != static_cast<long>(sizeof bytes)) {
    uint32_t low, high;
    asm volatile("rdtsc" : "=a"(low), "=d"(high));
    const uint64_t seed = (uint64_t{high} << 32 | low) ^ reinterpret_cast<uintptr_t>(&bytes);
    bytes.check = mix(seed ^ reinterpret_cast<uintptr_t>(first));
    bytes.link = mix(bytes.check + 0x9e3779b97f4a7c15u);
  }
  bytes.check &= ~uint64_t{0xff};  // the check words' low byte is zero (heap.h)
  secret = bytes;
  ready = true;
}

}  // namespace

bool set_owned(uintptr_t base, Kind kind, bool on) {
  const uintptr_t unit = base >> kUnitShift;
  uint64_t *&leaf = owned_leaves[kind == Kind::large][unit >> kLeafShift];
  if (leaf == nullptr) {
    if (!on) return true;
    leaf = static_cast<uint64_t *>(map(kLeafBytes, 0, kPrivateAnonymous | kNoReserve));
    if (leaf == nullptr) return false;
  }
  uint64_t &bits = leaf[(unit >> 6) & ((uintptr_t{1} << (kLeafShift - 6)) - 1)];
  const uint64_t bit = uint64_t{1} << (unit & 63);
  bits = on ? bits | bit : bits & ~bit;
  return true;
}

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
  if (!ready) make_secrets(p);
  const uintptr_t low = reinterpret_cast<uintptr_t>(p);
  if (low < mapped_low) mapped_low = low;
  return p;
}

void *out_of_memory() {
  errno = ENOMEM;
  return nullptr;
}

void corrupt(const char *call, const char *what, const void *address) {
  char text[128];
  size_t n = 0;
  const char *const parts[] = {"minnow: ", call, ": ", what, " 0x"};
  for (const char *part : parts)
    while (*part != '\0' && n < 96) text[n++] = *part++;
  uintptr_t a = reinterpret_cast<uintptr_t>(address);
  int digits = 1;
  while (digits < 16 && (a >> (4 * digits)) != 0) digits++;
  for (int i = digits - 1; i >= 0; i--) text[n++] = "0123456789abcdef"[(a >> (4 * i)) & 15];
  text[n++] = '\n';
  syscall3(nr::write, 2, word(text), static_cast<long>(n));
  raise_abort();
}

}  // namespace minnow::heap
