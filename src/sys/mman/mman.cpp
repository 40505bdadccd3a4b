// SPDX-License-Identifier: MIT
// Memory mappings: each call is the system call of its name, with POSIX's
// -1 (MAP_FAILED for the two that return addresses) and errno on failure.

#include <errno.h>
#include <stdarg.h>
#include <sys/mman.h>

#include "../../internal/syscall.h"

using namespace minnow;

namespace {

constexpr long page_mask = 4095;

// An address, or MAP_FAILED with errno.
void *mapping_result(long raw) {
  return reinterpret_cast<void *>(posix_result(raw));
}

}  // namespace

extern "C" {

// The offset must be a whole number of pages; glibc refuses any other with
// EINVAL before the kernel sees it, and so does minnow.
void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset) {
  if (offset & page_mask) {
    errno = EINVAL;
    return MAP_FAILED;
  }
  return mapping_result(syscall6(nr::mmap, word(addr), static_cast<long>(length), prot, flags,
                                 fd, offset));
}

// The large-file name: the same function, the offset having 64 bits.
void *mmap64(void *addr, size_t length, int prot, int flags, int fd, off64_t offset)
    __attribute__((alias("mmap")));

int munmap(void *addr, size_t length) {
  return static_cast<int>(
      posix_result(syscall2(nr::munmap, word(addr), static_cast<long>(length))));
}

int mprotect(void *addr, size_t length, int prot) {
  return static_cast<int>(
      posix_result(syscall3(nr::mprotect, word(addr), static_cast<long>(length), prot)));
}

int madvise(void *addr, size_t length, int advice) {
  return static_cast<int>(
      posix_result(syscall3(nr::madvise, word(addr), static_cast<long>(length), advice)));
}

// The new address is read only when MREMAP_FIXED asks for one.
void *mremap(void *old_address, size_t old_size, size_t new_size, int flags, ...) {
  void *new_address = nullptr;
  if (flags & MREMAP_FIXED) {
    va_list args;
    va_start(args, flags);
    new_address = va_arg(args, void *);
    va_end(args);
  }
  return mapping_result(syscall5(nr::mremap, word(old_address), static_cast<long>(old_size),
                                 static_cast<long>(new_size), flags, word(new_address)));
}

}  // extern "C"
