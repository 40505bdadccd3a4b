// What the unistd wrappers share: the system-call helpers, and the step
// from a raw result to POSIX's for calls whose result is an int (a
// descriptor, 0, or -1 with errno).
#pragma once

#include "../internal/syscall.h"

namespace minnow {

inline int posix_int(long raw) { return static_cast<int>(posix_result(raw)); }

}  // namespace minnow
