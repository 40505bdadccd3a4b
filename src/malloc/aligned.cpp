// SPDX-License-Identifier: MIT
// Aligned blocks of the real allocator, with glibc 2.36's answers: memalign
// and aligned_alloc (one function in glibc 2.36) serve an alignment of 16 or
// less as malloc, round any other up to a power of two, and fail with
// EINVAL above 2^63; posix_memalign returns EINVAL, errno untouched, unless
// the alignment is a power-of-two multiple of sizeof(void *), and ENOMEM
// when no memory is left. Every block is freed with __minnow_free.
#include <errno.h>
#include <stdlib.h>

#include "heap.h"

extern "C" {
void *memalign(size_t alignment, size_t size);
void *aligned_alloc(size_t alignment, size_t size);
int posix_memalign(void **result, size_t alignment, size_t size);
}

void *memalign(size_t alignment, size_t size) {
  if (alignment <= 16) return minnow::heap::allocate(size, 16, false);
  if (alignment > (~size_t{0} >> 1) + 1) {
    errno = EINVAL;
    return nullptr;
  }
  if ((alignment & (alignment - 1)) != 0) {
    size_t power = 32;
    while (power < alignment) power <<= 1;
    alignment = power;
  }
  return minnow::heap::allocate(size, alignment, false);
}

void *aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void **result, size_t alignment, size_t size) {
  const size_t words = alignment / sizeof(void *);
  if (alignment % sizeof(void *) != 0 || words == 0 || (words & (words - 1)) != 0) return EINVAL;
  void *block = memalign(alignment, size);
  if (block == nullptr) return ENOMEM;
  *result = block;
  return 0;
}
