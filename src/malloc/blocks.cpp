// SPDX-License-Identifier: MIT
// Medium blocks: boundary-tagged blocks in 4 MiB chunks, free ones
// coalesced at once and indexed by a two-level segregated fit (a list per
// sixteenth of each power of two, found through two bitmaps), so taking and
// giving back a block costs a few bit operations and no search.
//
// A block's address B is a multiple of 16. Its header is two words: a
// check word at B, then its size and flags at B + 8; the pointer handed out
// is B + 16 and its bytes end where the next block's header begins, so that
// a write past them meets the next check word first. The check word mixes a
// per-process secret with B and the size and flags (heap.h), its low byte
// zero; every header read from a chunk is checked against it before it is
// believed, so a linear overflow into a header, a pointer into the middle
// of a block and a header forged from the program's bytes all end the
// process. The size word holds, while the block before is free, that
// block's size too (in its high half), so that a freed block finds the free
// one before it from its own header. A free block also holds its list
// links, encoded with a second secret and checked both ways on every
// unlink, and its dirty count. The header of a block that merged into
// another stays behind marked free, so that a second free of it is caught.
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
constexpr unsigned kPrevShift = 32;  // the free previous block's size, in the size word
constexpr size_t kPrev = kPrevFreeBit | ~size_t{0} << kPrevShift;  // both: what the block before says
constexpr size_t kHeader = 16;
constexpr size_t kMinBlock = 48;       // the header, two links and the dirty count, rounded up
constexpr size_t kChunkHeader = 2048;  // the chunk's header; the first block's header lies below it
constexpr size_t kFirst = kChunkHeader - kHeader;  // the first block's offset in its chunk
constexpr size_t kLast = kChunk - kHeader - kMinBlock;  // the last offset a block can start at
constexpr size_t kSweepMin = size_t{128} << 10;
constexpr size_t kSweepSlack = size_t{4} << 20;

struct Block {
  uint64_t check;      // check_for(this, head)
  size_t head;         // size | flags, and the previous block's size << kPrevShift while it is free
  uint64_t next_free;  // the free list's links, encoded, while free
  uint64_t prev_free;
  size_t dirty;        // while free: how many of its bytes may be resident (none when clean)
};
// A clean free block's bytes from B + 40 on are zero.

// The check word: the secret (whose low byte is zero), the address and the
// size and flags, each shifted clear of the low byte. Flipping a flag flips
// one bit of it.
inline uint64_t check_for(const Block *b, size_t head) {
  return secret.check ^ (reinterpret_cast<uintptr_t>(b) << 4) ^ (head << 8);
}
inline bool intact(const Block *b) { return b->check == check_for(b, b->head); }
inline void set_head(Block *b, size_t head) {
  b->head = head;
  b->check = check_for(b, head);
}
// Sets a flag that b's head does not have, or clears one that it has.
inline void flip(Block *b, size_t flag) {
  b->head ^= flag;
  b->check ^= flag << 8;
}

inline size_t size_of(const Block *b) { return static_cast<uint32_t>(b->head) & ~kFlags; }
inline Block *at(void *p, size_t offset) {
  return reinterpret_cast<Block *>(static_cast<char *>(p) + offset);
}
inline Block *next_of(Block *b) { return at(b, size_of(b)); }
inline Block *block_of(const void *p) {
  return reinterpret_cast<Block *>(const_cast<char *>(static_cast<const char *>(p)) - kHeader);
}
inline void *pointer_of(Block *b) { return reinterpret_cast<char *>(b) + kHeader; }
inline uintptr_t offset_in_chunk(const Block *b) {
  return reinterpret_cast<uintptr_t>(b) & (kChunk - 1);
}

inline uint64_t encode(const Block *b) { return reinterpret_cast<uintptr_t>(b) ^ secret.link; }
inline size_t at_most(size_t a, size_t b) { return a < b ? a : b; }

inline int fls(size_t v) { return 63 - __builtin_clzl(v); }

// The block b's next block, which must be intact: a write past b's bytes
// reaches its check word first.
inline Block *checked_next(Block *b, const char *call) {
  Block *next = next_of(b);
  if (!intact(next)) corrupt(call, "corrupted heap after", pointer_of(b));
  return next;
}

