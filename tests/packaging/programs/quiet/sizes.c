/* SPDX-License-Identifier: MIT */
/* Fixed-width integers printed and read with the inttypes.h macros, and
 * strtoimax, imaxabs and imaxdiv. */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

/* Prints integers of fixed, least, fast and maximum width, then parses two strings and prints the
   results. Each format macro has to match the type of its argument, since the width behind a type
   such as int64_t differs between platforms. A failed scan ends the program early with a failure
   status. */
int main(void) {
  const int8_t small = -100;
  const uint16_t port = 8080;
  const int32_t offset = -123456;
  const uint32_t mask = 0xdeadbeefu;
  const int64_t big = -9000000000000000000LL;
  const uint64_t bigger = UINT64_MAX;
  printf("%" PRId8 " %" PRIu16 " %" PRIi32 " %" PRIx32 " %" PRIX32 "\n", small, port, offset, mask,
         mask);
  printf("%" PRId64 " %" PRIu64 " %#" PRIx64 " %" PRIo64 "\n", big, bigger, bigger, (uint64_t)8);
  const intmax_t most = INTMAX_MAX;
  const uintptr_t where = (uintptr_t)&most;
  printf("%" PRIdMAX " %s %" PRIuFAST32 " %" PRIdLEAST16 "\n", most,
         where != 0 ? "addressed" : "null", (uint_fast32_t)7, (int_least16_t)-3);

  int64_t read_back;
  uint32_t read_mask;
  if (sscanf("-42 ff", "%" SCNd64 " %" SCNx32, &read_back, &read_mask) != 2) return EXIT_FAILURE;
  /* "ff" was read as hexadecimal and is printed in decimal, as 255. */
  printf("scanned %" PRId64 " and %" PRIu32 "\n", read_back, read_mask);

  char *end;
  /* Parsing stops at the space, so end points at " rest". */
  const intmax_t parsed = strtoimax("-77 rest", &end, 10);
  /* Division truncates toward zero and the remainder takes the sign of the dividend: -77 gives -7
     and -7. */
  const imaxdiv_t split = imaxdiv(parsed, 10);
  printf("strtoimax %" PRIdMAX " then '%s', |x| %" PRIdMAX ", /10 %" PRIdMAX " r %" PRIdMAX "\n",
         parsed, end, imaxabs(parsed), split.quot, split.rem);
  printf("SIZE_MAX %zu, INT64_MIN %" PRId64 "\n", (size_t)SIZE_MAX, INT64_MIN);
  return EXIT_SUCCESS;
}
