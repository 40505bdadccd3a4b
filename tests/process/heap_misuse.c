/* SPDX-License-Identifier: MIT */
/* The heap faults of heap_misuse_cases.h in a program built as users build
 * one, in standard mode (the default face), so that malloc and free are the
 * real allocator: run with a case's name, it makes that fault and goes on.
 * Every block it holds is kept in a table and filled with a pattern of its
 * own; each block malloc hands out is checked to lie apart from all of them,
 * and every byte of every one is checked at the end of each scenario (exit 3
 * and a line on standard output when one is not). Just before a call that
 * must end the process, the pointer it passes is printed alone on a line. */
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

#define SURVIVES 0
#define ABORTS(text) 0
#include "heap_misuse_cases.h"

enum { MAX_LIVE = 512 };

struct held {
  unsigned char *p;
  size_t size;
  unsigned id;
  size_t skip_from, skip_to; /* bytes the scenario wrote itself */
};

static struct held held[MAX_LIVE];
static int held_count;
static unsigned next_id = 1;

static unsigned char pattern(unsigned id, size_t i) {
  return (unsigned char)(id * 37u + i * 11u + (i >> 8));
}

static struct held *entry(const unsigned char *p) {
  for (int i = 0; i < held_count; i++)
    if (held[i].p == p) return &held[i];
  printf("no held block at %p\n", (const void *)p);
  exit(4);
}

static void fill(struct held *b) {
  for (size_t i = 0; i < b->size; i++) b->p[i] = pattern(b->id, i);
  b->skip_from = b->skip_to = 0;
}

static void check(const struct held *b) {
  for (size_t i = 0; i < b->size; i++) {
    if ((i < b->skip_from || i >= b->skip_to) && b->p[i] != pattern(b->id, i)) {
      printf("block %u of %zu bytes at %p changed at byte %zu\n", b->id, b->size, (void *)b->p, i);
      exit(3);
    }
  }
}

static int check_all(void) {
  for (int i = 0; i < held_count; i++) check(&held[i]);
  return 0;
}

/* malloc(size), apart from every held block, filled and held. */
static unsigned char *keep(size_t size) {
  unsigned char *p = malloc(size);
  if (p == NULL) {
    puts("malloc failed");
    exit(2);
  }
  for (int i = 0; i < held_count; i++) {
    if (p < held[i].p + held[i].size && held[i].p < p + size) {
      printf("malloc(%zu) = %p overlaps block %u of %zu bytes at %p\n", size, (void *)p, held[i].id,
             held[i].size, (void *)held[i].p);
      exit(3);
    }
  }
  if (held_count == MAX_LIVE) exit(4);
  held[held_count] = (struct held){p, size, next_id++, 0, 0};
  fill(&held[held_count]);
  return held[held_count++].p;
}

/* Checks p's bytes and takes it out of the table, without freeing it. */
static void forget(unsigned char *p) {
  struct held *b = entry(p);
  check(b);
  *b = held[--held_count];
}

static void release(unsigned char *p) {
  forget(p);
  free(p);
}

/* The pointer the next call is given, on a line of its own. */
static void *announce(const void *p) {
  printf("%p\n", p);
  fflush(stdout);
  return (void *)p;
}

/* Blocks of size until one lies right after another; the first of the two. */
static unsigned char *adjacent_pair(size_t size) {
  unsigned char *a = keep(size);
  for (int tries = 0; tries < 64; tries++) {
    unsigned char *b = keep(size);
    if (b == a + size) return a;
    a = b;
  }
  puts("no two adjacent blocks");
  exit(4);
}

/* A string of size characters copied into a block of size bytes: its NUL
 * lands in the next block, freed after another block (so that a free list
 * held there would link to it, at an address whose low byte is not zero). */
static int string_past_small(size_t size) {
  unsigned char *a = adjacent_pair(size);
  unsigned char *other = NULL;
  for (int i = 0; i < 8 && other == NULL; i++) {
    unsigned char *c = keep(size);
    if (((unsigned long)c & 0xff) != 0) other = c;
  }
  char text[1025];
  memset(text, 'a' + (int)(size % 26), size);
  text[size] = '\0';
  release(other);
  release(a + size);
  strcpy((char *)a, text);
  if (strlen((char *)a) != size) exit(4);
  fill(entry(a));
  for (int i = 0; i < 3; i++) keep(size);
  return check_all();
}

static int string_past_every_small(void) {
  static const size_t sizes[] = {32, 48, 64, 80, 96, 112, 128, 160, 192, 224,
                                 256, 320, 384, 448, 512, 640, 768, 896, 1024};
  for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; i++) string_past_small(sizes[i]);
  return check_all();
}

/* A NUL at byte n of a block of n bytes (or past its every usable byte),
 * the next block free; then two blocks that fit in that one. */
static int nul_past_medium(size_t n, int past_usable) {
  unsigned char *a = keep(n);
  unsigned char *b = keep(n);
  keep(n);
  release(b);
  a[past_usable ? malloc_usable_size(a) : n] = 0;
  keep(2000);
  keep(2000);
  return check_all();
}

