// SPDX-License-Identifier: MIT
// getcwd: the kernel's getcwd system call, with glibc's results.
//
// The kernel answers with the length written, terminator included, or
// -ERANGE when the buffer is too small. A size of 0 with a buffer is EINVAL
// (the kernel would say ERANGE). A folder outside the process's root comes
// back from the kernel as "(unreachable)/..."; that is ENOENT, as in glibc.
// With a null buffer (the GNU form), the buffer comes from malloc: size
// bytes, or PATH_MAX when size is 0; ENOMEM when the heap refuses.

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include "../internal/syscall.h"
#include "../internal/allocate.h"

namespace {
constexpr size_t path_max = 4096;  // PATH_MAX
}  // namespace

extern "C" char *getcwd(char *buf, size_t size) {
  char *own = nullptr;
  if (buf == nullptr) {
    if (size == 0) size = path_max;
    buf = own = static_cast<char *>(minnow::allocate(size));
    if (buf == nullptr) {
      errno = ENOMEM;
      return nullptr;
    }
  } else if (size == 0) {
    errno = EINVAL;
    return nullptr;
  }
  const long written = minnow::posix_result(
      minnow::syscall2(minnow::nr::getcwd, minnow::word(buf), static_cast<long>(size)));
  if (written > 0 && buf[0] == '/') return buf;
  if (written >= 0) errno = ENOENT;
  minnow::release(own);
  return nullptr;
}
