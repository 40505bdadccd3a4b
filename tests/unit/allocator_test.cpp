// SPDX-License-Identifier: MIT
// The real allocator (__minnow_malloc and its family, renamed minnow_*)
// through the real kernel: long random sequences of every call checked
// against a model of the live blocks, calloc's zeroes, the failures, and the
// aligned forms against glibc's answers.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "minnow_renamed.h"

extern "C" {
// memalign is declared in malloc.h, which is not included here, so it is declared by hand with C
// linkage.
void *memalign(size_t alignment, size_t size);
}

namespace {

// Returns a reference, so a test can preset the allocator's errno as well as read it. It is kept
// apart from the host's errno: a test that compares the two sets and reads each one.
int &mine_errno() { return *minnow___errno_location(); }

// glibc's functions through opaque pointers, so the compiler assumes nothing
// about their results.
void *(*volatile host_aligned_alloc)(size_t, size_t) = aligned_alloc;
void *(*volatile host_memalign)(size_t, size_t) = memalign;
int (*volatile host_posix_memalign)(void **, size_t, size_t) = posix_memalign;

// Used as a mask (kPage - 1) as well as a divisor, so it must be a power of two.
constexpr size_t kPage = 4096;

// A block's bytes: every byte of its first and last KiB and one in every
// 16381 between (at a place that moves from page to page: touching every
// page would make the kernel's page faults the whole cost), each derived
// from the block's id and its place.
template <typename Visit>
bool each_place(size_t size, size_t limit, Visit visit) {
  // The places depend on size alone, and limit only cuts them short; a check must therefore pass
  // the size that fill was given. Up to 1024 bytes the first loop covers the whole block; up to
  // 2048, tail equals head and the first and last loops cover it. For 5000 bytes the places are 0
  // to 1023, then 1024, then 3976 to 4999.
  const size_t head = std::min<size_t>(size, 1024), tail = size > 2048 ? size - 1024 : head;
  size_t i = 0;
  for (; i < head && i < limit; i++)
    if (!visit(i)) return false;
  // 16381 is four pages less 3 bytes, so each place lies 3 bytes earlier in its page than the one
  // before.
  for (i = 1024; i < tail && i < limit; i += 16381)
    if (!visit(i)) return false;
  for (i = tail; i < size && i < limit; i++)
    if (!visit(i)) return false;
  return true;
}
unsigned char pattern(uint64_t id, size_t i) {
  // i * 13 alone repeats every 256 bytes; adding i >> 8 makes a shift by 256 visible. For id 1,
  // place 0 holds 0x37 and place 256 holds 0x38.
  return static_cast<unsigned char>(id * 0x9e37 + i * 13 + (i >> 8));
}
void fill(unsigned char *p, size_t size, uint64_t id) {
  each_place(size, size, [&](size_t i) {
    p[i] = pattern(id, i);
    return true;
  });
}
// The first place below limit whose byte is not the pattern, or limit.
size_t first_wrong(const unsigned char *p, size_t size, uint64_t id, size_t limit) {
  // Starting from limit means an intact block returns limit itself, which is what callers compare
  // with.
  size_t wrong = limit;
  each_place(size, limit, [&](size_t i) {
    if (p[i] == pattern(id, i)) return true;
    wrong = i;
    return false;
  });
  return wrong;
}
bool all_zero(const unsigned char *p, size_t n) {
  return std::all_of(p, p + n, [](unsigned char c) { return c == 0; });
}

// Pages of [p, p + n) the kernel holds in memory.
size_t resident_pages(const void *p, size_t n) {
  // mincore takes only a page-aligned address, so the range is widened to whole pages at both
  // ends. With p 16 bytes into a page and n = 200000, pages is (16 + 200000 + 4095) / 4096 = 49.
  const uintptr_t start = reinterpret_cast<uintptr_t>(p) & ~(kPage - 1);
  const size_t pages = (reinterpret_cast<uintptr_t>(p) + n - start + kPage - 1) / kPage;
  std::vector<unsigned char> in(pages);
  // A failed query gives the largest size_t, so a caller's upper bound fails instead of passing on
  // no data.
  if (mincore(reinterpret_cast<void *>(start), pages * kPage, in.data()) != 0) return ~size_t{0};
  // Only the lowest bit of each mincore entry has a defined meaning.
  return static_cast<size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
}

// size is what was requested, or for calloc the full product, not the usable size; id selects the
// pattern that take checks later.
struct Live {
  unsigned char *p;
  size_t size;
  uint64_t id;
};

// The model: the live blocks, and the address ranges they cover.
class Model {
 public:
  // Checks a block just handed out and records it.
  void add(unsigned char *p, size_t size, size_t align, uint64_t id) {
    // A failed ASSERT leaves only this method, so callers must test HasFatalFailure before going
    // on.
    ASSERT_NE(p, nullptr) << "size " << size;
    ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u) << "size " << size;
    // The extent recorded covers the usable size, so blocks may not share even the slack after the
    // requested bytes.
    const size_t usable = minnow_malloc_usable_size(p);
    ASSERT_GE(usable, size);
    const uintptr_t start = reinterpret_cast<uintptr_t>(p), end = start + usable;
    // The recorded extents are disjoint, so only the two neighbours can overlap the new one. With
    // [0x1000, 0x1040) live, a block at 0x1020 fails because the previous end, 0x1040, lies above
    // its start.
    auto after = extents_.lower_bound(start);
    if (after != extents_.end()) {
      ASSERT_GE(after->first, end) << "overlaps the next live block";
    }
    if (after != extents_.begin()) {
      ASSERT_LE(std::prev(after)->second, start) << "overlaps the previous one";
    }
    extents_[start] = end;
    // Filling comes after the overlap checks, so a bad block is reported before its pattern is
    // written over a neighbour.
    fill(p, size, id);
    live_.push_back({p, size, id});
  }
  // Takes block i out of the model after checking its bytes.
  Live take(size_t i) {
    Live block = live_[i];
    EXPECT_EQ(first_wrong(block.p, block.size, block.id, block.size), block.size)
        << "block " << block.id << " of " << block.size << " bytes changed";
    // The extent goes before the caller frees or reallocates the block, because the allocator may
    // then hand out the same address again.
    extents_.erase(reinterpret_cast<uintptr_t>(block.p));
    // The last block moves into the gap, which keeps removal constant-time but changes the order;
    // indices are not stable across calls.
    live_[i] = live_.back();
    live_.pop_back();
    return block;
  }
  size_t size() const { return live_.size(); }

