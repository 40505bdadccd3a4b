// SPDX-License-Identifier: MIT
// Medium blocks: boundary-tagged blocks in 4 MiB chunks, free ones
// coalesced at once and indexed by a two-level segregated fit (a list per
// sixteenth of each power of two, found through two bitmaps), so taking and
// giving back a block costs a few bit operations and no search.
//
// A block's address B is a multiple of 16; its size word lies at B + 8 and
// the pointer handed out at B + 16. A used block's bytes run on to B + size
// + 8, over the next block's first word, which holds the block's size only
// while it is free (the previous-block link that coalescing follows).
//
// Each free block counts its dirty bytes: those that may still be resident
// (a block fresh from mmap, or whose pages were dropped, has none). When the
// free blocks' dirty bytes exceed the bytes in use, and have grown by 4 MiB
// since the last time, memory goes back to the kernel: the pages inside
// every free block with 128 KiB or more of dirty bytes are dropped (madvise
// MADV_DONTNEED) and whole free chunks are unmapped, all but one. A program
// whose usage holds steady never gets there; one whose usage shrinks gets
// its resident memory down with it. Blocks whose bytes are known to be zero
// carry a flag, so calloc leaves them alone.
#include "heap.h"

#include "../internal/syscall.h"

namespace minnow::heap {
namespace {

constexpr size_t kFreeBit = 1, kPrevFreeBit = 2, kCleanBit = 4, kFlags = 15;
constexpr size_t kMinBlock = 32;
constexpr size_t kChunkHeader = 2048;  // the chunk's header, the first block's link word
constexpr size_t kSweepMin = size_t{128} << 10;
constexpr size_t kSweepSlack = size_t{4} << 20;

struct Block {
  size_t prev_size;  // the previous block's size, while it is free
  size_t head;       // size | flags
  Block *next_free;  // the free list's links, while free
  Block *prev_free;
  size_t dirty;      // while free: how many of its bytes may be resident (none
                     // when clean; a block of kMinBlock bytes has no room for
                     // the word and counts whole)
};
// A clean free block's bytes from B + 32 to B + size are zero.

constexpr int kSlBits = 4;
constexpr int kSlCount = 1 << kSlBits;
constexpr int kLinearShift = kSlBits + 4;  // below 256 bytes the lists are 16 bytes apart
constexpr int kFlCount = 16;

struct Index {
  uint32_t fl_bits;
  uint32_t sl_bits[kFlCount];
  Block *heads[kFlCount][kSlCount];
  size_t in_use;      // bytes of used medium blocks (the small runs included)
  size_t dirty_free;  // the dirty bytes of the free blocks
  size_t sweep_floor;
  size_t chunks;
};
Index index = {0, {}, {}, 0, 0, kSweepSlack, 0};

inline size_t size_of(const Block *b) { return b->head & ~kFlags; }
inline Block *at(void *p, size_t offset) {
  return reinterpret_cast<Block *>(static_cast<char *>(p) + offset);
}
inline Block *next_of(Block *b) { return at(b, size_of(b)); }
inline Block *block_of(const void *p) {
  return reinterpret_cast<Block *>(const_cast<char *>(static_cast<const char *>(p)) - 16);
}
inline void *pointer_of(Block *b) { return reinterpret_cast<char *>(b) + 16; }

inline size_t dirty_of(const Block *b) { return size_of(b) == kMinBlock ? kMinBlock : b->dirty; }
inline size_t at_most(size_t a, size_t b) { return a < b ? a : b; }

inline int fls(size_t v) { return 63 - __builtin_clzl(v); }

inline void mapping(size_t s, int &fl, int &sl) {
  if (s < (size_t{1} << kLinearShift)) {
    fl = 0;
    sl = static_cast<int>(s >> 4);
  } else {
    const int f = fls(s);
    sl = static_cast<int>(s >> (f - kSlBits)) & (kSlCount - 1);
    fl = f - (kLinearShift - 1);
  }
}

void insert(Block *b) {
  int fl, sl;
  const size_t size = size_of(b);
  mapping(size, fl, sl);
  Block *head = index.heads[fl][sl];
  b->next_free = head;
  b->prev_free = nullptr;
  if (head != nullptr) head->prev_free = b;
  index.heads[fl][sl] = b;
  index.fl_bits |= 1u << fl;
  index.sl_bits[fl] |= 1u << sl;
  index.dirty_free += dirty_of(b);
}

void remove(Block *b) {
  int fl, sl;
  const size_t size = size_of(b);
  mapping(size, fl, sl);
  Block *next = b->next_free, *prev = b->prev_free;
  if (next != nullptr) next->prev_free = prev;
  if (prev != nullptr) {
    prev->next_free = next;
  } else {
    index.heads[fl][sl] = next;
    if (next == nullptr) {
      index.sl_bits[fl] &= ~(1u << sl);
      if (index.sl_bits[fl] == 0) index.fl_bits &= ~(1u << fl);
    }
  }
  index.dirty_free -= dirty_of(b);
}

// A free block of at least size bytes, or null: the head of the size's own
// list when it is big enough, else the first list whose every block is.
Block *find(size_t size) {
  int fl, sl;
  mapping(size, fl, sl);
  Block *exact = index.heads[fl][sl];
  if (exact != nullptr && size_of(exact) >= size) return exact;
  if (size >= (size_t{1} << kLinearShift)) {
    size += (size_t{1} << (fls(size) - kSlBits)) - 1;
    mapping(size, fl, sl);
  }
  if (fl >= kFlCount) return nullptr;
  uint32_t bits = index.sl_bits[fl] & (~0u << sl);
  if (bits == 0) {
    const uint32_t fbits = index.fl_bits & (~0u << (fl + 1));
    if (fbits == 0) return nullptr;
    fl = __builtin_ctz(fbits);
    bits = index.sl_bits[fl];
  }
  return index.heads[fl][__builtin_ctz(bits)];
}

// Marks b (not in a list) free with the given flags and dirty bytes, writes
// its size into the next block's link word and files it.
void file_free(Block *b, size_t size, size_t flags, size_t dirty) {
  b->head = size | kFreeBit | flags;
  if (size > kMinBlock) b->dirty = dirty;
  Block *next = at(b, size);
  next->prev_size = size;
  next->head |= kPrevFreeBit;
  insert(b);
}

// A new chunk holding one clean free block, with a used sentinel of size 0
// at its end; null when the kernel refuses.
Block *new_chunk() {
  void *memory = map_aligned(kChunk, kChunk, 0);
  if (memory == nullptr) return nullptr;
  Chunk *chunk = static_cast<Chunk *>(memory);
  chunk->kind = kMediumKind;
  index.chunks++;
  Block *first = at(memory, kChunkHeader - 16);
  const size_t size = kChunk - kChunkHeader;
  Block *sentinel = at(first, size);
  sentinel->head = 0;
  file_free(first, size, kCleanBit, 0);
  return first;
}

// Gives back the tail of used block b past its first size bytes, merged
// with the next block when that is free.
void split_tail(Block *b, size_t size) {
  const size_t total = size_of(b);
  Block *next = at(b, total);
  size_t rest = total - size, dirty = rest;
  if (next->head & kFreeBit) {
    remove(next);
    rest += size_of(next);
    dirty += dirty_of(next);
  } else if (rest < kMinBlock) {
    return;
  }
  b->head = size | (b->head & kPrevFreeBit);
  file_free(at(b, size), rest, 0, dirty);
}

// The bytes of block b (clean, about to be handed out as a block of size
// bytes) that its life as a free block wrote: the list links at the start
// and the size copy past its end.
void clear_links(Block *b) {
  uint64_t *p = reinterpret_cast<uint64_t *>(pointer_of(b));
  p[0] = 0;
  p[1] = 0;
  *reinterpret_cast<uint64_t *>(reinterpret_cast<char *>(b) + size_of(b)) = 0;
}

// Drops the pages inside clean-to-be free block b and zeroes the bytes
// around them, so the whole block reads as zero.
void drop_pages(Block *b) {
  char *from = reinterpret_cast<char *>(b) + 32;
  char *to = reinterpret_cast<char *>(b) + size_of(b);
  char *low = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(from) + kPage - 1) & ~(kPage - 1));
  char *high = reinterpret_cast<char *>(reinterpret_cast<uintptr_t>(to) & ~(kPage - 1));
  if (high <= low) return;
  syscall3(nr::madvise, word(low), high - low, 4 /* MADV_DONTNEED */);
  zero_bytes(from, static_cast<size_t>(low - from));
  zero_bytes(high, static_cast<size_t>(to - high));
  index.dirty_free -= b->dirty;  // zeroed with the rest
  b->head |= kCleanBit;
}

