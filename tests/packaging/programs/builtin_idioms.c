/* SPDX-License-Identifier: MIT */
/* Idioms that the compiler's builtins take the call out of, each in a
 * function of its own for the test to read in the program's disassembly:
 * in standard mode, the default face, load_eight is one load and
 * literal_length returns 3, with no call; in the exact core, built without
 * the builtins, they call memcpy and strlen, and core_text calls the core's
 * printf, whose documented writes (one a byte) a puts would change. */
#include <stdio.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((__noinline__)) unsigned long long load_eight(const void *p) {
  unsigned long long v;
  memcpy(&v, p, 8);
  return v;
}

__attribute__((__noinline__)) size_t literal_length(void) { return strlen("abc"); }

__attribute__((__noinline__)) void core_text(void) { printf("text\n"); }

#ifdef __cplusplus
}
#endif

/* Called through pointers the compiler cannot see through, so that it keeps
 * each function whole (clang would otherwise fold literal_length's constant
 * into main and leave the function out). */
static unsigned long long (*volatile load)(const void *) = load_eight;
static size_t (*volatile length)(void) = literal_length;
static void (*volatile text)(void) = core_text;

int main(void) {
  static const unsigned char bytes[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  text();
  printf("%d %d\n", (int)(load(bytes + 1) >> 56), (int)length());
  return 0;
}
