// SPDX-License-Identifier: MIT
// abort: says so on standard error ("minnow: abort() called") and ends the
// process with SIGABRT, unblocked first; a handler of the program's that
// returns gets the signal again with the default action. Nothing is flushed
// and no exit handler runs, as on glibc.
#include <stdlib.h>
#include <unistd.h>

#include "../internal/process.h"

extern "C" [[noreturn]] void abort(void) {
  static const char message[] = "minnow: abort() called\n";
  write(STDERR_FILENO, message, sizeof message - 1);
  minnow::raise_abort();
}