// Returns free memory to the kernel: every dirty free block of kSweepMin
// bytes or more loses its pages, and whole free chunks (but one) are unmapped.
void sweep() {
  int fl, sl;
  mapping(kSweepMin, fl, sl);
  for (int f = fl; f < kFlCount; f++) {
    for (int s = 0; s < kSlCount; s++) {
      for (Block *b = index.heads[f][s], *following; b != nullptr; b = following) {
        following = b->next_free;
        const uintptr_t base = chunk_base(b);
        if (size_of(b) == kChunk - kChunkHeader && index.chunks > 1) {
          remove(b);
          index.chunks--;
          unmap(reinterpret_cast<void *>(base), kChunk);
        } else if (dirty_of(b) >= kSweepMin) {
          drop_pages(b);
        }
      }
    }
  }
  index.sweep_floor = index.dirty_free + kSweepSlack;
}

}  // namespace

void *take_medium(size_t n, size_t align, bool zeroed, bool *was_clean) {
  size_t size = (n + 8 + 15) & ~size_t{15};
  if (size < kMinBlock) size = kMinBlock;
  const size_t search = align > 16 ? size + align + kMinBlock : size;
  Block *b = find(search);
  if (b == nullptr) {
    if (search > kChunk - kChunkHeader - kMinBlock) return nullptr;
    b = new_chunk();
    if (b == nullptr) return nullptr;
  }
  remove(b);
  size_t dirty = dirty_of(b);
  if (align > 16) {
    // The first address past a leading free block of at least kMinBlock
    // bytes where the pointer is aligned.
    const uintptr_t start = reinterpret_cast<uintptr_t>(b);
    uintptr_t aligned = (start + 16 + align - 1) & ~(align - 1);
    if (aligned != start + 16) {
      while (aligned - 16 - start < kMinBlock) aligned += align;
      Block *moved = reinterpret_cast<Block *>(aligned - 16);
      const size_t lead = aligned - 16 - start;
      moved->head = (size_of(b) - lead) | (b->head & kCleanBit);
      file_free(b, lead, b->head & kCleanBit, at_most(dirty, lead));
      b = moved;
    }
  }
  const bool clean = b->head & kCleanBit;
  if (was_clean != nullptr) *was_clean = clean;
  // Split off the rest, which stays clean when b was.
  const size_t total = size_of(b);
  if (total - size >= kMinBlock) {
    b->head = size | (b->head & kPrevFreeBit);
    Block *rest = at(b, size);
    rest->head = 0;
    file_free(rest, total - size, clean ? kCleanBit : 0, at_most(dirty, total - size));
  } else {
    b->head = total | (b->head & kPrevFreeBit);
    next_of(b)->head &= ~kPrevFreeBit;
  }
  index.in_use += size_of(b);
  if (index.dirty_free + kSweepSlack < index.sweep_floor)
    index.sweep_floor = index.dirty_free + kSweepSlack;
  if (zeroed) {
    if (clean) {
      clear_links(b);
    } else {
      zero_bytes(pointer_of(b), size_of(b) - 8);
    }
  }
  return pointer_of(b);
}