 private:
  // Both members describe the same blocks: live_ allows a random pick by index, extents_ maps each
  // start address to its end, exclusive.
  std::vector<Live> live_;
  std::map<uintptr_t, uintptr_t> extents_;
};

// Sizes across every small class, the medium blocks and the large ones.
size_t random_size(std::mt19937_64 &rng) {
  const unsigned kind = rng() % 100;
  if (kind < 2) return 0;
  if (kind < 62) return 1 + rng() % 1024;
  if (kind < 99) {
    // Each power of two is equally likely, and the remainder spreads sizes up to the next one:
    // bits = 10 gives 1024 to 2047, bits = 17 gives 131072 to 262143.
    const unsigned bits = 10 + static_cast<unsigned>(rng() % 8);  // 1 KiB to 256 KiB
    return (size_t{1} << bits) + rng() % (size_t{1} << bits);
  }
  // The remaining one percent runs from 256 KiB to just under 1.75 MiB.
  return (size_t{256} << 10) + rng() % (size_t{3} << 19);
}

void random_sequence(uint64_t seed, int operations) {
  std::mt19937_64 rng(seed);
  Model model;
  constexpr size_t kCap = 2000;
  constexpr size_t kAlignments[] = {32, 64, 128, 256, 4096, 65536, size_t{1} << 20};
  for (int step = 0; step < operations; step++) {
    // Each step has its own id, starting at 1, so a block's pattern is tied to the step that made
    // it.
    const uint64_t id = static_cast<uint64_t>(step) + 1;
    const unsigned op = rng() % 100;
    // Now and then most blocks go at once, as a program that shrinks does.
    if (step % 40000 == 39999) {
      while (model.size() > kCap / 10) minnow___minnow_free(model.take(rng() % model.size()).p);
      // The purge uses up the whole step. With 150000 operations it comes at steps 39999, 79999
      // and 119999 and leaves at most 200 blocks.
      continue;
    }
    // Below the cap, op 0 to 54 allocates, 55 to 79 frees and 80 to 99 reallocates, so the number
    // of blocks tends to climb. An empty model allocates whatever op is, and a full one frees.
    if (model.size() == 0 || (model.size() < kCap && op < 55)) {
      const size_t size = random_size(rng);
      if (op < 40) {
        model.add(static_cast<unsigned char *>(minnow___minnow_malloc(size)), size, 16, id);
      } else if (op < 48) {
        const size_t count = 1 + rng() % 4;
        // Rounding up keeps the product above zero and no smaller than size: size 10 with count 4
        // asks for 4 * 3 = 12 bytes, and 12 is what the model records.
        unsigned char *p = static_cast<unsigned char *>(minnow___minnow_calloc(count, size / count + 1));
        ASSERT_NE(p, nullptr);
        // This has to precede add, which overwrites the block with its pattern.
        ASSERT_TRUE(all_zero(p, count * (size / count + 1))) << "calloc of " << size;
        model.add(p, count * (size / count + 1), 16, id);
      } else {
        // The 1 MiB alignment is left out for op 48 to 53, which keeps it rare.
        const size_t align = kAlignments[rng() % (op < 54 ? 6 : 7)];
        void *p = nullptr;
        if (op % 3 == 0) {
          p = minnow_aligned_alloc(align, size);
        } else if (op % 3 == 1) {
          p = minnow_memalign(align, size);
        } else {
          ASSERT_EQ(minnow_posix_memalign(&p, align, size), 0);
        }
        model.add(static_cast<unsigned char *>(p), size, align, id);
      }
      // Stops the sequence when add has failed, since the model no longer matches the allocator.
      if (testing::Test::HasFatalFailure()) return;
    } else if (op < 80 || model.size() >= kCap) {
      minnow___minnow_free(model.take(rng() % model.size()).p);
    } else {
      // take checks the old bytes first, so damage found after the realloc can be blamed on the
      // realloc. It also drops the extent, as the block may stay where it is and be added again.
      const Live old = model.take(rng() % model.size());
      const size_t size = random_size(rng);
      unsigned char *p = static_cast<unsigned char *>(minnow___minnow_realloc(old.p, size));
      if (size == 0) {
        EXPECT_EQ(p, nullptr) << "realloc(p, 0) frees p";
        // The block is freed and already out of the model, so there is nothing to record.
        continue;
      }
      ASSERT_NE(p, nullptr);
      const size_t kept = std::min(old.size, size);
      // The old size is passed because it fixed the places that were filled; kept limits the check
      // to what must survive. From 5000 to 3000 bytes, offsets 0 to 1024 are compared.
      ASSERT_EQ(first_wrong(p, old.size, old.id, kept), kept)
          << "realloc from " << old.size << " to " << size << " lost bytes";
      // Only 16-byte alignment is expected now, even if the old block came from an aligned call.
      // The block is refilled under the new id.
      model.add(p, size, 16, id);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
  while (model.size() > 0) minnow___minnow_free(model.take(model.size() - 1).p);
}

TEST(Allocator, RandomSequencesKeepEveryBlocksBytesAlignedAndApart) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    random_sequence(seed, 150000);
    if (HasFatalFailure()) return;
  }
}

