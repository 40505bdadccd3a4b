// SPDX-License-Identifier: MIT
// Small blocks: 20 size classes up to 1 KiB, each served from 16 KiB runs
// (medium blocks on page boundaries, whose pages the chunk's map marks).
// A run hands out its free list first, then the slots it never used (which
// are zero when the run's memory was); a bit per slot says which blocks are
// out, so freeing a block twice, or a pointer that is no slot, aborts. The
// runs with a free slot form the class's list; a run that empties goes back
// to the medium blocks unless it is the class's last run with room.
#include "heap.h"

namespace minnow::heap {
namespace {

constexpr size_t kRunBytes = 16384;
constexpr size_t kRunPages = kRunBytes / kPage;
constexpr unsigned kClasses = 20;
constexpr size_t kSizes[kClasses] = {16,  32,  48,  64,  80,  96,  112, 128, 160, 192,
                                     224, 256, 320, 384, 448, 512, 640, 768, 896, 1024};

struct Run {
  void *free;            // freed slots, linked through their first word
  char *bump;            // the first slot never handed out
  char *end;             // the end of the last slot
  Run *next, *prev;      // the class's runs with room
  uint32_t used;         // slots handed out
  uint32_t inverse;      // 2^32 / size, rounded up: a slot's index by multiplication
  uint32_t size;
  uint16_t klass;
  bool listed;           // in the class's list
  bool fresh;            // the slots past bump are zero
  uint64_t out[16];      // a bit per slot handed out
};
constexpr size_t kRunHeader = (sizeof(Run) + 15) & ~size_t{15};
static_assert((kRunBytes - kRunHeader) / 16 <= 64 * 16, "the slot bits fit");

Run *runs_with_room[kClasses];

// The class index by size in 16-byte steps, built at compile time.
struct ClassTable {
  uint8_t by_step[kSmallMax / 16 + 1];
  constexpr ClassTable() : by_step() {
    unsigned c = 0;
    for (size_t step = 0; step <= kSmallMax / 16; step++) {
      while (kSizes[c] < step * 16) c++;
      by_step[step] = static_cast<uint8_t>(c);
    }
  }
};
constexpr ClassTable kTable;

Run *run_of(Chunk *chunk, const void *p) {
  const size_t page = (reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(chunk)) / kPage;
  return reinterpret_cast<Run *>(reinterpret_cast<char *>(chunk) +
                                 (page - (chunk->run_back[page] - 1u)) * kPage);
}

void link_front(Run *run) {
  Run *&head = runs_with_room[run->klass];
  run->prev = nullptr;
  run->next = head;
  if (head != nullptr) head->prev = run;
  head = run;
  run->listed = true;
}

void unlink(Run *run) {
  if (run->prev != nullptr) {
    run->prev->next = run->next;
  } else {
    runs_with_room[run->klass] = run->next;
  }
  if (run->next != nullptr) run->next->prev = run->prev;
  run->listed = false;
}

Run *new_run(unsigned c) {
  // A run from memory the kernel just gave: its slots are zero.
  bool clean = false;
  void *memory = take_medium(kRunBytes, kPage, false, &clean);
  if (memory == nullptr) return nullptr;
  Chunk *chunk = reinterpret_cast<Chunk *>(chunk_base(memory));
  const size_t first = (reinterpret_cast<uintptr_t>(memory) - reinterpret_cast<uintptr_t>(chunk)) / kPage;
  for (size_t i = 0; i < kRunPages; i++) chunk->run_back[first + i] = static_cast<uint8_t>(i + 1);
  Run *run = static_cast<Run *>(memory);
  const uint32_t size = static_cast<uint32_t>(kSizes[c]);
  run->fresh = clean;
  run->free = nullptr;
  run->bump = static_cast<char *>(memory) + kRunHeader;
  run->end = run->bump + (kRunBytes - kRunHeader) / size * size;
  run->used = 0;
  run->size = size;
  run->inverse = static_cast<uint32_t>((uint64_t{1} << 32) / size + 1);
  run->klass = static_cast<uint16_t>(c);
  for (uint64_t &bits : run->out) bits = 0;
  link_front(run);
  return run;
}

void release_run(Chunk *chunk, Run *run) {
  unlink(run);
  const size_t first = (reinterpret_cast<uintptr_t>(run) - reinterpret_cast<uintptr_t>(chunk)) / kPage;
  for (size_t i = 0; i < kRunPages; i++) chunk->run_back[first + i] = 0;
  free_medium(run);
}

// The slot index of p in run, checked: p must be a slot's start.
uint32_t slot_of(Run *run, const void *p) {
  const uint64_t offset = static_cast<uint64_t>(static_cast<const char *>(p) -
                                                (reinterpret_cast<char *>(run) + kRunHeader));
  const uint32_t slot = static_cast<uint32_t>((offset * run->inverse) >> 32);
  if (offset != static_cast<uint64_t>(slot) * run->size || offset >= kRunBytes)
    corrupt("free(): invalid pointer inside a small-block run");
  return slot;
}

}  // namespace

unsigned small_class(size_t n) { return kTable.by_step[(n + 15) / 16]; }

size_t class_size(unsigned c) { return kSizes[c]; }

Taken take_small(unsigned c) {
  Run *run = runs_with_room[c];
  if (run == nullptr) {
    run = new_run(c);
    if (run == nullptr) return {nullptr, false};
  }
  char *block = static_cast<char *>(run->free);
  bool zero = false;
  if (block != nullptr) {
    run->free = *reinterpret_cast<void **>(block);
  } else {
    block = run->bump;
    run->bump += run->size;
    zero = run->fresh;
  }
  run->used++;
  const uint32_t slot = slot_of(run, block);
  run->out[slot / 64] |= uint64_t{1} << (slot % 64);
  if (run->free == nullptr && run->bump == run->end) unlink(run);
  return {block, zero};
}

void free_small(Chunk *chunk, void *p) {
  Run *run = run_of(chunk, p);
  const uint32_t slot = slot_of(run, p);
  uint64_t &bits = run->out[slot / 64];
  const uint64_t bit = uint64_t{1} << (slot % 64);
  if (!(bits & bit)) corrupt("free(): double free of a small block");
  bits &= ~bit;
  *static_cast<void **>(p) = run->free;
  run->free = p;
  run->used--;
  if (!run->listed) {
    link_front(run);
  } else if (run->used == 0 && (runs_with_room[run->klass] != run || run->next != nullptr)) {
    release_run(chunk, run);
  }
}

size_t small_usable(const Chunk *chunk, const void *p) {
  return run_of(const_cast<Chunk *>(chunk), p)->size;
}

}  // namespace minnow::heap
