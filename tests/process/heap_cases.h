/* SPDX-License-Identifier: MIT */
// The allocator, scenario by scenario: each case is an expression, the value
// it must have, and the system calls it must make, on one line. heap.cpp
// (freestanding) runs each scenario's cases in order and reports each value;
// heap_test.cpp expands the same cases into the expectations.
//
// Values: AT(k) is the initial break plus k (the address of a block), any
// other value is itself (0 for NULL). Calls: Q is the first-use query
// brk(0), MOVE(k) a request for the break at the initial break plus k
// (granted or not: the value says), WRITE(n) a write of n bytes on
// descriptor 1. A case with no calls must make no system call at all.
//
// The scenarios' variables: p, q (char *) and end (unsigned char *); fill(p,
// n, first) stores first, first + 1, ... (mod 26 letters) in p[0..n) and
// returns p; mark(p) stores 0xAA in p[0..16) and returns p; outside is a
// 16-byte array that is not on the heap.
#pragma once

#include <stdint.h>

// clang-format off
#define first_malloc_CASES(CASE)                                                 \
  CASE(malloc(32),                             AT(0),  Q, MOVE(32))

#define rounding_and_adjacency_CASES(CASE)                                       \
  CASE(malloc(1),                              AT(0),  Q, MOVE(16))              \
  CASE(malloc(16),                             AT(16), MOVE(32))                 \
  CASE(malloc(17),                             AT(32), MOVE(64))                 \
  CASE(malloc(0),                              AT(64), MOVE(64))                 \
  CASE(malloc(0),                              AT(64), MOVE(64))                 \
  CASE(malloc(1),                              AT(64), MOVE(80))

// Run with the second brk call refused: the very first allocation fails, the
// heap is initialised all the same, and the next call asks for the same break.
#define refused_then_retried_CASES(CASE)                                         \
  CASE(malloc(32),                             0,      Q, MOVE(32))              \
  CASE(malloc(32),                             AT(0),  MOVE(32))

// Run with the third brk call refused.
#define refused_later_CASES(CASE)                                                \
  CASE(malloc(16),                             AT(0),  Q, MOVE(16))              \
  CASE(malloc(16),                             0,      MOVE(32))                 \
  CASE(malloc(16),                             AT(16), MOVE(32))

// Run under a small data-size limit: the kernel itself refuses the move.
#define refused_by_the_kernel_CASES(CASE)                                        \
  CASE(malloc(16),                             AT(0),  Q, MOVE(16))              \
  CASE(malloc(64 << 20),                       0,      MOVE(16 + (64 << 20)))    \
  CASE(malloc(16),                             AT(16), MOVE(32))

#define free_does_nothing_CASES(CASE)                                            \
  CASE(p = fill(malloc(16), 16, 'x'),          AT(0),  Q, MOVE(16))              \
  CASE((free(nullptr), free(p), free(reinterpret_cast<void *>(12345)), p[0]), 'x') \
  CASE(malloc(0),                              AT(16), MOVE(16))

#define realloc_of_null_is_malloc_CASES(CASE)                                    \
  CASE(realloc(nullptr, 32),                   AT(0),  Q, MOVE(32))              \
  CASE(realloc(nullptr, 0),                    AT(32), MOVE(32))                 \
  CASE(malloc(0),                              AT(32), MOVE(32))

// realloc to size 0 makes no call, not even the first-use query.
#define realloc_to_zero_CASES(CASE)                                              \
  CASE(realloc(outside, 0),                    0)                                \
  CASE(p = fill(malloc(16), 16, 'y'),          AT(0),  Q, MOVE(16))              \
  CASE(realloc(p, 0),                          0)                                \
  CASE(p[0],                                   'y')                              \
  CASE(malloc(0),                              AT(16), MOVE(16))

// Always a new block, and always the new size copied: 8 bytes when shrinking,
// and past the old block's end when growing the last block.
#define realloc_moves_and_copies_CASES(CASE)                                     \
  CASE(p = fill(malloc(32), 32, 'a'),          AT(0),  Q, MOVE(32))              \
  CASE(q = static_cast<char *>(realloc(p, 8)), AT(32), MOVE(48))                 \
  CASE(write(1, q, 16),                        16,     WRITE(16))                \
  CASE(p = fill(malloc(16), 16, 'A'),          AT(48), MOVE(64))                 \
  CASE(q = static_cast<char *>(realloc(p, 24)), AT(64), MOVE(96))                \
  CASE(write(1, q, 24),                        24,     WRITE(24))

// calloc zeroes exactly count * size bytes: the bytes past the end of the
// heap are marked first (they lie on a page the kernel has already mapped).
#define calloc_zeroes_exactly_CASES(CASE)                                        \
  CASE(malloc(16),                             AT(0),  Q, MOVE(16))              \
  CASE(end = mark(malloc(0)),                  AT(16), MOVE(16))                 \
  CASE(calloc(0, 5),                           AT(16), MOVE(16))                 \
  CASE(calloc(5, 0),                           AT(16), MOVE(16))                 \
  CASE(end[0],                                 0xAA)                             \
  CASE(calloc(3, 5),                           AT(16), MOVE(32))                 \
  CASE(write(1, end, 16),                      16,     WRITE(16))                \
  CASE(malloc(0),                              AT(32), MOVE(32))

// Every size whose arithmetic overflows is refused without a brk request,
// and the end of the heap stays where it was.
#define overflowing_sizes_CASES(CASE)                                            \
  CASE(p = static_cast<char *>(malloc(16)),    AT(0),  Q, MOVE(16))              \
  CASE(malloc(SIZE_MAX),                       0)                                \
  CASE(malloc(SIZE_MAX - 14),                  0) /* n + 15 wraps */             \
  CASE(malloc(SIZE_MAX - 31),                  0) /* the end address wraps */    \
  CASE(calloc(1ul << 32, 1ul << 32),           0) /* the product wraps to 0 */   \
  CASE(calloc(SIZE_MAX, 2),                    0)                                \
  CASE(realloc(p, SIZE_MAX),                   0)                                \
  CASE(malloc(0),                              AT(16), MOVE(16))

#define overflow_as_first_call_CASES(CASE)                                       \
  CASE(malloc(SIZE_MAX),                       0,      Q)                        \
  CASE(malloc(0),                              AT(0),  MOVE(0))
// clang-format on

#define HEAP_SCENARIOS(SCENARIO)                                                  \
  SCENARIO(first_malloc)                                                          \
  SCENARIO(rounding_and_adjacency)                                                \
  SCENARIO(refused_then_retried)                                                  \
  SCENARIO(refused_later)                                                         \
  SCENARIO(refused_by_the_kernel)                                                 \
  SCENARIO(free_does_nothing)                                                     \
  SCENARIO(realloc_of_null_is_malloc)                                             \
  SCENARIO(realloc_to_zero)                                                       \
  SCENARIO(realloc_moves_and_copies)                                              \
  SCENARIO(calloc_zeroes_exactly)                                                 \
  SCENARIO(overflowing_sizes)                                                     \
  SCENARIO(overflow_as_first_call)