TEST(Allocator, CallocZeroesReusedMemoryOfEveryKind) {
  const size_t sizes[] = {1, 16, 100, 1000, 1024, 1025, 5000, 70000, 200000, 300000, 2 << 20};
  for (int round = 0; round < 3; round++) {
    // All 220 blocks stay live until every one is filled with 0xa5, so they are distinct dirty
    // memory; freeing them together gives the calloc pass below that memory to reuse.
    std::vector<void *> dirty;
    for (size_t size : sizes) {
      for (int i = 0; i < 20; i++) {
        void *p = minnow___minnow_malloc(size);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xa5, size);
        dirty.push_back(p);
      }
    }
    for (void *p : dirty) minnow___minnow_free(p);
    std::vector<void *> zeroed;
    for (size_t size : sizes) {
      for (int i = 0; i < 20; i++) {
        unsigned char *p = static_cast<unsigned char *>(minnow___minnow_calloc(1, size));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(all_zero(p, size)) << "calloc of " << size << ", round " << round;
        ASSERT_GE(minnow_malloc_usable_size(p), size);
        zeroed.push_back(p);
      }
    }
    for (void *p : zeroed) minnow___minnow_free(p);
  }
}

// --- calloc over every kind of reused block ---

// Blocks freed together at the end of a case. Those taken with dirty() have
// every usable byte written, so that whatever a later calloc fails to clear
// shows.
class Held {
 public:
  ~Held() {
    for (void *p : blocks_) minnow___minnow_free(p);
  }
  Held() = default;
  Held(const Held &) = delete;
  Held &operator=(const Held &) = delete;
  // malloc(n), every usable byte set; its index.
  size_t dirty(size_t n) {
    void *p = minnow___minnow_malloc(n);
    EXPECT_NE(p, nullptr) << n;
    if (p != nullptr) std::memset(p, 0xa5, minnow_malloc_usable_size(p));
    blocks_.push_back(p);
    return blocks_.size() - 1;
  }
  void keep(void *p) { blocks_.push_back(p); }
  void *operator[](size_t i) const { return blocks_[i]; }
  void release(size_t i) {
    minnow___minnow_free(blocks_[i]);
    blocks_[i] = nullptr;
  }
  void set(size_t i, void *p) { blocks_[i] = p; }

 private:
  std::vector<void *> blocks_;
};

// calloc(count, size) kept in held, and whether its count * size bytes are
// all zero.
testing::AssertionResult zeroed_calloc(Held &held, size_t count, size_t size) {
  unsigned char *p = static_cast<unsigned char *>(minnow___minnow_calloc(count, size));
  if (p == nullptr) return testing::AssertionFailure() << "calloc(" << count << ", " << size << ") failed";
  held.keep(p);
  const size_t n = count * size;
  const unsigned char *wrong = std::find_if(p, p + n, [](unsigned char c) { return c != 0; });
  if (wrong != p + n)
    return testing::AssertionFailure() << "calloc(" << count << ", " << size << "): byte " << (wrong - p)
                                       << " of " << n << " is " << static_cast<int>(*wrong);
  return testing::AssertionSuccess();
}