// The addresses of the chunks mapped so far, from the lowest to the end of
// the highest.
uintptr_t chunks_low = ~uintptr_t{0}, chunks_high;

// A free list's link, decoded: null, or a 16-byte aligned place among the
// chunks. A link that a write into a freed block replaced decodes to bytes
// that are neither (but for odds of the chunks' span in 2^64); that the
// block it names links back is the caller's check.
Block *linked(uint64_t stored, const char *call) {
  Block *b = reinterpret_cast<Block *>(stored ^ secret.link);
  const uintptr_t a = reinterpret_cast<uintptr_t>(b);
  if (b != nullptr && ((a & 15) != 0 || a - chunks_low >= chunks_high - chunks_low))
    corrupt(call, "corrupted free list at", b);
  return b;
}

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
  mapping(size_of(b), fl, sl);
  Block *head = index.heads[fl][sl];
  b->next_free = encode(head);
  b->prev_free = encode(nullptr);
  if (head != nullptr) head->prev_free = encode(b);
  index.heads[fl][sl] = b;
  index.fl_bits |= 1u << fl;
  index.sl_bits[fl] |= 1u << sl;
  index.dirty_free += b->dirty;
}

// Takes free block b (intact) out of its list; both its neighbours in the
// list must link back to it.
void remove(Block *b, const char *call) {
  int fl, sl;
  mapping(size_of(b), fl, sl);
  Block *next = linked(b->next_free, call), *prev = linked(b->prev_free, call);
  if (next != nullptr) {
    if (next->prev_free != encode(b)) corrupt(call, "corrupted free list at", next);
    next->prev_free = encode(prev);
  }
  if (prev != nullptr) {
    if (prev->next_free != encode(b)) corrupt(call, "corrupted free list at", prev);
    prev->next_free = encode(next);
  } else {
    if (index.heads[fl][sl] != b) corrupt(call, "corrupted free list at", b);
    index.heads[fl][sl] = next;
    if (next == nullptr) {
      index.sl_bits[fl] &= ~(1u << sl);
      if (index.sl_bits[fl] == 0) index.fl_bits &= ~(1u << fl);
    }
  }
  index.dirty_free -= b->dirty;
}

// A list's head (its header read from its chunk), which must be intact.
inline Block *checked_head(Block *b) {
  if (!intact(b)) corrupt("malloc()", "corrupted free list at", b);
  return b;
}

// A free block of at least size bytes, or null: the head of the size's own
// list when it is big enough, else the first list whose every block is.
Block *find(size_t size) {
  int fl, sl;
  mapping(size, fl, sl);
  Block *b = index.heads[fl][sl];
  if (b != nullptr && size_of(b) >= size) return checked_head(b);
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
  return checked_head(index.heads[fl][__builtin_ctz(bits)]);
}

// Marks b (not in a list) free with the given flags and dirty bytes, tells
// the next block its size and files it. The next block's header is checked
// unless the caller has checked it.
void file_free(Block *b, size_t size, size_t flags, size_t dirty, const char *call,
               bool next_checked = false) {
  set_head(b, size | kFreeBit | flags);
  b->dirty = dirty;
  Block *next = at(b, size);
  if (!next_checked && !intact(next)) corrupt(call, "corrupted heap at", next);
  set_head(next, (next->head & ~kPrev) | kPrevFreeBit | size << kPrevShift);
  insert(b);
}

// A new chunk holding one clean free block, with a used sentinel of size 0
// at its end; null when the kernel refuses.
Block *new_chunk() {
  void *memory = map_aligned(kChunk, kChunk, 0);
  if (memory == nullptr) return nullptr;
  if (!set_owned(reinterpret_cast<uintptr_t>(memory), Kind::medium, true)) {
    unmap(memory, kChunk);
    return nullptr;
  }
  Chunk *chunk = static_cast<Chunk *>(memory);
  chunk->tag = tag_for(chunk, kMediumKind);
  const uintptr_t low = reinterpret_cast<uintptr_t>(memory);
  if (low < chunks_low) chunks_low = low;
  if (low + kChunk > chunks_high) chunks_high = low + kChunk;
  index.chunks++;
  Block *first = at(memory, kFirst);
  const size_t size = kChunk - kChunkHeader;
  set_head(at(first, size), 0);
  file_free(first, size, kCleanBit, 0, "malloc()");
  return first;
}

