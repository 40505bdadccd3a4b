// SPDX-License-Identifier: MIT
// realpath: the kernel resolves the path. realpath opens it with O_PATH (no
// access to the file is needed, only search permission on the way, as for
// resolving by hand) and reads back the descriptor's link in /proc/self/fd.
// A null resolved gets a block from malloc, as POSIX asks.

#include <errno.h>
#include <stdlib.h>

#include "../internal/allocate.h"
#include "../internal/syscall.h"

namespace {

constexpr long sys_readlink = 89;
constexpr long open_path = 010000000;
constexpr long open_close_on_exec = 02000000;
constexpr size_t path_max = 4096;  // PATH_MAX, the terminator included

size_t length(const char *s) {
  size_t n = 0;
  while (s[n] != 0) n++;
  return n;
}

}  // namespace

extern "C" char *realpath(const char *__restrict path, char *__restrict resolved) {
  if (path == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  const long fd = minnow::posix_result(
      minnow::syscall2(minnow::nr::open, minnow::word(path), open_path | open_close_on_exec));
  if (fd < 0) return nullptr;
  char link[32] = "/proc/self/fd/";
  size_t at = length(link);
  char digits[12];
  size_t count = 0;
  for (long n = fd; count == 0 || n != 0; n /= 10) digits[count++] = static_cast<char>('0' + n % 10);
  while (count > 0) link[at++] = digits[--count];
  link[at] = 0;
  char target[path_max];
  const long got = minnow::syscall3(sys_readlink, minnow::word(link), minnow::word(target), sizeof target);
  minnow::syscall1(minnow::nr::close, fd);
  if (minnow::posix_result(got) < 0) return nullptr;
  if (got >= static_cast<long>(sizeof target)) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  const size_t n = static_cast<size_t>(got);
  if (resolved == nullptr) {
    resolved = static_cast<char *>(minnow::allocate(n + 1));
    if (resolved == nullptr) {
      errno = ENOMEM;
      return nullptr;
    }
  }
  for (size_t i = 0; i < n; i++) resolved[i] = target[i];
  resolved[n] = 0;
  return resolved;
}
