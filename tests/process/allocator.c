/* SPDX-License-Identifier: MIT */
/* The real allocator in a program built as users build one, in standard
 * mode, the default face (malloc and free are then the real allocator's; the
 * same source in the exact core is on the bump allocator), run under
 * an address-space limit by the test:
 *   - a churn of random blocks from 16 bytes to 64 KiB over a working set of
 *     SLOTS live blocks, each block's bytes checked before it is freed; the
 *     core's bump allocator, which never reuses memory, runs out of the
 *     limit within a few thousand steps (the test builds this very program
 *     without the define to show it);
 *   - resident memory (from /proc/self/statm) after the churn, and after
 *     freeing fifteen blocks of every sixteen;
 *   - big blocks: resident while held, gone (unmapped) once freed;
 *   - last, the standard layer's own blocks, which must come from the same
 *     allocator (the test sees no brk at all): strdup's copy freed, a
 *     stream's buffer, and a line that getline grows from a block of
 *     malloc's and the program frees.
 * Run as "allocator steady", it does something else: it fills 40 MiB of
 * blocks and frees all but one in twenty (one a chunk, so the allocator
 * drops the pages of the free blocks rather than unmapping their chunks),
 * writes "steady" on standard output, then holds 15 MiB more and twenty
 * times takes and frees 5 MiB, a usage that holds steady, and writes
 * "done".
 * It prints "name value" lines and exits 0, or exits 2 when malloc fails, 3
 * when a block's bytes changed, 4 when a library call fails. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "../support/xorshift.h"

enum { SLOTS = 2048, BIG = 8, BIG_SIZE = 1 << 20 };

static struct xorshift random_numbers = {0x2545f4914f6cdd1dull};
static unsigned long long next_random(void) { return xorshift_next(&random_numbers); }

static unsigned char *blocks[SLOTS];
static unsigned long sizes[SLOTS];

/* Resident pages, the second number of /proc/self/statm. */
static long resident(void) {
  char text[128];
  const int fd = open("/proc/self/statm", O_RDONLY, 0);
  long n, value = 0;
  const char *p = text;
  if (fd < 0) return -1;
  n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return -1;
  text[n] = '\0';
  while (*p != ' ' && *p != '\0') p++;
  while (*p == ' ') p++;
  while (*p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
  return value;
}

static unsigned char mark(unsigned long slot, unsigned long size, unsigned long where) {
  return (unsigned char)(slot * 7 + size + where);
}

static int check_and_free(unsigned long slot) {
  unsigned char *block = blocks[slot];
  const unsigned long size = sizes[slot];
  if (block == NULL) return 0;
  if (block[0] != mark(slot, size, 0) || block[size / 2] != mark(slot, size, 1) ||
      block[size - 1] != mark(slot, size, 2))
    return 3;
  free(block);
  blocks[slot] = NULL;
  return 0;
}

static int library_blocks(void) {
  char *copy = strdup("minnow");
  size_t capacity = 4;
  char *line = malloc(capacity);
  FILE *maps = fopen("/proc/self/maps", "r");
  if (copy == NULL || strcmp(copy, "minnow") != 0 || line == NULL || maps == NULL) return 4;
  free(copy);
  if (getline(&line, &capacity, maps) <= 4 || capacity <= 4) return 4;
  free(line);
  return fclose(maps) == 0 ? 0 : 4;
}

enum { STEADY_BLOCK = 200000, SHRUNK = 200, KEPT_EVERY = 20, HELD = 80, PASSING = 25 };

static void write_blocks(unsigned char **at, int count) {
  for (int i = 0; i < count; i++) {
    at[i] = malloc(STEADY_BLOCK);
    if (at[i] == NULL) exit(2);
    for (long byte = 0; byte < STEADY_BLOCK; byte += 4096) at[i][byte] = (unsigned char)i;
  }
}

static int steady(void) {
  static unsigned char *shrunk[SHRUNK], *held[HELD], *passing[PASSING];
  write_blocks(shrunk, SHRUNK);
  for (int i = 0; i < SHRUNK; i++)
    if (i % KEPT_EVERY != 0) free(shrunk[i]);
  puts("steady");
  fflush(stdout);
  write_blocks(held, HELD);
  for (int round = 0; round < 20; round++) {
    write_blocks(passing, PASSING);
    for (int i = 0; i < PASSING; i++) free(passing[i]);
  }
  puts("done");
  fflush(stdout);
  for (int i = 0; i < HELD; i++) free(held[i]);
  for (int i = 0; i < SHRUNK; i += KEPT_EVERY) free(shrunk[i]);
  return 0;
}

int main(int argc, char **argv) {
  if (argc > 1 && strcmp(argv[1], "steady") == 0) return steady();
  const long operations = argc > 1 ? atoi(argv[1]) : 2000000;
  unsigned char *big[BIG];
  long before, after;
  for (long i = 0; i < operations; i++) {
    const unsigned long slot = (unsigned long)(next_random() % SLOTS);
    const unsigned long size = 16 + (unsigned long)(next_random() % (65536 - 16 + 1));
    unsigned char *block;
    if (check_and_free(slot) != 0) return 3;
    block = malloc(size);
    if (block == NULL) {
      printf("failed_at %ld\n", i);
      return 2;
    }
    block[0] = mark(slot, size, 0);
    block[size / 2] = mark(slot, size, 1);
    block[size - 1] = mark(slot, size, 2);
    blocks[slot] = block;
    sizes[slot] = size;
  }
  before = resident();
  for (unsigned long slot = 0; slot < SLOTS; slot++)
    if (slot % 16 != 0 && check_and_free(slot) != 0) return 3;
  after = resident();
  printf("resident_after_churn %ld\nresident_after_freeing %ld\n", before, after);

  for (int i = 0; i < BIG; i++) {
    big[i] = malloc(BIG_SIZE);
    if (big[i] == NULL) return 2;
    for (long at = 0; at < BIG_SIZE; at += 4096) big[i][at] = (unsigned char)i;
  }
  /* Both readings before either is printed: nothing but the frees runs
   * between them, so no page that printing touches first counts. */
  before = resident();
  for (int i = 0; i < BIG; i++) free(big[i]);
  after = resident();
  printf("resident_holding_big %ld\nresident_after_big %ld\n", before, after);
  for (unsigned long slot = 0; slot < SLOTS; slot++)
    if (check_and_free(slot) != 0) return 3;
  return library_blocks();
}
