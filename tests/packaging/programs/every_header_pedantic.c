/* SPDX-License-Identifier: MIT */
/* Every header of minnow and the compiler's own, under -pedantic. */
#include <minnow.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <math.h>
#include <fenv.h>
#include <signal.h>
#include <string.h>
#include <dirent.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <arpa/inet.h>
#include <poll.h>
#include <float.h>
#include <iso646.h>
#include <limits.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#if __STDC_VERSION__ >= 201112L
#include <stdalign.h>
#include <stdnoreturn.h>
#include <stdatomic.h>
#endif
#include <immintrin.h>
#include <cpuid.h>

#ifndef __minnow__
#error "__minnow__ is not defined"
#endif

/* The ABI's widths, whichever compiler compiles this. */
typedef char fast16_is_8_bytes[sizeof(int_fast16_t) == 8 ? 1 : -1];
/* A false condition gives the array type a size of -1, which the compiler must reject, so these
   checks cost nothing at run time. */
typedef char fast32_is_8_bytes[sizeof(int_fast32_t) == 8 ? 1 : -1];
typedef char ufast16_is_8_bytes[sizeof(uint_fast16_t) == 8 ? 1 : -1];
/* Comparing against the limits of long ties the MAX macros to the 8-byte widths checked above. */
typedef char fast16_max[INT_FAST16_MAX == LONG_MAX ? 1 : -1];
typedef char ufast32_max[UINT_FAST32_MAX == ULONG_MAX ? 1 : -1];

/* A structure member named open is left alone. */
struct device {
  int (*open)(struct device *self);
  int opened;
};

/* Records that it ran, so main can tell this function was reached and not the library's open. */
static int device_open(struct device *self) {
  self->opened = 1;
  return 0;
}

int main(void) {
  struct device dev;
  struct device *ops = &dev;
  int fd;
  dev.open = device_open;
  dev.opened = 0;
  /* The path must not exist: the result is compared with -ENOENT below, so the error is expected
     in the return value itself, not as -1 with errno. */
  fd = open("/nonexistent/minnow", O_RDONLY);
  if (ops->open(&dev) != 0 || !dev.opened) return 1;
  /* Exit status 2 marks a wrong constant or open result, while 1 marks a member call that went
     astray. */
  if (EOF != -1 || ENOTSUP != EOPNOTSUPP || fd != -ENOENT) return 2;
  return 0;
}