void free_medium(void *p) {
  Block *b = block_of(p);
  if (b->head & kFreeBit) corrupt("free(): double free of a medium block");
  size_t size = size_of(b);
  index.in_use -= size;
  size_t dirty = size;
  b->head |= kFreeBit;  // stays readable inside a merged block: a second free aborts
  if (b->head & kPrevFreeBit) {
    Block *prev = reinterpret_cast<Block *>(reinterpret_cast<char *>(b) - b->prev_size);
    remove(prev);
    size += size_of(prev);
    dirty += dirty_of(prev);
    b = prev;
  }
  Block *next = at(b, size);
  if (next->head & kFreeBit) {
    remove(next);
    size += size_of(next);
    dirty += dirty_of(next);
  }
  file_free(b, size, 0, dirty);
  if (index.dirty_free > index.in_use && index.dirty_free > index.sweep_floor) sweep();
}

bool resize_medium(void *p, size_t n) {
  Block *b = block_of(p);
  size_t size = (n + 8 + 15) & ~size_t{15};
  if (size < kMinBlock) size = kMinBlock;
  const size_t old = size_of(b);
  if (size > old) {
    Block *next = at(b, old);
    if (!(next->head & kFreeBit) || old + size_of(next) < size) return false;
    remove(next);
    b->head = (old + size_of(next)) | (b->head & kPrevFreeBit);
    next_of(b)->head &= ~kPrevFreeBit;
  }
  split_tail(b, size);
  index.in_use += size_of(b) - old;
  return true;
}

size_t medium_usable(const void *p) { return size_of(block_of(p)) - 8; }

}  // namespace minnow::heap
