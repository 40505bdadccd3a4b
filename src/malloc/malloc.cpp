// SPDX-License-Identifier: MIT
// malloc, free, calloc and realloc of the real allocator (heap.h), under
// the names __minnow_malloc, __minnow_free, __minnow_calloc and
// __minnow_realloc, which stdlib.h gives a program in standard mode, the
// default face, as malloc, free, calloc and realloc.
//
// As glibc's: malloc(0) is a unique block, free(NULL) does nothing,
// realloc(p, 0) frees p and returns NULL, and every failure returns NULL with
// errno ENOMEM. A pointer outside the memory the allocator ever mapped (a
// block of the core's bump allocator, which the standard-layer functions
// hand out in the exact core) is left alone by free, and realloc copies n
// bytes from it into a new block, as the core's realloc does.
//
// Only code compiled in standard mode refers to these names, so this object
// is linked exactly into the programs whose malloc is the real allocator:
// the standard layer's own allocations follow it (src/internal/allocate.h).
#include <stdlib.h>

#include "heap.h"

extern "C" {
void *__minnow_malloc(size_t size);
void __minnow_free(void *ptr);
void *__minnow_calloc(size_t count, size_t size);
void *__minnow_realloc(void *ptr, size_t size);
}

using namespace minnow::heap;

void *__minnow_malloc(size_t size) { return allocate(size, 16, false); }

void __minnow_free(void *ptr) {
  if (!is_ours(ptr)) return;
  Chunk *chunk = reinterpret_cast<Chunk *>(chunk_base(ptr));
  if (chunk->kind == kLargeKind) {
    free_large(reinterpret_cast<LargeHeader *>(chunk));
  } else if (in_run(chunk, ptr)) {
    free_small(chunk, ptr);
  } else {
    free_medium(ptr);
  }
}

void *__minnow_calloc(size_t count, size_t size) {
  size_t n;
  if (__builtin_mul_overflow(count, size, &n)) return out_of_memory();
  return allocate(n, 16, true);
}

void *__minnow_realloc(void *ptr, size_t size) {
  if (ptr == nullptr) return allocate(size, 16, false);
  if (size == 0) {
    __minnow_free(ptr);
    return nullptr;
  }
  if (size > kMaxRequest) return out_of_memory();
  size_t old = size;  // a foreign block: the core's rule, size bytes copied
  if (is_ours(ptr)) {
    Chunk *chunk = reinterpret_cast<Chunk *>(chunk_base(ptr));
    if (chunk->kind == kLargeKind) {
      LargeHeader *header = reinterpret_cast<LargeHeader *>(chunk);
      if (size >= kLarge) {
        void *moved = resize_large(header, size);
        return moved != nullptr ? moved : out_of_memory();
      }
      old = large_usable(header);
    } else if (in_run(chunk, ptr)) {
      old = small_usable(chunk, ptr);
      if (size <= kSmallMax && class_size(small_class(size)) == old) return ptr;
    } else {
      if (size < kLarge && resize_medium(ptr, size)) return ptr;
      old = medium_usable(ptr);
    }
  }
  void *block = allocate(size, 16, false);
  if (block == nullptr) return nullptr;
  copy_bytes(block, ptr, old < size ? old : size);
  __minnow_free(ptr);
  return block;
}
