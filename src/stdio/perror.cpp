// perror: errno's message on stderr, through the stream.

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "../internal/stream.h"

extern "C" {

// "s: message\n", or the message alone when s is null or empty, in one
// piece on stderr (one write while stderr is unbuffered).
void perror(const char *s) {
  const int error = errno;
  const char *message = strerror(error);
  char line[512];
  size_t n = 0;
  const char *parts[] = {s != nullptr && *s != 0 ? s : "", s != nullptr && *s != 0 ? ": " : "",
                         message, "\n"};
  size_t lengths[4];
  for (int i = 0; i < 4; i++) {
    lengths[i] = strlen(parts[i]);
    n += lengths[i];
  }
  if (n <= sizeof line) {
    char *out = line;
    for (int i = 0; i < 4; i++) {
      memcpy(out, parts[i], lengths[i]);
      out += lengths[i];
    }
    minnow::stream_put(stderr, line, n);
  } else {
    for (int i = 0; i < 4; i++) minnow::stream_put(stderr, parts[i], lengths[i]);
  }
  errno = error;
}

}  // extern "C"