// Gives back the tail of used block b past its first size bytes, merged
// with the next block when that is free.
void split_tail(Block *b, size_t size, const char *call) {
  const size_t total = size_of(b);
  Block *next = checked_next(b, call);
  size_t rest = total - size, dirty = rest;
  if (next->head & kFreeBit) {
    remove(next, call);
    rest += size_of(next);
    dirty += next->dirty;
  } else if (rest < kMinBlock) {
    return;
  }
  set_head(b, size | (b->head & kPrev));
  file_free(at(b, size), rest, 0, dirty, call);
}

// The bytes of block b (clean, about to be handed out) that its life as a
// free block wrote: the links and the dirty count.
void clear_links(Block *b) {
  uint64_t *p = reinterpret_cast<uint64_t *>(pointer_of(b));
  p[0] = 0;
  p[1] = 0;
  p[2] = 0;
}

// Drops the pages inside clean-to-be free block b and zeroes the bytes
// around them (not its header, links and dirty count), so the whole
// block reads as zero.
void drop_pages(Block *b) {
  char *from = reinterpret_cast<char *>(b) + 40;
  char *to = reinterpret_cast<char *>(b) + size_of(b);
  char *low = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(from) + kPage - 1) & ~(kPage - 1));
  char *high = reinterpret_cast<char *>(reinterpret_cast<uintptr_t>(to) & ~(kPage - 1));
  if (high <= low) return;
  syscall3(nr::madvise, word(low), high - low, 4 /* MADV_DONTNEED */);
  zero_bytes(from, static_cast<size_t>(low - from));
  zero_bytes(high, static_cast<size_t>(to - high));
  index.dirty_free -= b->dirty;
  b->dirty = 0;
  flip(b, kCleanBit);  // a block with dirty bytes is not clean
}

// Returns free memory to the kernel: every dirty free block of kSweepMin
// bytes or more loses its pages, and whole free chunks (but one) are unmapped.
void sweep(const char *call) {
  int fl, sl;
  mapping(kSweepMin, fl, sl);
  for (int f = fl; f < kFlCount; f++) {
    for (int s = 0; s < kSlCount; s++) {
      for (Block *b = index.heads[f][s], *following; b != nullptr; b = following) {
        if (!intact(b)) corrupt(call, "corrupted free list at", b);
        following = linked(b->next_free, call);
        const uintptr_t base = chunk_base(b);
        if (size_of(b) == kChunk - kChunkHeader && index.chunks > 1) {
          remove(b, call);
          index.chunks--;
          set_owned(base, Kind::medium, false);
          unmap(reinterpret_cast<void *>(base), kChunk);
        } else if (b->dirty >= kSweepMin) {
          drop_pages(b);
        }
      }
    }
  }
  index.sweep_floor = index.dirty_free + kSweepSlack;
}

// The used block whose pointer is p, checked: p must be a block start in a
// medium chunk with an intact header; null when it is not.
Block *used_block(const Chunk *chunk, const void *p) {
  const uintptr_t offset = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(chunk);
  if ((offset & 15) != 0 || offset < kChunkHeader || offset > kLast + kHeader) return nullptr;
  Block *b = block_of(p);
  return intact(b) ? b : nullptr;  // then its size is the one the allocator wrote
}

}  // namespace

