// SPDX-License-Identifier: MIT
#include "guard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Maps one private region as guard page, writable body, guard page, and copies bytes flush against
// either end of the body. The constructor sets up the layout that place() relies on, and the
// destructor unmaps the whole region.
size_t page_size() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

[[noreturn]] void fail(const char *what) {
  std::perror(what);
  std::abort();
}

}  // namespace

GuardedArea::GuardedArea(size_t capacity) {
  const size_t page = page_size();
  // Rounds up to whole pages and adds one, so even capacity 0 has a body. With 4096-byte pages,
  // 5000 becomes 8192 + 4096 = 12288.
  capacity_ = (capacity + page - 1) / page * page + page;
  map_size_ = capacity_ + 2 * page;  // guard, body, guard
  void *m = mmap(nullptr, map_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) fail("guard pages: mmap");
  map_ = static_cast<char *>(m);
  low_ = map_ + page;
  if (mprotect(map_, page, PROT_NONE) != 0 || mprotect(low_ + capacity_, page, PROT_NONE) != 0)
    fail("guard pages: mprotect");
}

GuardedArea::GuardedArea(GuardedArea &&other) noexcept
    : map_(other.map_), map_size_(other.map_size_), low_(other.low_), capacity_(other.capacity_) {
  // Leaves a single owner, so the region is unmapped once.
  other.map_ = nullptr;
}

GuardedArea::~GuardedArea() {
  if (map_ != nullptr) munmap(map_, map_size_);
}

char *GuardedArea::place(const std::string &bytes, Edge edge) {
  if (bytes.size() > capacity_) {
    std::fprintf(stderr, "guard pages: %zu bytes do not fit in %zu\n", bytes.size(), capacity_);
    std::abort();
  }
  // Against the end guard the start depends on the length and may be unaligned; for empty bytes it
  // is the guard's own address.
  char *p = edge == Edge::before_end_guard ? low_ + capacity_ - bytes.size() : low_;
  std::memcpy(p, bytes.data(), bytes.size());
  return p;
}

// area_ is declared before data_, so the mapping exists when place() runs.
Guarded::Guarded(const std::string &bytes, Edge edge)
    : area_(bytes.size()), data_(area_.place(bytes, edge)), size_(bytes.size()) {}
