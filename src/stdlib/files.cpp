// SPDX-License-Identifier: MIT
// mkstemp, mkdtemp and realpath.
//
// mkstemp and mkdtemp replace the template's last six characters, which
// must be "XXXXXX", with letters and digits from the kernel's random bytes
// and create the file (O_EXCL, mode 0600) or directory (0700), trying new
// names while the name is taken. realpath lets the kernel resolve the path:
// it opens it with O_PATH (no access to the file is needed, only search
// permission on the way, as for resolving by hand) and reads back the
// descriptor's link in /proc/self/fd.

#include <errno.h>
#include <stdlib.h>

#include "../internal/syscall.h"
#include "../internal/allocate.h"

namespace {

constexpr long sys_mkdir = 83;
constexpr long sys_readlink = 89;
constexpr long open_read_write = 02;
constexpr long open_create = 0100;
constexpr long open_exclusive = 0200;
constexpr long open_path = 010000000;
constexpr long open_close_on_exec = 02000000;
constexpr size_t path_max = 4096;  // PATH_MAX, the terminator included
constexpr int attempts = 1000;

size_t length(const char *s) {
  size_t n = 0;
  while (s[n] != 0) n++;
  return n;
}

// The six X's of the template, or null (errno EINVAL).
char *letters_of(char *template_name) {
  const size_t n = length(template_name);
  if (n < 6) {
    errno = EINVAL;
    return nullptr;
  }
  char *x = template_name + n - 6;
  for (int i = 0; i < 6; i++)
    if (x[i] != 'X') {
      errno = EINVAL;
      return nullptr;
    }
  return x;
}

bool fill(char *x) {
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[6];
  long got;
  do got = minnow::syscall3(minnow::nr::getrandom, minnow::word(bytes), sizeof bytes, 0);
  while (got == -EINTR);
  if (got != static_cast<long>(sizeof bytes)) return minnow::posix_result(got < 0 ? got : -EIO) >= 0;
  for (int i = 0; i < 6; i++) x[i] = alphabet[bytes[i] % 62];
  return true;
}

// Tries names until create (open or mkdir) does not say EEXIST.
template <class Create>
long make_unique(char *template_name, Create create) {
  char *x = letters_of(template_name);
  if (x == nullptr) return -1;
  for (int i = 0; i < attempts; i++) {
    if (!fill(x)) return -1;
    const long raw = create(template_name);
    if (raw != -EEXIST) return minnow::posix_result(raw);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

extern "C" {

int mkstemp(char *template_name) {
  return static_cast<int>(make_unique(template_name, [](char *name) {
    return minnow::syscall3(minnow::nr::open, minnow::word(name), open_read_write | open_create | open_exclusive,
                            0600);
  }));
}

// The large-file name: the same function.
int mkstemp64(char *template_name) __attribute__((alias("mkstemp")));

char *mkdtemp(char *template_name) {
  const long result = make_unique(template_name, [](char *name) {
    return minnow::syscall2(sys_mkdir, minnow::word(name), 0700);
  });
  return result < 0 ? nullptr : template_name;
}

char *realpath(const char *__restrict path, char *__restrict resolved) {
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

}  // extern "C"
