/* SPDX-License-Identifier: MIT */
// The allocator behind __minnow_malloc and its family: its layout and the
// steps the exported functions share. All its memory comes from mmap (the
// core's bump allocator owns the program break); it is single-threaded and
// holds no lock.
//
// Three kinds of block:
//   - small (up to 1 KiB): 20 size classes (16-byte steps to 128, then four
//     per power of two), carved from 16 KiB runs; each run keeps its free
//     blocks in a list, a bump pointer over the slots never used yet and a
//     bit per slot that says which are handed out (a double free aborts).
//   - medium (up to 256 KiB): blocks with a boundary tag in 4 MiB chunks,
//     free ones coalesced and kept in a two-level segregated fit index (16
//     lists per power of two, found through two bitmaps in O(1)). The small
//     classes' runs are medium blocks too, so memory flows between them.
//   - large: one mapping each, unmapped on free, grown with mremap.
// Every chunk and every large mapping starts on a 4 MiB boundary with a
// header, and every pointer handed out lies in the 4 MiB above it, so
// (p - 1) rounded down to 4 MiB finds the header in one step.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace minnow::heap {

constexpr size_t kChunk = size_t{1} << 22;   // 4 MiB, the unit and alignment of chunks
constexpr size_t kPage = 4096;
constexpr size_t kLarge = size_t{256} << 10;  // requests from here on get a mapping of their own
constexpr size_t kSmallMax = 1024;            // the largest small class
constexpr size_t kMaxRequest = size_t{1} << 62;  // larger requests fail at once

constexpr uint32_t kMediumKind = 0x4d454431;  // "MED1"
constexpr uint32_t kLargeKind = 0x4c524731;   // "LRG1"

// The header at the start of a chunk: its kind and, for each of its pages,
// where the small-block run covering the page starts (0: no run; n: the run
// starts n - 1 pages before).
struct Chunk {
  uint32_t kind;
  uint32_t reserved;
  uint64_t spare[7];
  uint8_t run_back[kChunk / kPage];
};

// The header at the start of a large block's mapping.
struct LargeHeader {
  uint32_t kind;
  uint32_t reserved;
  size_t mapped;  // bytes mapped from the header on
  size_t offset;  // the block's distance from the header
};

inline uintptr_t chunk_base(const void *p) {
  return (reinterpret_cast<uintptr_t>(p) - 1) & ~(kChunk - 1);
}

// A block some size class hands out, and whether its bytes are known to be
// zero (never written since the kernel gave them).
struct Taken {
  void *block;
  bool zero;
};

// Medium blocks (blocks.cpp). take_medium gives a block of at least n usable
// bytes aligned to align (a power of two, 16 or more), or null; free_medium,
// resize_medium (in place only; false when it cannot) and medium_usable take
// what take_medium gave. The block is zero on return when zeroed is set;
// was_clean, when given, learns whether its bytes past the first 16 were
// zero anyway.
void *take_medium(size_t n, size_t align, bool zeroed, bool *was_clean = nullptr);
void free_medium(void *p);
bool resize_medium(void *p, size_t n);
size_t medium_usable(const void *p);

// Large blocks (large.cpp).
void *take_large(size_t n, size_t align);
void free_large(LargeHeader *header);
void *resize_large(LargeHeader *header, size_t n);  // null: the old block is untouched
size_t large_usable(const LargeHeader *header);

// Small blocks (small.cpp). small_class of n <= kSmallMax.
unsigned small_class(size_t n);
size_t class_size(unsigned c);
Taken take_small(unsigned c);
void free_small(Chunk *chunk, void *p);
size_t small_usable(const Chunk *chunk, const void *p);

// The page's run marker, for the pages of a run.
inline bool in_run(const Chunk *chunk, const void *p) {
  return chunk->run_back[(reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(chunk)) /
                         kPage] != 0;
}

// Any block: what the exported functions build on (malloc.cpp).
void *allocate(size_t n, size_t align, bool zeroed);
size_t usable(const void *p);

// The addresses the allocator has ever mapped: a pointer outside them (null,
// or a block of the core's bump allocator) is not the allocator's.
extern uintptr_t mapped_low, mapped_high;
inline bool is_ours(const void *p) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  return a > mapped_low && a < mapped_high;
}

// Memory from the kernel: a fresh mapping of n bytes whose address plus skew
// is a multiple of align (a multiple of kChunk), or null. Records the range.
void *map_aligned(size_t n, size_t align, size_t skew);
void unmap(void *p, size_t n);

// Copying and zeroing with the string instructions, which the processor
// runs at full width (the core's memcpy and memset go byte by byte).
inline void copy_bytes(void *to, const void *from, size_t n) {
  asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(n) : : "memory");
}
inline void zero_bytes(void *to, size_t n) {
  asm volatile("rep stosb" : "+D"(to), "+c"(n) : "a"(0) : "memory");
}

// A failed request: errno is ENOMEM, the result null.
void *out_of_memory();
// A block that cannot be what the allocator handed out: a loud end.
[[noreturn]] void corrupt(const char *what);

}  // namespace minnow::heap
