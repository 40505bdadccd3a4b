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
    void *block = take_small(c);
    if (block == nullptr) return out_of_memory();
    if (zeroed) zero_bytes(block, class_size(c));
    return block;
  }
  void *p = n < kLarge && align <= 16 * kPage ? take_medium(n, align, zeroed)
                                               : take_large(n, align);  // fresh: zero
  return p != nullptr ? p : out_of_memory();
}

size_t usable(const void *p, const char *call) {
  const uintptr_t base = chunk_base(p);
  switch (kind_of(base)) {
    case Kind::large:
      return large_usable(reinterpret_cast<const LargeHeader *>(base), p, call);
    case Kind::medium: {
      Chunk *chunk = reinterpret_cast<Chunk *>(base);
      return in_run(chunk, p) ? small_usable(chunk, p, call) : medium_usable(chunk, p, call);
    }
    case Kind::none:
      break;
  }
  if (call != nullptr) corrupt(call, "invalid pointer", p);
  return 0;
}

}  // namespace minnow::heap

size_t malloc_usable_size(void *ptr) { return minnow::heap::usable(ptr, nullptr); }