// Every small size, each from blocks its class had handed out and got back
// in an order that interleaves its free list with live blocks and empties
// runs (which go back to the medium blocks and come again, dirty, as new
// runs): calloc takes the list's head, the blocks behind it down to its
// tail, the slots of a run never handed out, and runs carved from memory
// written before. The sizes that fill their class are among them, so the
// whole block is checked.
TEST(Allocator, CallocZeroesSmallBlocksFromAnywhereInTheirFreeListsAndRuns) {
  for (size_t size = 1; size <= 1024; size++) {
    SCOPED_TRACE(size);
    const size_t count = 32768 / std::max<size_t>(size, 16) + 3;  // two 16 KiB runs and more
    Held held;
    for (size_t i = 0; i < count; i++) held.dirty(size);
    for (size_t i = 1; i < count; i += 2) held.release(i);
    for (size_t i = (count - 1) & ~size_t{1};; i -= 2) {
      held.release(i);
      if (i < 2) break;
    }
    for (size_t i = 0; i < count; i++) ASSERT_TRUE(zeroed_calloc(held, 1, size));
    // A block another class gave up, through realloc.
    const size_t moved = held.dirty(size);
    held.set(moved, minnow___minnow_realloc(held[moved], size * 2 + 16));
    ASSERT_TRUE(zeroed_calloc(held, 1, size));
    // Blocks that only calloc and free wrote to: freed, they hold the free
    // list's links alone.
    Held twice;
    {
      Held once;
      for (size_t i = 0; i < count; i++) ASSERT_TRUE(zeroed_calloc(once, 1, size));
    }
    for (size_t i = 0; i < count; i++) ASSERT_TRUE(zeroed_calloc(twice, 1, size));
  }
}

// Medium sizes, 1 KiB to 256 KiB (those of 16k + 8 bytes fill their blocks,
// so every byte is checked), each from blocks given back whole, split,
// merged with both neighbours, left behind by realloc shrinking, growing in
// place or moving, and from small runs given back.
TEST(Allocator, CallocZeroesMediumBlocksTakenWholeSplitMergedOrLeftByRealloc) {
  const size_t sizes[] = {1025,  1032,  1500,   2040,   2056,   4088,   4104,   8200,   16376,
                          16392, 32776, 65544,  100008, 131064, 131080, 200000, 262120, 262136};
  const size_t separator = 1536;  // a medium block between two others
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    {  // Freed between live blocks, then taken whole.
      Held held;
      std::vector<size_t> freed;
      for (int i = 0; i < 6; i++) {
        freed.push_back(held.dirty(size));
        held.dirty(separator);
      }
      for (const size_t i : freed) held.release(i);
      for (int i = 0; i < 6; i++) ASSERT_TRUE(zeroed_calloc(held, 1, size));
    }
    {  // The same blocks written to by calloc and free alone: freed, they
       // hold the allocator's links and sizes and nothing else.
      Held held;
      {
        Held once;
        for (int i = 0; i < 6; i++) {
          ASSERT_TRUE(zeroed_calloc(once, 1, size));
          held.dirty(separator);
        }
      }
      for (int i = 0; i < 6; i++) ASSERT_TRUE(zeroed_calloc(held, 1, size));
    }
    {  // Freed side by side, so that they merge, then taken in pieces.
      Held held;
      for (int i = 0; i < 6; i++) held.dirty(size);
      held.dirty(separator);
      const size_t order[] = {1, 3, 5, 0, 4, 2};
      for (const size_t i : order) held.release(i);
      for (int i = 0; i < 6; i++) ASSERT_TRUE(zeroed_calloc(held, 1, size));
    }
    {  // Three blocks merged into one, taken as one.
      Held held;
      const size_t a = held.dirty(size), b = held.dirty(size), c = held.dirty(size);
      held.dirty(separator);
      const size_t total = minnow_malloc_usable_size(held[a]) + minnow_malloc_usable_size(held[b]) +
                           minnow_malloc_usable_size(held[c]);
      held.release(a);
      held.release(c);
      held.release(b);
      ASSERT_TRUE(zeroed_calloc(held, 1, total));
    }
    {  // realloc shrinking a block frees its tail; growing one in place
       // takes its free neighbour, moving one frees its old place.
      Held held;
      const size_t shrunk = held.dirty(size * 3);
      held.dirty(separator);
      held.set(shrunk, minnow___minnow_realloc(held[shrunk], size));
      ASSERT_TRUE(zeroed_calloc(held, 1, size));
      ASSERT_TRUE(zeroed_calloc(held, 1, size));
      const size_t grown = held.dirty(size), next = held.dirty(size);
      held.dirty(separator);
      held.release(next);
      held.set(grown, minnow___minnow_realloc(held[grown], size + size / 2));
      ASSERT_TRUE(zeroed_calloc(held, 1, size / 2));
      held.release(grown);
      ASSERT_TRUE(zeroed_calloc(held, 2, size));
      const size_t moved = held.dirty(size);
      held.dirty(separator);
      held.set(moved, minnow___minnow_realloc(held[moved], size * 4));
      ASSERT_TRUE(zeroed_calloc(held, 1, size));
      const size_t gone = held.dirty(size);
      EXPECT_EQ(minnow___minnow_realloc(held[gone], 0), nullptr);
      held.set(gone, nullptr);
      ASSERT_TRUE(zeroed_calloc(held, 1, size));
    }
  }
  // Small runs given back: 1 KiB blocks over many runs, all freed.
  Held held;
  for (int i = 0; i < 200; i++) held.dirty(1000);
  for (int i = 0; i < 200; i++) held.release(static_cast<size_t>(i));
  const size_t after_runs[] = {16376, 16392, 8200, 2056, 32776};
  for (const size_t size : after_runs)
    for (int i = 0; i < 4; i++) ASSERT_TRUE(zeroed_calloc(held, 1, size));
}

