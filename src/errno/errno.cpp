// errno: one int per thread, in the TLS block that the start-up code sets
// up. Only the standard layer sets it; the core never touches it.

#include <errno.h>

namespace {
thread_local int error_number = 0;
}  // namespace

extern "C" int *__errno_location(void) { return &error_number; }
