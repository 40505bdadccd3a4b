/* SPDX-License-Identifier: MIT */
// The allocator behind __minnow_malloc and its family: its layout and the
// steps the exported functions share. All its memory comes from mmap (the
// core's bump allocator owns the program break); it is single-threaded and
// holds no lock.
//
// Three kinds of block:
//   - small (up to 1 KiB): 20 size classes (16-byte steps to 128, then four
//     per power of two), carved from 16 KiB runs; each run keeps, in its
//     header, a bump index over the slots never used yet and a bit per slot
//     that says which are handed out. Nothing is stored in a slot, so writing
//     past a small block can spoil only the program's own bytes.
//   - medium (up to 256 KiB): blocks with a checked header in 4 MiB chunks,
//     free ones coalesced and kept in a two-level segregated fit index (16
//     lists per power of two, found through two bitmaps in O(1)), their
//     links encoded. The small classes' runs are medium blocks too, so
//     memory flows between them.
//   - large: one mapping each, unmapped on free, grown with mremap.
// Every chunk and every large mapping starts on a 4 MiB boundary with a
// header, and every pointer handed out lies in the 4 MiB above it, so
// (p - 1) rounded down to 4 MiB finds the header in one step, once the
// ownership map (mapping.cpp) has said that the allocator mapped it.
//
// What a program's faults cannot do: every header the allocator reads from
// its own mappings begins with a word derived from a per-process secret
// and the header's address (and, for a medium block, its size and flags),
// so that a linear overflow reaching a header spoils that word first, and a
// pointer into the middle of a block, or to bytes the program wrote, finds
// no valid header; the word's low byte is zero, so that the terminating NUL
// of a string one byte too long leaves it as it was. Every pointer given to
// free or realloc is checked to be a live block before anything is written,
// and a failed check ends the process with a message naming the call.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace minnow::heap {

constexpr size_t kChunk = size_t{1} << 22;   // 4 MiB, the unit and alignment of chunks
constexpr size_t kPage = 4096;
constexpr size_t kLarge = size_t{256} << 10;  // requests from here on get a mapping of their own
constexpr size_t kSmallMax = 1024;            // the largest small class
constexpr size_t kMaxRequest = size_t{1} << 62;  // larger requests fail at once

constexpr uint64_t kMediumKind = 0x4d454431;  // "MED1"
constexpr uint64_t kLargeKind = 0x4c524731;   // "LRG1"
constexpr uint64_t kRunKind = 0x52554e31;     // "RUN1"

// The per-process secrets (from getrandom, at the first mapping): one for
// the headers' check words and tags, its low byte zero, and one for the
// encoded free-list links.
struct Secrets {
  uint64_t check;
  uint64_t link;
};
extern Secrets secret;

// The word a header of the given kind at address a (16-byte aligned)
// begins with; its low byte is zero, as the secret's is.
inline uint64_t tag_for(const void *a, uint64_t kind) {
  return secret.check ^ (reinterpret_cast<uintptr_t>(a) << 4) ^
         ((kind * 0x9e3779b97f4a7c15u) & ~uint64_t{0xff});
}

// The header at the start of a chunk: its tag and, for each of its pages,
// where the small-block run covering the page starts (0: no run; n: the run
// starts n - 1 pages before).
struct Chunk {
  uint64_t tag;  // tag_for(chunk, kMediumKind)
  uint64_t spare[7];
  uint8_t run_back[kChunk / kPage];
};

// The header at the start of a large block's mapping.
struct LargeHeader {
  uint64_t tag;   // tag_for(header, kLargeKind)
  size_t mapped;  // bytes mapped from the header on
  size_t offset;  // the block's distance from the header
};

inline uintptr_t chunk_base(const void *p) {
  return (reinterpret_cast<uintptr_t>(p) - 1) & ~(kChunk - 1);
}

