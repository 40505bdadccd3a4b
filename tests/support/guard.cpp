#include "guard.h"

#include <cstring>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

Guarded::Guarded(const std::string &bytes, Edge edge) : size_(bytes.size()) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t body = (bytes.size() + page - 1) / page * page + page;
  map_size_ = body + 2 * page;  // guard, body, guard
  void *m = mmap(nullptr, map_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::runtime_error("mmap failed");
  map_ = static_cast<char *>(m);
  mprotect(map_, page, PROT_NONE);
  mprotect(map_ + page + body, page, PROT_NONE);
  data_ = edge == before_end_guard ? map_ + page + body - size_ : map_ + page;
  std::memcpy(data_, bytes.data(), size_);
}

Guarded::Guarded(Guarded &&other) noexcept
    : map_(other.map_), map_size_(other.map_size_), data_(other.data_), size_(other.size_) {
  other.map_ = nullptr;
}

Guarded::~Guarded() {
  if (map_ != nullptr) munmap(map_, map_size_);
}
