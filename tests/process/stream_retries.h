/* SPDX-License-Identifier: MIT */
/* The text stream_retries.c writes through stdout while its writes fail,
 * and its hosted test expects whole at the other end of the pipe: lines of
 * pseudo-random lengths (most under 120 bytes, one in 64 between 1,000 and
 * 8,000, longer than the pipe holds but never longer than the stream's
 * buffer), each starting with its number and ending in a newline. Plain C,
 * so that the program and its hosted test make the same text. */
#ifndef MINNOW_TEST_STREAM_RETRIES_H
#define MINNOW_TEST_STREAM_RETRIES_H

#include "../support/xorshift.h"

#define RETRY_LINES 3000
#define RETRY_LONGEST 8000
#define RETRY_SEED 0x5eed0f1e57ull

/* Where the text is: the generator of line lengths and the next line's
 * number. */
struct retry_text {
  struct xorshift random;
  long line;
};

static inline void retry_text_start(struct retry_text *t) {
  t->random.state = RETRY_SEED;
  t->line = 0;
}

/* The next line into out (RETRY_LONGEST + 1 bytes of room), newline
 * included; its length. */
static inline unsigned long retry_next_line(struct retry_text *t, char *out) {
  const unsigned long long r = xorshift_next(&t->random);
  const unsigned long n =
      r % 64 == 0 ? 1000 + (unsigned long)((r >> 8) % (RETRY_LONGEST - 1000)) : (unsigned long)((r >> 8) % 120);
  unsigned long number = (unsigned long)t->line;
  for (unsigned long i = n; i-- != 0;) {
    if (i < 6) {
      out[i] = (char)('0' + number % 10);
      number /= 10;
    } else {
      out[i] = (char)('a' + (t->line * 7 + (long)i) % 26);
    }
  }
  out[n] = '\n';
  t->line++;
  return n + 1;
}

#endif
