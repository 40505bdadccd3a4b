// SPDX-License-Identifier: MIT
// mkstemp and mkdtemp: they replace the template's last six characters,
// which must be "XXXXXX", with letters and digits from the kernel's random
// bytes and create the file (O_EXCL, mode 0600) or directory (0700), trying
// new names while the name is taken.

#include <errno.h>
#include <stdlib.h>

#include "../internal/syscall.h"
#include "../internal/secure.h"

MINNOW_GIVES_DESCRIPTORS();

namespace {

constexpr long sys_mkdir = 83;
constexpr long open_read_write = 02;
constexpr long open_create = 0100;
constexpr long open_exclusive = 0200;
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

}  // extern "C"
