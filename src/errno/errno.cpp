// SPDX-License-Identifier: MIT
// errno: one int for the process. minnow runs one thread, so errno needs no
// thread-local storage: a plain variable costs a program no TLS segment, and
// a program with its own _start (and no TLS set-up) may use it too. Only the
// standard layer sets it; the core never touches it.

#include <errno.h>

namespace {
int error_number = 0;
}  // namespace

extern "C" int *__errno_location(void) { return &error_number; }
