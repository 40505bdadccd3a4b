// SPDX-License-Identifier: MIT
// uname and gethostname: the uname system call.

#include <errno.h>
#include <string.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "../../internal/syscall.h"

extern "C" int uname(struct utsname *name) {
  return static_cast<int>(
      minnow::posix_result(minnow::syscall1(minnow::nr::uname, minnow::word(name))));
}

// The node name with its terminator when it fits in len bytes; otherwise
// its first len bytes and ENAMETOOLONG, as glibc does.
extern "C" int gethostname(char *name, size_t len) {
  struct utsname system;
  if (uname(&system) != 0) return -1;
  const size_t needed = strlen(system.nodename) + 1;
  memcpy(name, system.nodename, len < needed ? len : needed);
  if (needed > len) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return 0;
}