// The 4 MiB units where a chunk or a large block's header starts: a bit
// each in one map for the chunks and one for the large blocks, in leaves of
// 2^20 units (4 TiB of addresses) mapped when first needed. A pointer whose
// unit has no bit (null, the stack, the program's own data, another
// mapping) is not the allocator's, and nothing is read from it.
constexpr unsigned kUnitShift = 22;
constexpr unsigned kLeafShift = 20;
constexpr unsigned kLeaves = 32;  // 2^(5 + 20 + 22) = 2^47 bytes, the user half of the address space
enum class Kind { none, medium, large };
extern uint64_t *owned_leaves[2][kLeaves];  // [0]: chunks, [1]: large blocks
inline bool owned(uintptr_t base, Kind kind) {
  const uintptr_t unit = base >> kUnitShift;
  if (unit >> (kLeafShift + 5)) return false;
  const uint64_t *leaf = owned_leaves[kind == Kind::large][unit >> kLeafShift];
  return leaf != nullptr &&
         ((leaf[(unit >> 6) & ((uintptr_t{1} << (kLeafShift - 6)) - 1)] >> (unit & 63)) & 1) != 0;
}
// Sets or clears the unit's bit; false when the leaf could not be mapped.
bool set_owned(uintptr_t base, Kind kind, bool on);

// What a pointer's unit holds, its header's tag checked: nothing of the
// allocator's, a chunk of medium blocks (and small runs), or a large block.
inline Kind kind_of(uintptr_t base) {
  const void *at = reinterpret_cast<const void *>(base);
  if (owned(base, Kind::medium))
    return *static_cast<const uint64_t *>(at) == tag_for(at, kMediumKind) ? Kind::medium : Kind::none;
  if (owned(base, Kind::large))
    return *static_cast<const uint64_t *>(at) == tag_for(at, kLargeKind) ? Kind::large : Kind::none;
  return Kind::none;
}

// Medium blocks (blocks.cpp). take_medium gives a block of at least n usable
// bytes aligned to align (a power of two, 16 or more), or null; zero on
// return when zeroed is set. medium_usable checks that p is a live medium
// block of chunk and gives its usable bytes; on a pointer that is none it
// ends the process with a message naming call (0 when call is null).
// free_medium and resize_medium (in place only; false when it cannot) take
// what medium_usable accepted.
void *take_medium(size_t n, size_t align, bool zeroed);
size_t medium_usable(const Chunk *chunk, const void *p, const char *call);
void free_medium(void *p, const char *call);
bool resize_medium(void *p, size_t n, const char *call);

// Large blocks (large.cpp), the same way.
void *take_large(size_t n, size_t align);
size_t large_usable(const LargeHeader *header, const void *p, const char *call);
void free_large(LargeHeader *header);
void *resize_large(LargeHeader *header, size_t n);  // null: the old block is untouched

// Small blocks (small.cpp). small_class of n <= kSmallMax.
unsigned small_class(size_t n);
size_t class_size(unsigned c);
void *take_small(unsigned c);
size_t small_usable(Chunk *chunk, const void *p, const char *call);
void free_small(Chunk *chunk, void *p, const char *call);

// The page's run marker, for the pages of a run.
inline bool in_run(const Chunk *chunk, const void *p) {
  return chunk->run_back[(reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(chunk)) /
                         kPage] != 0;
}

// Any block: what the exported functions build on (allocate.cpp). usable
// checks the block as the kinds' functions do.
void *allocate(size_t n, size_t align, bool zeroed);
size_t usable(const void *p, const char *call);

// Memory from the kernel: a fresh mapping of n bytes whose address plus skew
// is a multiple of align (a multiple of kChunk), or null.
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
// A pointer that is no live block, or a header that is not what the
// allocator wrote: "minnow: CALL: WHAT 0xADDRESS" on standard error, then
// SIGABRT.
[[noreturn]] void corrupt(const char *call, const char *what, const void *address);

}  // namespace minnow::heap