// Blocks whose pages went back to the kernel: blocks of 128 to 200 KB taken
// one after another and then shrunk by realloc to 2 KB each give back tails
// of the size asked for, each between its own block's head and the next
// block, both live; they add up to far more than is in use, so the
// allocator drops their pages. calloc then takes them
// split (several in one free list, each linked to the next), takes the rests
// of the splits whole, and takes the others whole (the live block after each
// holds its size while it is free).
TEST(Allocator, CallocZeroesBlocksWhosePagesWereGivenBack) {
  for (const size_t size : {size_t{150008}, size_t{131080}, size_t{200000}}) {
    SCOPED_TRACE(size);
    Held held;
    for (int i = 0; i < 64; i++) held.dirty(size + 2016);
    for (size_t i = 0; i < 64; i++) {
      held.set(i, minnow___minnow_realloc(held[i], 2008));
      ASSERT_NE(held[i], nullptr);
    }
    held.release(held.dirty(4000));  // a free, where the allocator weighs its free memory
    for (int i = 0; i < 16; i++) ASSERT_TRUE(zeroed_calloc(held, 1, size - 50000));
    for (int i = 0; i < 16; i++) ASSERT_TRUE(zeroed_calloc(held, 1, 49992));
    for (int i = 0; i < 48; i++) ASSERT_TRUE(zeroed_calloc(held, 1, size));
  }
}

// The blocks an aligned allocation leaves in front of itself, clean or
// dirty, and what is freed around aligned blocks.
TEST(Allocator, CallocZeroesTheBlocksAlignedAllocationsLeaveInFront) {
  for (const size_t align : {size_t{64}, size_t{4096}, size_t{65536}})
    for (const size_t size : {size_t{40}, size_t{2000}, size_t{30000}}) {
      SCOPED_TRACE(testing::Message() << align << " " << size);
      Held held;
      for (int round = 0; round < 2; round++) {
        for (int i = 0; i < 8; i++) {
          held.dirty(3000);
          void *p = minnow_memalign(align, size);
          ASSERT_NE(p, nullptr);
          std::memset(p, 0xa5, minnow_malloc_usable_size(p));
          held.keep(p);
        }
        for (size_t n = 24; n <= 2 * align + 2 * size; n += n / 4 + 16)
          ASSERT_TRUE(zeroed_calloc(held, 1, n));
      }
    }
}

// Large blocks: a mapping freed and one in its place, one grown or shrunk
// in place or moved, one moved down to a medium block.
TEST(Allocator, CallocZeroesLargeBlocksAfterMappingsAreFreedGrownOrShrunk) {
  const size_t sizes[] = {size_t{256} << 10, (size_t{256} << 10) + 8, 300000, size_t{1} << 20,
                          (size_t{4} << 20) + 8};
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    Held held;
    held.release(held.dirty(size));
    ASSERT_TRUE(zeroed_calloc(held, 1, size));
    const size_t grown = held.dirty(size);
    held.set(grown, minnow___minnow_realloc(held[grown], size * 3));
    held.release(grown);
    ASSERT_TRUE(zeroed_calloc(held, 3, size));
    const size_t shrunk = held.dirty(size * 2);
    held.set(shrunk, minnow___minnow_realloc(held[shrunk], size));
    ASSERT_TRUE(zeroed_calloc(held, 1, size * 2));
    const size_t medium = held.dirty(size);
    held.set(medium, minnow___minnow_realloc(held[medium], 100000));
    ASSERT_TRUE(zeroed_calloc(held, 1, size));
    ASSERT_TRUE(zeroed_calloc(held, 1, 100000));
  }
}

TEST(Allocator, CallocLeavesPagesFreshFromTheKernelUntouched) {
  // Large blocks are fresh mappings: none of their pages may be touched.
  void *large = minnow___minnow_calloc(64, 1 << 16);
  ASSERT_NE(large, nullptr);
  // The pages are counted before any byte is read, because reading would itself bring them in. The
  // block is 64 * 65536 bytes, or 4 MiB.
  EXPECT_LE(resident_pages(large, 4 << 20), 1u);
  minnow___minnow_free(large);
  // Medium blocks: enough of them to need new chunks, whose memory is fresh;
  // a block there has at most its first and last pages resident.
  std::vector<void *> blocks;
  size_t fresh = 0;
  for (int i = 0; i < 160; i++) {
    void *p = minnow___minnow_calloc(1, 200000);
    ASSERT_NE(p, nullptr);
    if (resident_pages(p, 200000) <= 2) fresh++;
    blocks.push_back(p);
  }
  // Only half of the blocks must be fresh, since some may reuse memory that earlier tests freed
  // and calloc has to clear.
  EXPECT_GE(fresh, 80u);
  for (void *p : blocks) minnow___minnow_free(p);
}

