// SPDX-License-Identifier: MIT
// _Exit and _exit: the end of the process, at once: the exit_group system
// call, with nothing run or flushed first.

#include <stdlib.h>
#include <unistd.h>

#include "../internal/process.h"

extern "C" [[noreturn]] void _Exit(int status) {
  for (;;) minnow::syscall1(minnow::nr::exit_group, status);
}

// unistd.h's _exit: the same end under POSIX's name (a jump to _Exit).
extern "C" [[noreturn]] void _exit(int status) { _Exit(status); }