/* byte past every usable byte of a block: once into a free neighbour, then
 * a malloc that takes the neighbour; or 8 of them into a live neighbour,
 * then the block freed. */
static int byte_past_medium(int byte, int live_neighbour) {
  unsigned char *a = keep(3000);
  unsigned char *b = keep(3000);
  keep(3000);
  if (!live_neighbour) release(b);
  memset(a + malloc_usable_size(a), byte, live_neighbour ? 8 : 1);
  if (live_neighbour) {
    forget(a);
    free(announce(a));
  } else {
    keep(2000);
    keep(2000);
  }
  return check_all();
}

/* A freed small block's first word set to a live block of its class. */
static int forged_small_link(void) {
  unsigned char *p = keep(32);
  unsigned char *q = keep(32);
  keep(32);
  release(p);
  memcpy(p, &q, sizeof q);
  for (int i = 0; i < 3; i++) keep(32);
  return check_all();
}

/* A freed medium block's first two words set to a block made up inside a
 * live one (a size word, free, as a boundary-tag heap keeps it). */
static int forged_medium_link(void) {
  unsigned char *a = keep(3000);
  unsigned char *b = keep(3000);
  keep(3000);
  unsigned char *d = keep(8192);
  struct held *in_d = entry(d);
  const size_t fake[4] = {0, 3024 | 1, 0, 0};
  memcpy(d + 1000, fake, sizeof fake);
  in_d->skip_from = 1000;
  in_d->skip_to = 1000 + sizeof fake;
  release(b);
  unsigned char *links[2] = {d + 1000, NULL};
  memcpy(b, links, sizeof links);
  keep(3000);
  keep(3000);
  (void)a;
  return check_all();
}

/* free(p + 1008) where p + 1000 holds 4096, as a header would. */
static int free_over_fake_header(void) {
  unsigned char *p = keep(6000);
  const size_t size = 4096;
  memcpy(p + 1000, &size, sizeof size);
  entry(p)->skip_from = 1000;
  entry(p)->skip_to = 1000 + sizeof size;
  free(announce(p + 1008));
  keep(3000);
  return check_all();
}

static char static_array[64];

static int free_foreign(int kind) {
  char stack_array[64];
  void *p = kind == 0   ? (void *)stack_array
            : kind == 1 ? (void *)static_array
            : kind == 2 ? (void *)"a string literal"
                        : mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) exit(4);
  keep(100);
  free(announce(p));
  keep(100);
  return check_all();
}

static int free_inside(size_t size, size_t offset) {
  unsigned char *p = keep(size);
  free(announce(p + offset));
  keep(size);
  return check_all();
}

static int realloc_foreign(void) {
  char stack_array[64] = "on the stack";
  keep(100);
  char *q = realloc(announce(stack_array), 100);
  printf("%p\n", (void *)q);
  return check_all();
}

static int realloc_inside(size_t size, size_t offset) {
  unsigned char *p = keep(size);
  unsigned char *q = realloc(announce(p + offset), size * 2);
  printf("%p\n", (void *)q);
  return check_all();
}

static int double_free(size_t size) {
  unsigned char *p = keep(size);
  keep(size);
  release(p);
  free(announce(p));
  keep(size);
  return check_all();
}

/* Blocks a, b and c side by side: a then b freed (b merges into a), b
 * freed again; b then a freed (a takes b in), a freed again; or a and b
 * freed and their room handed out again (b's old header now the new
 * block's bytes), b freed again. */
static int double_free_merged(int how) {
  unsigned char *a = keep(5000);
  unsigned char *b = keep(5000);
  keep(5000);
  if (how == 1) {
    release(b);
    release(a);
    free(announce(a));
  } else {
    release(a);
    release(b);
    if (how == 2 && (keep(10000) != a || malloc_usable_size(a) < (size_t)(b + 16 - a))) {
      puts("the merged room went elsewhere");
      exit(4);
    }
    free(announce(b));
  }
  keep(5000);
  return check_all();
}

static int realloc_freed(size_t size) {
  unsigned char *p = keep(size);
  release(p);
  unsigned char *q = realloc(announce(p), 100);
  printf("%p\n", (void *)q);
  return check_all();
}

static int free_null_and_blocks(void) {
  static const size_t sizes[] = {0, 1, 16, 17, 1000, 1024, 1025, 3000, 100000, 262144, 1 << 20};
  free(NULL);
  for (int round = 0; round < 3; round++) {
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; i++) keep(sizes[i]);
    check_all();
    while (held_count > 0) release(held[held_count - 1].p);
  }
  return 0;
}

int main(int argc, char **argv) {
  if (argc != 2) return 4;
#define RUN_CASE(name, scenario, outcome) \
  if (strcmp(argv[1], #name) == 0) return scenario;
  HEAP_MISUSE_CASES(RUN_CASE)
#undef RUN_CASE
  printf("no case %s\n", argv[1]);
  return 4;
}