TEST(Allocator, OverflowingAndImpossibleRequestsFailWithEnomem) {
  struct Case {
    size_t count, size;
  };
  // The second and third products wrap to 1 and 0 in 64 bits, so an unchecked multiplication would
  // ask for a tiny block and succeed. The last two do not wrap but exceed PTRDIFF_MAX.
  const Case callocs[] = {{SIZE_MAX / 2, 3}, {SIZE_MAX, SIZE_MAX}, {size_t{1} << 32, size_t{1} << 32},
                          {1, SIZE_MAX}, {1, size_t{PTRDIFF_MAX} + 1}};
  for (const Case &c : callocs) {
    mine_errno() = 0;
    EXPECT_EQ(minnow___minnow_calloc(c.count, c.size), nullptr) << c.count << " * " << c.size;
    EXPECT_EQ(mine_errno(), ENOMEM);
  }
  // The last size, 2^50, is below PTRDIFF_MAX, so a check against that limit alone would let it
  // through.
  for (size_t size : {SIZE_MAX, SIZE_MAX - 4096, size_t{PTRDIFF_MAX} + 1, size_t{1} << 50}) {
    mine_errno() = 0;
    EXPECT_EQ(minnow___minnow_malloc(size), nullptr) << size;
    EXPECT_EQ(mine_errno(), ENOMEM);
  }
  // A failed realloc leaves the block as it was.
  for (size_t size : {size_t{100}, size_t{10000}, size_t{1} << 20}) {
    unsigned char *p = static_cast<unsigned char *>(minnow___minnow_malloc(size));
    ASSERT_NE(p, nullptr);
    fill(p, size, 7);
    mine_errno() = 0;
    EXPECT_EQ(minnow___minnow_realloc(p, SIZE_MAX - 100), nullptr);
    EXPECT_EQ(mine_errno(), ENOMEM);
    EXPECT_EQ(minnow___minnow_realloc(p, size_t{1} << 50), nullptr);
    EXPECT_EQ(first_wrong(p, size, 7, size), size);
    minnow___minnow_free(p);
  }
}

TEST(Allocator, ZeroSizesAndNullAreGlibcs) {
  void *a = minnow___minnow_malloc(0), *b = minnow___minnow_malloc(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b) << "malloc(0) gives a unique block";
  EXPECT_GE(minnow_malloc_usable_size(a), 1u);
  minnow___minnow_free(nullptr);
  EXPECT_EQ(minnow_malloc_usable_size(nullptr), 0u);
  void *c = minnow___minnow_realloc(nullptr, 40);
  ASSERT_NE(c, nullptr);
  EXPECT_GE(minnow_malloc_usable_size(c), 40u);
  // c is gone after this call, which is why only a, b and d are freed below.
  EXPECT_EQ(minnow___minnow_realloc(c, 0), nullptr) << "realloc(p, 0) frees p";
  void *d = minnow___minnow_calloc(0, 10);
  ASSERT_NE(d, nullptr);
  minnow___minnow_free(a);
  minnow___minnow_free(b);
  minnow___minnow_free(d);
}

// Small blocks of one class are packed into shared runs: a run with free
// slots keeps serving its class, so many blocks of one size take few pages
// (at most twice their bytes, plus the partly used runs earlier tests left).
TEST(Allocator, SmallBlocksOfAClassArePackedIntoFewPages) {
  constexpr size_t kBlocks = 256;
  for (const size_t size : {16, 64, 100, 1024}) {
    std::vector<void *> blocks;
    std::set<uintptr_t> pages;
    for (size_t i = 0; i < kBlocks; i++) {
      void *p = minnow___minnow_malloc(size);
      ASSERT_NE(p, nullptr);
      blocks.push_back(p);
      pages.insert(reinterpret_cast<uintptr_t>(p) / kPage);
      // No size here exceeds a page, so the pages of the first and last byte are all that a block
      // touches.
      pages.insert((reinterpret_cast<uintptr_t>(p) + size - 1) / kPage);
    }
    // For 16-byte blocks the bound is 2 * (1 + 1) + 32 = 36 pages, and for 1024-byte blocks 2 *
    // (64 + 1) + 32 = 162. One page per block would take 256 and fail at every size.
    EXPECT_LE(pages.size(), 2 * (kBlocks * size / kPage + 1) + 32) << size << "-byte blocks";
    for (void *p : blocks) minnow___minnow_free(p);
  }
}

// A block freed is the next one handed out for its size: small blocks from
// their run's lowest free slot, medium ones from the free block they were
// split from, merged back. A hundred rounds of malloc and free use one block.
TEST(Allocator, AFreedBlockIsTheNextOneHandedOutForItsSize) {
  for (const size_t size : {1, 16, 100, 1000, 1024, 1025, 5000, 100000, 262143}) {
    std::set<void *> seen;
    for (int round = 0; round < 100; round++) {
      unsigned char *p = static_cast<unsigned char *>(minnow___minnow_malloc(size));
      ASSERT_NE(p, nullptr);
      fill(p, size, static_cast<uint64_t>(round));
      seen.insert(p);
      minnow___minnow_free(p);
    }
    EXPECT_EQ(seen.size(), 1u) << size << "-byte blocks";
  }
}