void *take_medium(size_t n, size_t align, bool zeroed) {
  size_t size = (n + kHeader + 15) & ~size_t{15};
  if (size < kMinBlock) size = kMinBlock;
  const size_t search = align > 16 ? size + align + kMinBlock : size;
  Block *b = find(search);
  if (b == nullptr) {
    if (search > kChunk - kChunkHeader - kMinBlock) return nullptr;
    b = new_chunk();
    if (b == nullptr) return nullptr;
  }
  remove(b, "malloc()");
  size_t dirty = b->dirty;
  if (align > 16) {
    // The first address past a leading free block of at least kMinBlock
    // bytes where the pointer is aligned.
    const uintptr_t start = reinterpret_cast<uintptr_t>(b);
    uintptr_t aligned = (start + kHeader + align - 1) & ~(align - 1);
    if (aligned != start + kHeader) {
      while (aligned - kHeader - start < kMinBlock) aligned += align;
      Block *moved = reinterpret_cast<Block *>(aligned - kHeader);
      const size_t lead = aligned - kHeader - start;
      set_head(moved, (size_of(b) - lead) | (b->head & kCleanBit));
      file_free(b, lead, b->head & kCleanBit, at_most(dirty, lead), "memalign()");
      b = moved;
    }
  }
  const bool clean = b->head & kCleanBit;
  // Split off the rest, which stays clean when b was.
  const size_t total = size_of(b);
  if (total - size >= kMinBlock) {
    set_head(b, size | (b->head & kPrev));
    file_free(at(b, size), total - size, clean ? kCleanBit : 0, at_most(dirty, total - size),
              "malloc()");
  } else {
    set_head(b, total | (b->head & kPrev));
    Block *next = checked_next(b, "malloc()");
    set_head(next, next->head & ~kPrev);
  }
  index.in_use += size_of(b);
  if (index.dirty_free + kSweepSlack < index.sweep_floor)
    index.sweep_floor = index.dirty_free + kSweepSlack;
  if (zeroed) {
    if (clean) {
      clear_links(b);
    } else {
      zero_bytes(pointer_of(b), size_of(b) - kHeader);
    }
  }
  return pointer_of(b);
}

size_t medium_usable(const Chunk *chunk, const void *p, const char *call) {
  const Block *b = used_block(chunk, p);
  if (b == nullptr || (b->head & kFreeBit)) {
    if (call == nullptr) return 0;
    corrupt(call, b == nullptr ? "invalid pointer" : "double free of a medium block", p);
  }
  return size_of(b) - kHeader;
}

void free_medium(void *p, const char *call) {
  Block *b = used_block(reinterpret_cast<const Chunk *>(chunk_base(p)), p);
  if (b == nullptr) corrupt(call, "invalid pointer", p);
  if (b->head & kFreeBit) corrupt(call, "double free of a medium block", p);
  size_t size = size_of(b);
  Block *next = checked_next(b, call);
  index.in_use -= size;
  size_t dirty = size;
  flip(b, kFreeBit);  // stays intact inside a merged block: a second free aborts
  if (b->head & kPrevFreeBit) {
    const size_t before = b->head >> kPrevShift;
    Block *prev = reinterpret_cast<Block *>(reinterpret_cast<char *>(b) - before);
    if ((before & 15) != 0 || before < kMinBlock || before > offset_in_chunk(b) - kFirst ||
        !intact(prev) || size_of(prev) != before || !(prev->head & kFreeBit))
      corrupt(call, "corrupted heap before", p);
    remove(prev, call);
    size += before;
    dirty += prev->dirty;
    b = prev;
  }
  const bool merged = next->head & kFreeBit;
  if (merged) {
    remove(next, call);
    size += size_of(next);
    dirty += next->dirty;
  }
  file_free(b, size, 0, dirty, call, !merged);
  if (index.dirty_free > index.in_use && index.dirty_free > index.sweep_floor) sweep(call);
}

bool resize_medium(void *p, size_t n, const char *call) {
  Block *b = block_of(p);
  size_t size = (n + kHeader + 15) & ~size_t{15};
  if (size < kMinBlock) size = kMinBlock;
  const size_t old = size_of(b);
  if (size > old) {
    Block *next = checked_next(b, call);
    if (!(next->head & kFreeBit) || old + size_of(next) < size) return false;
    remove(next, call);
    set_head(b, (old + size_of(next)) | (b->head & kPrev));
    Block *after = checked_next(b, call);
    set_head(after, after->head & ~kPrev);
  }
  split_tail(b, size, call);
  index.in_use += size_of(b) - old;
  return true;
}

}  // namespace minnow::heap
