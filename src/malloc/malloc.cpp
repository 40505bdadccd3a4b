// SPDX-License-Identifier: MIT
// malloc, free, calloc and realloc of the real allocator (heap.h), under
// the names __minnow_malloc, __minnow_free, __minnow_calloc and
// __minnow_realloc, which stdlib.h gives a program in standard mode, the
// default face, as malloc, free, calloc and realloc.
//
// As glibc's: malloc(0) is a unique block, free(NULL) does nothing,
// realloc(p, 0) frees p and returns NULL, and every failure returns NULL with
// errno ENOMEM. Any other pointer given to free or realloc must be a live
// block of this allocator: one that it never handed out (on the stack, in
// the program's data, a block of the core's bump allocator, a pointer into
// a block) or that was freed already ends the process with SIGABRT after
// "minnow: free(): invalid pointer 0x..." (or "double free of") on standard
// error, before anything is written.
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

namespace {

// Frees the live block p (any other pointer ends the process, naming call).
void release(void *p, const char *call) {
  const uintptr_t base = chunk_base(p);
  switch (kind_of(base)) {
    case Kind::large: {
      LargeHeader *header = reinterpret_cast<LargeHeader *>(base);
      large_usable(header, p, call);
      free_large(header);
      return;
    }
    case Kind::medium: {
      Chunk *chunk = reinterpret_cast<Chunk *>(base);
      if (in_run(chunk, p)) {
        free_small(chunk, p, call);
      } else {
        free_medium(p, call);
      }
      return;
    }
    case Kind::none:
      break;
  }
  corrupt(call, "invalid pointer", p);
}

}  // namespace

void __minnow_free(void *ptr) {
  if (ptr != nullptr) release(ptr, "free()");
}

void *__minnow_calloc(size_t count, size_t size) {
  size_t n;
  if (__builtin_mul_overflow(count, size, &n)) return out_of_memory();
  return allocate(n, 16, true);
}

void *__minnow_realloc(void *ptr, size_t size) {
  if (ptr == nullptr) return allocate(size, 16, false);
  const char *call = "realloc()";
  const size_t old = usable(ptr, call);  // checks the block
  if (size == 0) {
    release(ptr, call);
    return nullptr;
  }
  if (size > kMaxRequest) return out_of_memory();
  const uintptr_t base = chunk_base(ptr);
  if (kind_of(base) == Kind::large) {
    if (size >= kLarge) {
      void *moved = resize_large(reinterpret_cast<LargeHeader *>(base), size);
      return moved != nullptr ? moved : out_of_memory();
    }
  } else if (in_run(reinterpret_cast<Chunk *>(base), ptr)) {
    if (size <= kSmallMax && class_size(small_class(size)) == old) return ptr;
  } else if (size < kLarge && resize_medium(ptr, size, call)) {
    return ptr;
  }
  void *block = allocate(size, 16, false);
  if (block == nullptr) return nullptr;
  copy_bytes(block, ptr, old < size ? old : size);
  release(ptr, call);
  return block;
}