TEST(Allocator, ReallocStaysInPlaceWithinAClassAndWhenAMediumBlockShrinks) {
  void *small = minnow___minnow_malloc(100);
  EXPECT_EQ(minnow___minnow_realloc(small, 112), small) << "the 112-byte class";
  EXPECT_EQ(minnow___minnow_realloc(small, 97), small);
  void *moved = minnow___minnow_realloc(small, 113);
  EXPECT_NE(moved, small);
  unsigned char *medium = static_cast<unsigned char *>(minnow___minnow_malloc(100000));
  fill(medium, 100000, 3);
  EXPECT_EQ(minnow___minnow_realloc(medium, 50000), medium);
  // The filled size stays 100000 so the same places are visited; the limit of 50000 ends the check
  // after offset 33786.
  EXPECT_EQ(first_wrong(medium, 100000, 3, 50000), 50000u);
  EXPECT_LT(minnow_malloc_usable_size(medium), 60000u);
  minnow___minnow_free(moved);
  minnow___minnow_free(medium);
}

TEST(Allocator, LargeBlocksAreUnmappedOnFreeAndMovedWithoutCopyingWhenTheirNeighbourIsTaken) {
  unsigned char *p = static_cast<unsigned char *>(minnow___minnow_malloc(600000));
  ASSERT_NE(p, nullptr);
  const size_t usable = minnow_malloc_usable_size(p);
  ASSERT_GE(usable, 600000u);
  // The page mapped below needs this too: a fixed mmap address must be page-aligned.
  EXPECT_EQ((reinterpret_cast<uintptr_t>(p) + usable) % kPage, 0u) << "the block ends its mapping";
  fill(p, usable, 11);
  // A page taken right after the mapping: growing in place is impossible.
  void *end = p + usable;
  // MAP_FIXED_NOREPLACE never replaces an existing mapping. A kernel that does not know the flag
  // treats the address as a hint and may map elsewhere, hence the branch that only unmaps the
  // guard.
  void *guard = mmap(end, kPage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (guard == end) {
    unsigned char *grown = static_cast<unsigned char *>(minnow___minnow_realloc(p, 3 << 20));
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, p);
    EXPECT_EQ(first_wrong(grown, usable, 11, usable), usable);
    // The check above reads only below usable, so it brings none of these pages in.
    EXPECT_EQ(resident_pages(grown + usable + kPage, (3 << 20) - usable - kPage), 0u)
        << "the new pages are fresh";
    p = grown;
    munmap(guard, kPage);
  } else if (guard != MAP_FAILED) {
    munmap(guard, kPage);
  }
  unsigned char *page = reinterpret_cast<unsigned char *>(reinterpret_cast<uintptr_t>(p) & ~(kPage - 1));
  unsigned char in;
  // Shows that mincore succeeds while the block is live, so its failure after the free means
  // something.
  ASSERT_EQ(mincore(page, kPage, &in), 0);
  minnow___minnow_free(p);
  errno = 0;
  EXPECT_EQ(mincore(page, kPage, &in), -1) << "the mapping is gone";
  EXPECT_EQ(errno, ENOMEM);
}

