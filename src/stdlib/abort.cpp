// SPDX-License-Identifier: MIT
// abort: ends the process with SIGABRT, unblocked first, writing nothing; a
// handler of the program's that returns gets the signal again with the
// default action. Nothing is flushed and no exit handler runs, as on glibc
// (since 2.27) and musl. Callers with something to say (assert, the C++
// runtime) write it before they end the process.
#include <stdlib.h>

#include "../internal/process.h"

extern "C" [[noreturn]] void abort(void) { minnow::raise_abort(); }
