// SPDX-License-Identifier: MIT
// Small blocks: 20 size classes up to 1 KiB, each served from 16 KiB runs
// (medium blocks on page boundaries, whose pages the chunk's map marks).
// All that a run knows lies in its header, before its slots: a bit per
// slot handed out, a bump index over the slots never used, and how many
// slots below it are free. A run hands out its lowest free slot first, found
// from a hint word with one bit scan, then the slots it never used; no slot
// holds a link, so writing past a block changes no bookkeeping, and a
// pointer that is no slot, or one not handed out, ends the process. The
// header begins with a tag (heap.h), which an overflow of the medium block
// before the run spoils first. The runs with a free slot form the class's
// list; a run that empties goes back to the medium blocks unless it is the
// class's last run with room.
#include "heap.h"

namespace minnow::heap {
namespace {

constexpr size_t kRunBytes = 16384;
constexpr size_t kRunPages = kRunBytes / kPage;
constexpr unsigned kClasses = 20;
constexpr size_t kSizes[kClasses] = {16,  32,  48,  64,  80,  96,  112, 128, 160, 192,
                                     224, 256, 320, 384, 448, 512, 640, 768, 896, 1024};

struct Run {
  uint64_t tag;       // tag_for(run, kRunKind)
  Run *next, *prev;   // the class's runs with room
  uint32_t bump;      // the slots handed out at least once: those below it
  uint32_t count;     // slots in the run
  uint32_t freed;     // slots below bump not handed out now
  uint32_t inverse;   // 2^32 / size, rounded up: a slot's index by multiplication
  uint32_t size;
  uint16_t klass;
  uint8_t hint;       // no word of out below it has a free slot
  bool listed;        // in the class's list
  uint64_t out[16];   // a bit per slot handed out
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

inline char *slots(Run *run) { return reinterpret_cast<char *>(run) + kRunHeader; }

// The run covering p's page, or null when its tag is not what new_run
// wrote.
Run *run_of(Chunk *chunk, const void *p) {
  const size_t page = (reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(chunk)) / kPage;
  Run *run = reinterpret_cast<Run *>(reinterpret_cast<char *>(chunk) +
                                     (page - (chunk->run_back[page] - 1u)) * kPage);
  return run->tag == tag_for(run, kRunKind) ? run : nullptr;
}

constexpr long kNoSlot = -1, kNotOut = -2;

// The index of the slot p in run when it is handed out, else kNoSlot (p is
// no slot's start, or past those ever used) or kNotOut.
long slot_of(const Run *run, const void *p) {
  const uint64_t offset = static_cast<uint64_t>(static_cast<const char *>(p) -
                                                (reinterpret_cast<const char *>(run) + kRunHeader));
  const uint32_t slot = static_cast<uint32_t>((offset * run->inverse) >> 32);
  if (offset != static_cast<uint64_t>(slot) * run->size || slot >= run->bump) return kNoSlot;
  return (run->out[slot / 64] >> (slot % 64)) & 1 ? slot : kNotOut;
}

// The run and slot of the live block p; any other pointer ends the process.
Run *live_run(Chunk *chunk, const void *p, const char *call, uint32_t &slot) {
  Run *run = run_of(chunk, p);
  if (run == nullptr) corrupt(call, "corrupted small-block run under", p);
  const long found = slot_of(run, p);
  if (found == kNoSlot) corrupt(call, "invalid pointer", p);
  if (found == kNotOut) corrupt(call, "double free of a small block", p);
  slot = static_cast<uint32_t>(found);
  return run;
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
  void *memory = take_medium(kRunBytes, kPage, false);
  if (memory == nullptr) return nullptr;
  Chunk *chunk = reinterpret_cast<Chunk *>(chunk_base(memory));
  const size_t first = (reinterpret_cast<uintptr_t>(memory) - reinterpret_cast<uintptr_t>(chunk)) / kPage;
  for (size_t i = 0; i < kRunPages; i++) chunk->run_back[first + i] = static_cast<uint8_t>(i + 1);
  Run *run = static_cast<Run *>(memory);
  const uint32_t size = static_cast<uint32_t>(kSizes[c]);
  run->tag = tag_for(run, kRunKind);
  run->bump = 0;
  run->count = static_cast<uint32_t>((kRunBytes - kRunHeader) / size);
  run->freed = 0;
  run->size = size;
  run->inverse = static_cast<uint32_t>((uint64_t{1} << 32) / size + 1);
  run->klass = static_cast<uint16_t>(c);
  run->hint = 0;
  for (uint64_t &bits : run->out) bits = 0;
  link_front(run);
  return run;
}

void release_run(Chunk *chunk, Run *run, const char *call) {
  unlink(run);
  const size_t first = (reinterpret_cast<uintptr_t>(run) - reinterpret_cast<uintptr_t>(chunk)) / kPage;
  for (size_t i = 0; i < kRunPages; i++) chunk->run_back[first + i] = 0;
  run->tag = 0;
  free_medium(run, call);
}

}  // namespace

unsigned small_class(size_t n) { return kTable.by_step[(n + 15) / 16]; }

size_t class_size(unsigned c) { return kSizes[c]; }

void *take_small(unsigned c) {
  Run *run = runs_with_room[c];
  if (run == nullptr) {
    run = new_run(c);
    if (run == nullptr) return nullptr;
  } else if (run->tag != tag_for(run, kRunKind)) {
    corrupt("malloc()", "corrupted small-block run at", run);
  }
  uint32_t slot;
  if (run->freed != 0) {
    unsigned w = run->hint;
    while (run->out[w] == ~uint64_t{0}) w++;
    run->hint = static_cast<uint8_t>(w);
    slot = w * 64 + static_cast<uint32_t>(__builtin_ctzll(~run->out[w]));
    run->freed--;
  } else {
    slot = run->bump++;
  }
  run->out[slot / 64] |= uint64_t{1} << (slot % 64);
  if (run->freed == 0 && run->bump == run->count) unlink(run);
  return slots(run) + static_cast<size_t>(slot) * run->size;
}

size_t small_usable(Chunk *chunk, const void *p, const char *call) {
  if (call != nullptr) {
    uint32_t slot;
    return live_run(chunk, p, call, slot)->size;
  }
  const Run *run = run_of(chunk, p);
  return run != nullptr && slot_of(run, p) >= 0 ? run->size : 0;
}

void free_small(Chunk *chunk, void *p, const char *call) {
  uint32_t slot;
  Run *run = live_run(chunk, p, call, slot);
  run->out[slot / 64] &= ~(uint64_t{1} << (slot % 64));
  run->freed++;
  if (slot / 64 < run->hint) run->hint = static_cast<uint8_t>(slot / 64);
  if (!run->listed) {
    link_front(run);
  } else if (run->bump == run->freed &&
             (runs_with_room[run->klass] != run || run->next != nullptr)) {
    release_run(chunk, run, call);
  }
}

}  // namespace minnow::heap