TEST(Allocator, BlocksEndingAtAGuardPageAreCopiedNoFurtherThanTheirBytes) {
  // realloc copies the smaller of the two sizes: a block whose last byte
  // lies against an unmapped page is moved into a bigger one without a fault.
  for (size_t size : {size_t{300000}, size_t{1} << 20}) {
    unsigned char *p = static_cast<unsigned char *>(minnow___minnow_malloc(size));
    ASSERT_NE(p, nullptr);
    const size_t usable = minnow_malloc_usable_size(p);
    fill(p, usable, 5);
    void *end = p + usable;
    void *guard = mmap(end, kPage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    // Asserted here, where the test above merely skips its growth step: without the guard page an
    // overlong copy would go unnoticed.
    ASSERT_EQ(guard, end) << "the page after a large block is free";
    unsigned char *q = static_cast<unsigned char *>(minnow___minnow_realloc(p, 100000));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(first_wrong(q, usable, 5, 100000), 100000u);
    minnow___minnow_free(q);
    munmap(guard, kPage);
  }
}

// A large block that realloc shrank in place, grew in place or moved (a
// page taken after it) keeps its bytes, has at least the size asked for,
// and every byte malloc_usable_size reports is its own to write.
TEST(Allocator, LargeBlocksResizedByReallocOwnEveryUsableByte) {
  const struct {
    size_t from, to;
    bool guarded;
  } cases[] = {{size_t{3} << 20, size_t{1} << 20, false}, {size_t{1} << 20, 300000, false},
               {600000, size_t{3} << 20, false},         {600000, size_t{3} << 20, true},
               {300000, size_t{5} << 20, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << (c.guarded ? ", guarded" : ""));
    unsigned char *p = static_cast<unsigned char *>(minnow___minnow_malloc(c.from));
    ASSERT_NE(p, nullptr);
    fill(p, c.from, 21);
    void *guard = nullptr;
    if (c.guarded) {
      void *end = p + minnow_malloc_usable_size(p);
      guard = mmap(end, kPage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
      ASSERT_EQ(guard, end) << "the page after a large block is free";
    }
    unsigned char *q = static_cast<unsigned char *>(minnow___minnow_realloc(p, c.to));
    ASSERT_NE(q, nullptr);
    const size_t kept = std::min(c.from, c.to);
    EXPECT_EQ(first_wrong(q, c.from, 21, kept), kept);
    const size_t usable = minnow_malloc_usable_size(q);
    ASSERT_GE(usable, c.to);
    std::memset(q, 0x5a, usable);  // a page past the block's mapping faults here
    minnow___minnow_free(q);
    if (guard != nullptr) munmap(guard, kPage);
  }
}

TEST(Allocator, AlignedAllocAndMemalignGiveGlibcsAnswers) {
  const size_t alignments[] = {0, 1, 3, 8, 16, 17, 24, 32, 48, 64, 100, 4096, 8192, 65536,
                               size_t{1} << 20, size_t{1} << 22, size_t{1} << 23, SIZE_MAX / 2 + 1,
                               SIZE_MAX / 2 + 2, SIZE_MAX};
  const size_t sizes[] = {0, 1, 100, 5000, 300000, SIZE_MAX - 100, size_t{PTRDIFF_MAX}};
  for (int form = 0; form < 2; form++) {
    for (size_t alignment : alignments) {
      for (size_t size : sizes) {
        SCOPED_TRACE(testing::Message() << (form == 0 ? "aligned_alloc(" : "memalign(") << alignment
                                        << ", " << size << ")");
        errno = 0;
        void *theirs = form == 0 ? host_aligned_alloc(alignment, size) : host_memalign(alignment, size);
        // Saved at once, before later library calls can change errno.
        const int their_errno = errno;
        mine_errno() = 0;
        void *mine = form == 0 ? minnow_aligned_alloc(alignment, size) : minnow_memalign(alignment, size);
        EXPECT_EQ(mine == nullptr, theirs == nullptr);
        EXPECT_EQ(mine_errno(), their_errno);
        // The alignment glibc gives: 16 up to 16, else a power of two of 32
        // or more.
        size_t expected = 16;
        // Rounds up to a power of two: 17 gives 32, 48 gives 64, 100 gives 128. The upper limit is
        // needed because above 2^63 the shift would reach 0 and the loop would never end.
        if (alignment > 16 && alignment <= SIZE_MAX / 2 + 1)
          while (expected < alignment || expected < 32) expected <<= 1;
        if (theirs != nullptr) {
          EXPECT_EQ(reinterpret_cast<uintptr_t>(theirs) % expected, 0u);
        }
        if (mine != nullptr) {
          EXPECT_EQ(reinterpret_cast<uintptr_t>(mine) % expected, 0u);
          EXPECT_GE(minnow_malloc_usable_size(mine), size);
          // Writes the last byte to show that the block really reaches that far; with size 0 the
          // index would wrap.
          if (size > 0) static_cast<unsigned char *>(mine)[size - 1] = 1;
        }
        // Each block returns to the allocator that made it; both frees accept null.
        free(theirs);
        minnow___minnow_free(mine);
      }
    }
  }
}

TEST(Allocator, PosixMemalignGivesGlibcsResultsAndLeavesErrnoAloneOnEinval) {
  const size_t alignments[] = {0, 1, 2, 4, 8, 16, 24, 32, 48, 64, 96, 128, 4096,
                               size_t{1} << 20, SIZE_MAX / 2 + 1, SIZE_MAX};
  const size_t sizes[] = {0, 100, 300000, SIZE_MAX - 100};
  for (size_t alignment : alignments) {
    for (size_t size : sizes) {
      SCOPED_TRACE(testing::Message() << "posix_memalign(" << alignment << ", " << size << ")");
      // A marker that is never dereferenced: if it is still there after a failure, the call did
      // not store a result.
      void *const untouched = reinterpret_cast<void *>(uintptr_t{0x1234});
      void *theirs = untouched, *mine = untouched;
      // A nonzero start value shows both an errno that was set and one that was wrongly cleared.
      errno = 77;
      const int their_result = host_posix_memalign(&theirs, alignment, size);
      const int their_errno = errno;
      mine_errno() = 77;
      const int my_result = minnow_posix_memalign(&mine, alignment, size);
      EXPECT_EQ(my_result, their_result);
      EXPECT_EQ(mine_errno(), their_errno);
      if (my_result != 0) {
        EXPECT_EQ(mine, untouched);
      } else {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(mine) % alignment, 0u);
        minnow___minnow_free(mine);
      }
      // After a failure theirs may still hold the marker, which must not reach free.
      if (their_result == 0) free(theirs);
    }
  }
}

TEST(AllocatorDeathTest, FreeingASmallOrMediumBlockTwiceAbortsLoudly) {
  // The threadsafe style runs the test binary afresh for each death statement, so the child does
  // not inherit the heap that earlier tests left. The abort happens there, not in this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        void *p = minnow___minnow_malloc(40);
        minnow___minnow_free(p);
        minnow___minnow_free(p);
      },
      "double free of a small block");
  EXPECT_DEATH(
      {
        char *p = static_cast<char *>(minnow___minnow_malloc(64));
        minnow___minnow_free(p + 16);
      },
      "invalid pointer");
  EXPECT_DEATH(
      {
        void *p = minnow___minnow_malloc(20000);
        minnow___minnow_free(p);
        minnow___minnow_free(p);
      },
      "double free of a medium block");
}

}  // namespace
