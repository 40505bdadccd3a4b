// Scenarios for the allocator. Pointers are reported as numbers; the current
// end of the heap is what malloc(0) returns.
#include <stdint.h>

#include "probe.h"

namespace {

using ::report;
void report(const void *p) { report(reinterpret_cast<long>(p)); }

void first_malloc() { report(malloc(32)); }

void rounding_and_adjacency() {
  report(malloc(1));
  report(malloc(16));
  report(malloc(17));
  report(malloc(0));
  report(malloc(0));
  report(malloc(1));
}

// Run with the second brk call refused: the first allocation fails.
void refused_then_retried() {
  report(malloc(32));
  report(malloc(32));
}

// Run with the third brk call refused.
void refused_later() {
  report(malloc(16));
  report(malloc(16));
  report(malloc(16));
}

// Run under a small data-size limit: the kernel itself refuses the move.
void refused_by_the_kernel() {
  report(malloc(16));
  report(malloc(64 << 20));
  report(malloc(16));
}

void free_does_nothing() {
  char *p = static_cast<char *>(malloc(16));
  p[0] = 'x';
  report(p);
  free(nullptr);
  free(p);
  free(reinterpret_cast<void *>(12345));
  report(p[0]);
  report(malloc(0));
}

void realloc_of_null_is_malloc() {
  report(realloc(nullptr, 32));
  report(realloc(nullptr, 0));
  report(malloc(0));
}

void realloc_to_zero() {
  static char outside[16] = "kept";
  report(realloc(outside, 0));  // uninitialised heap: no call at all
  char *p = static_cast<char *>(malloc(16));
  p[0] = 'y';
  report(p);
  report(realloc(p, 0));
  report(p[0]);
  report(malloc(0));
}

void realloc_moves_and_copies() {
  char *p = static_cast<char *>(malloc(32));
  for (int i = 0; i < 32; i++) p[i] = static_cast<char>('a' + i % 26);
  report(p);
  char *smaller = static_cast<char *>(realloc(p, 8));
  report(smaller);
  write(1, smaller, 16);  // the 8 copied bytes and whatever follows them

  char *last = static_cast<char *>(malloc(16));
  for (int i = 0; i < 16; i++) last[i] = static_cast<char>('A' + i);
  report(last);
  char *grown = static_cast<char *>(realloc(last, 24));
  report(grown);
  write(1, grown, 24);
}

// calloc zeroes exactly count * size bytes: the bytes past the end of the
// heap are marked first (they lie on a page the kernel has already mapped).
void calloc_zeroes_exactly() {
  report(malloc(16));
  unsigned char *end = static_cast<unsigned char *>(malloc(0));
  for (int i = 0; i < 16; i++) end[i] = 0xAA;
  report(calloc(0, 5));
  report(calloc(5, 0));
  report(end[0]);
  unsigned char *block = static_cast<unsigned char *>(calloc(3, 5));
  report(block);
  write(1, block, 16);
  report(malloc(0));
}

// Every size whose arithmetic overflows is refused, and the end of the heap
// stays where it was.
void overflowing_sizes() {
  char *p = static_cast<char *>(malloc(16));
  report(p);
  report(malloc(SIZE_MAX));
  report(malloc(SIZE_MAX - 14));      // n + 15 wraps
  report(malloc(SIZE_MAX - 31));      // rounds fine, but the end address wraps
  report(calloc(1ul << 32, 1ul << 32));  // the product wraps to 0
  report(calloc(SIZE_MAX, 2));
  report(realloc(p, SIZE_MAX));
  report(malloc(0));
}

void overflow_as_first_call() {
  report(malloc(SIZE_MAX));
  report(malloc(0));
}

const Scenario scenarios[] = {
    {"first_malloc", first_malloc},
    {"rounding_and_adjacency", rounding_and_adjacency},
    {"refused_then_retried", refused_then_retried},
    {"refused_later", refused_later},
    {"refused_by_the_kernel", refused_by_the_kernel},
    {"free_does_nothing", free_does_nothing},
    {"realloc_of_null_is_malloc", realloc_of_null_is_malloc},
    {"realloc_to_zero", realloc_to_zero},
    {"realloc_moves_and_copies", realloc_moves_and_copies},
    {"calloc_zeroes_exactly", calloc_zeroes_exactly},
    {"overflowing_sizes", overflowing_sizes},
    {"overflow_as_first_call", overflow_as_first_call},
};

}  // namespace

extern "C" int main(int argc, char **argv) { return run_scenario(argc, argv, scenarios); }
