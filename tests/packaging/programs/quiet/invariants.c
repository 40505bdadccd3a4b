/* SPDX-License-Identifier: MIT */
/* A ring buffer whose invariants are checked with assert, as a debug build
 * keeps them, with static_assert for its layout. */
#include <assert.h>
#include <stddef.h>
#include <stdio.h>

#define RING_SIZE 8

struct ring {
  int items[RING_SIZE];
  size_t head, count;
};

static_assert(RING_SIZE > 0 && (RING_SIZE & (RING_SIZE - 1)) == 0, "a power of two");

static void push(struct ring *r, int value) {
  assert(r != NULL);
  assert(r->count < RING_SIZE && "the ring is full");
  r->items[(r->head + r->count) % RING_SIZE] = value;
  r->count++;
}

static int pop(struct ring *r) {
  assert(r->count > 0);
  int value = r->items[r->head];
  r->head = (r->head + 1) % RING_SIZE;
  r->count--;
  return value;
}

int main(void) {
  struct ring r = {{0}, 0, 0};
  for (int i = 1; i <= 5; i++) push(&r, i * i);
  int sum = 0;
  while (r.count > 2) sum += pop(&r);
  for (int i = 0; i < 4; i++) push(&r, -i);
  assert(r.count == 6);
  printf("sum %d, %zu left, head at %zu\n", sum, r.count, r.head);
  return 0;
}
