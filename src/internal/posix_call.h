/* SPDX-License-Identifier: MIT */
// What the unistd wrappers share: the system-call helpers, the step from a
// raw result to POSIX's for calls whose result is an int (a descriptor, 0,
// or -1 with errno), and open's rule for its optional mode argument.
#pragma once

#include <fcntl.h>

#include "syscall.h"

namespace minnow {

inline int posix_int(long raw) { return static_cast<int>(posix_result(raw)); }

// Whether open and openat take a mode after the flags: only when the flags
// create a file (O_CREAT, or every bit of O_TMPFILE), as C callers pass it
// and glibc reads it.
inline bool open_takes_mode(int flags) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

}  // namespace minnow
