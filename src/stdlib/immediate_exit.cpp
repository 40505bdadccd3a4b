// _Exit: the end of the process, at once: the exit_group system call, with
// nothing run or flushed first.

#include <stdlib.h>

#include "../internal/process.h"

extern "C" [[noreturn]] void _Exit(int status) {
  for (;;) minnow::syscall1(minnow::nr::exit_group, status);
}
