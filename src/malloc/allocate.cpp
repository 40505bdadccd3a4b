// SPDX-License-Identifier: MIT
// The real allocator's way in for every entry point (heap.h): a block of n
// bytes at an alignment, zeroed or not, and the usable size of a block. Kept
// apart from malloc.cpp's __minnow_* names, so that a program of the exact
// core that calls only memalign, aligned_alloc, posix_memalign or
// malloc_usable_size does not link those names (whose presence tells the
// standard layer that the program runs in standard mode).
#include <stdlib.h>

#include "heap.h"

extern "C" size_t malloc_usable_size(void *ptr);

namespace minnow::heap {

void *allocate(size_t n, size_t align, bool zeroed) {
  if (n > kMaxRequest) return out_of_memory();
  if (n <= kSmallMax && align <= 16) {
    const unsigned c = small_class(n);
    const Taken taken = take_small(c);
    if (taken.block == nullptr) return out_of_memory();
    if (zeroed && !taken.zero) zero_bytes(taken.block, class_size(c));
    return taken.block;
  }
  void *p = n < kLarge && align <= 16 * kPage ? take_medium(n, align, zeroed)
                                               : take_large(n, align);  // fresh: zero
  return p != nullptr ? p : out_of_memory();
}

size_t usable(const void *p) {
  if (!is_ours(p)) return 0;
  const Chunk *chunk = reinterpret_cast<const Chunk *>(chunk_base(p));
  if (chunk->kind == kLargeKind) return large_usable(reinterpret_cast<const LargeHeader *>(chunk));
  return in_run(chunk, p) ? small_usable(chunk, p) : medium_usable(p);
}

}  // namespace minnow::heap

size_t malloc_usable_size(void *ptr) { return minnow::heap::usable(ptr); }
