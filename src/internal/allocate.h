/* SPDX-License-Identifier: MIT */
// The standard layer's own blocks (strdup's copies, stream and folder
// buffers, getline's line, the environment, the C++ runtime's new, ...)
// come from the allocator the program itself uses, so that the program may
// free and realloc them: the real allocator in standard mode, the default
// face, whose programs link its __minnow_* names; else (the exact core) the
// core's heap.
// The names are weak references: the test is whether the program has them,
// and using them here never links them.
#pragma once

#include <stddef.h>
#include <stdlib.h>

extern "C" {
__attribute__((weak)) void *__minnow_malloc(size_t size);
__attribute__((weak)) void __minnow_free(void *ptr);
__attribute__((weak)) void *__minnow_calloc(size_t count, size_t size);
__attribute__((weak)) void *__minnow_realloc(void *ptr, size_t size);
}

namespace minnow {

inline bool standard_heap() { return __minnow_malloc != nullptr; }

inline void *allocate(size_t size) {
  return standard_heap() ? __minnow_malloc(size) : malloc(size);
}

inline void *allocate_zeroed(size_t count, size_t size) {
  return standard_heap() ? __minnow_calloc(count, size) : calloc(count, size);
}

inline void *reallocate(void *block, size_t size) {
  return standard_heap() ? __minnow_realloc(block, size) : realloc(block, size);
}

inline void release(void *block) {
  if (standard_heap())
    __minnow_free(block);
  else
    free(block);
}

}  // namespace minnow
