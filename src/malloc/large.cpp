// SPDX-License-Identifier: MIT
// Large blocks: a mapping each, whose first page holds the header, on a
// 4 MiB boundary (so the block's pointer, at most 4 MiB above it, finds it).
// free unmaps the whole mapping; realloc shrinks it in place, grows it in
// place when the addresses after it are free, and otherwise moves its pages
// with mremap into a new aligned place, without copying. The header begins
// with its tag (heap.h), and a pointer given back must be the block's own,
// at the header's offset.
#include "heap.h"

#include "../internal/syscall.h"

namespace minnow::heap {
namespace {

constexpr long kMayMove = 1, kFixed = 2;

size_t page_round(size_t n) { return (n + kPage - 1) & ~(kPage - 1); }

}  // namespace

void *take_large(size_t n, size_t align) {
  // The block's distance from the header: 64, or the alignment, at most
  // 4 MiB (a larger alignment is met by where the mapping is placed).
  const size_t offset = align <= 64 ? 64 : align < kChunk ? align : kChunk;
  const size_t mapped = page_round(offset + n);
  const size_t boundary = align > kChunk ? align : kChunk;
  void *memory = map_aligned(mapped, boundary, offset == kChunk ? kChunk : 0);
  if (memory == nullptr) return nullptr;
  if (!set_owned(reinterpret_cast<uintptr_t>(memory), Kind::large, true)) {
    unmap(memory, mapped);
    return nullptr;
  }
  LargeHeader *header = static_cast<LargeHeader *>(memory);
  header->tag = tag_for(header, kLargeKind);
  header->mapped = mapped;
  header->offset = offset;
  return static_cast<char *>(memory) + offset;
}

size_t large_usable(const LargeHeader *header, const void *p, const char *call) {
  if (p != reinterpret_cast<const char *>(header) + header->offset) {
    if (call == nullptr) return 0;
    corrupt(call, "invalid pointer", p);
  }
  return header->mapped - header->offset;
}

void free_large(LargeHeader *header) {
  set_owned(reinterpret_cast<uintptr_t>(header), Kind::large, false);
  unmap(header, header->mapped);
}

void *resize_large(LargeHeader *header, size_t n) {
  const size_t offset = header->offset, old = header->mapped;
  const size_t mapped = page_round(offset + n);
  char *base = reinterpret_cast<char *>(header);
  if (mapped <= old) {
    unmap(base + mapped, old - mapped);
    header->mapped = mapped;
    return base + offset;
  }
  if (syscall4(nr::mremap, word(header), static_cast<long>(old), static_cast<long>(mapped), 0) ==
      word(header)) {
    header->mapped = mapped;
    return base + offset;
  }
  // Room at a new boundary, which the moved pages then replace.
  char *room = static_cast<char *>(map_aligned(mapped, kChunk, offset == kChunk ? kChunk : 0));
  if (room == nullptr) return nullptr;
  if (!set_owned(reinterpret_cast<uintptr_t>(room), Kind::large, true)) {
    unmap(room, mapped);
    return nullptr;
  }
  const long moved = syscall5(nr::mremap, word(header), static_cast<long>(old),
                              static_cast<long>(mapped), kMayMove | kFixed, word(room));
  if (moved != word(room)) {
    set_owned(reinterpret_cast<uintptr_t>(room), Kind::large, false);
    unmap(room, mapped);
    return nullptr;
  }
  set_owned(reinterpret_cast<uintptr_t>(base), Kind::large, false);
  header = reinterpret_cast<LargeHeader *>(room);
  header->tag = tag_for(header, kLargeKind);
  header->mapped = mapped;
  return room + offset;
}

}  // namespace minnow::heap
