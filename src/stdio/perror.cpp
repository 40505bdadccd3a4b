// SPDX-License-Identifier: MIT
// perror: errno's message on stderr, through the stream; the line it
// shares with psignal.

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "../internal/stream.h"

// Gathers prefix, separator, message and newline on the stack, so that a line that fits reaches
// stderr in one stream_put; a null or empty prefix drops the ": " too.
void minnow::put_message_line(const char *s, const char *message) {
  char line[512];
  size_t n = 0;
  const char *parts[] = {s != nullptr && *s != 0 ? s : "", s != nullptr && *s != 0 ? ": " : "",
                         message, "\n"};
  size_t lengths[4];
  for (int i = 0; i < 4; i++) {
    lengths[i] = strlen(parts[i]);
    n += lengths[i];
  }
  // No terminator is stored, so a line of exactly 512 bytes still fits.
  if (n <= sizeof line) {
    char *out = line;
    for (int i = 0; i < 4; i++) {
      memcpy(out, parts[i], lengths[i]);
      out += lengths[i];
    }
    minnow::stream_put(stderr, line, n);
  } else {
    // A longer line goes out uncut, in four calls.
    for (int i = 0; i < 4; i++) minnow::stream_put(stderr, parts[i], lengths[i]);
  }
}

extern "C" void perror(const char *s) {
  // Saved first, as the calls below may change errno.
  const int error = errno;
  minnow::put_message_line(s, strerror(error));
  errno = error;
}
