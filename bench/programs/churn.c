/* SPDX-License-Identifier: MIT */
/* Allocator churn: OPERATIONS times, a random slot of SLOTS is emptied
 * (its block checked and freed) and refilled with a block of a random size
 * from 16 bytes to 64 KiB, into which a few bytes are written. A fixed seed
 * and the generator of tests/support/xorshift.h (no library call) make
 * every C library do the same work.
 * usage: churn [OPERATIONS [SLOTS]]   (defaults 10000000 and 3000) */
#include <stdio.h>
#include <stdlib.h>

#include "../../tests/support/xorshift.h"

static struct xorshift random_numbers = {0x9e3779b97f4a7c15ull};

static unsigned long long next_random(void) { return xorshift_next(&random_numbers); }

static unsigned long parse(const char *text) {
  unsigned long value = 0;
  while (*text >= '0' && *text <= '9') value = value * 10 + (unsigned long)(*text++ - '0');
  return value;
}

int main(int argc, char **argv) {
  const unsigned long operations = argc > 1 ? parse(argv[1]) : 10000000ul;
  const unsigned long slots = argc > 2 ? parse(argv[2]) : 3000ul;
  unsigned char **blocks = calloc(slots, sizeof *blocks);
  unsigned long *sizes = calloc(slots, sizeof *sizes);
  unsigned long sum = 0;
  if (blocks == NULL || sizes == NULL) return 1;
  for (unsigned long i = 0; i < operations; i++) {
    const unsigned long slot = (unsigned long)(next_random() % slots);
    const unsigned long size = 16 + (unsigned long)(next_random() % (65536 - 16 + 1));
    unsigned char *old = blocks[slot];
    if (old != NULL) {
      sum += old[0] + old[sizes[slot] / 2] + old[sizes[slot] - 1];
      free(old);
    }
    unsigned char *block = malloc(size);
    if (block == NULL) return 2;
    block[0] = (unsigned char)i;
    block[size / 2] = (unsigned char)(i >> 8);
    block[size - 1] = (unsigned char)slot;
    blocks[slot] = block;
    sizes[slot] = size;
  }
  for (unsigned long slot = 0; slot < slots; slot++) free(blocks[slot]);
  free(blocks);
  free(sizes);
  printf("%ld\n", (long)sum);
  return 0;
}
