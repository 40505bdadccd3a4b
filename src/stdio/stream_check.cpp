// SPDX-License-Identifier: MIT
// The loud end of a FILE pointer that is not an open stream (stream.h's
// check_stream): "minnow: NAME(): invalid FILE 0x...\n" on descriptor 2,
// written without any stream, then SIGABRT. Neither the stream nor the
// chain of streams it may sit on can be trusted, so nothing is flushed.

#include <stdint.h>

#include "../internal/process.h"
#include "../internal/stream.h"
#include "../internal/syscall.h"

void minnow::invalid_stream(const void *f, const char *name) {
  char address[20];
  char *digits = address + sizeof address - 2;
  digits[0] = '\n';
  digits[1] = 0;
  uintptr_t value = reinterpret_cast<uintptr_t>(f);
  do *--digits = "0123456789abcdef"[value & 15]; while ((value >>= 4) != 0);
  const char *const parts[] = {"minnow: ", name, "(): invalid FILE 0x", digits};
  for (const char *part : parts) {
    size_t n = 0;
    while (part[n] != 0) n++;
    syscall3(nr::write, 2, word(part), static_cast<long>(n));
  }
  raise_abort();
}
