/* SPDX-License-Identifier: MIT */
/*
 * inttypes.h: strtoimax and strtoumax (the standard layer, see
 * bits/numbers.h: they parse as strtoll and strtoull do), imaxabs and
 * imaxdiv (as llabs and lldiv; intmax_t is long), and the PRI* and SCN*
 * macros of every integer type of stdint.h, spelt as glibc spells them,
 * which minnow's formatter (snprintf and kin) and scanner understand.
 */
#ifndef MINNOW_INTTYPES_H
#define MINNOW_INTTYPES_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<inttypes.h>)
/* Supplies the format strings that print and scan the stdint.h types, and declares the conversion,
   absolute value and division functions for intmax_t. A hosted C++ build that finds the host's own
   header takes that one, and this macro then skips everything below, so the two sets of
   definitions never meet. Otherwise each format macro must agree with the width its type has in
   stdint.h, so a change to a typedef there needs the matching change here. */
#define MINNOW_INTTYPES_H_FROM_HOST 1
#include_next <inttypes.h>
#endif
#endif
#endif

#ifndef MINNOW_INTTYPES_H_FROM_HOST

#include <stdint.h>

/* printf's conversions (glibc's spellings: intmax_t is long, so "ld"). */
#define PRId8 "d"
/* No h modifier is needed: a short passed to a variadic function is promoted to int, so %d reads
   it whole. */
#define PRId16 "d"
#define PRId32 "d"
/* The macros hold no percent sign, so flags and width can go before them: "%5" PRId64 "\n" joins
   into "%5ld\n". */
#define PRId64 "ld"
#define PRIdLEAST8 "d"
#define PRIdLEAST16 "d"
#define PRIdLEAST32 "d"
#define PRIdLEAST64 "ld"
#define PRIdFAST8 "d"
/* Long, unlike PRIdLEAST16, because int_fast16_t is 64 bits wide here. */
#define PRIdFAST16 "ld"
#define PRIdFAST32 "ld"
#define PRIdFAST64 "ld"
#define PRIdMAX "ld"
#define PRIdPTR "ld"
#define PRIi8 "i"
#define PRIi16 "i"
#define PRIi32 "i"
#define PRIi64 "li"
#define PRIiLEAST8 "i"
#define PRIiLEAST16 "i"
#define PRIiLEAST32 "i"
#define PRIiLEAST64 "li"
#define PRIiFAST8 "i"
#define PRIiFAST16 "li"
#define PRIiFAST32 "li"
#define PRIiFAST64 "li"
#define PRIiMAX "li"
#define PRIiPTR "li"
#define PRIo8 "o"
#define PRIo16 "o"
#define PRIo32 "o"
#define PRIo64 "lo"
#define PRIoLEAST8 "o"
#define PRIoLEAST16 "o"
#define PRIoLEAST32 "o"
#define PRIoLEAST64 "lo"
#define PRIoFAST8 "o"
#define PRIoFAST16 "lo"
#define PRIoFAST32 "lo"
#define PRIoFAST64 "lo"
#define PRIoMAX "lo"
#define PRIoPTR "lo"
#define PRIu8 "u"
#define PRIu16 "u"
#define PRIu32 "u"
#define PRIu64 "lu"
#define PRIuLEAST8 "u"
#define PRIuLEAST16 "u"
#define PRIuLEAST32 "u"
#define PRIuLEAST64 "lu"
#define PRIuFAST8 "u"
#define PRIuFAST16 "lu"
#define PRIuFAST32 "lu"
#define PRIuFAST64 "lu"
#define PRIuMAX "lu"
#define PRIuPTR "lu"
/* The whole promoted int is printed: a uint8_t of 255 gives ff, but an int8_t of -1 gives
   ffffffff. */
#define PRIx8 "x"
#define PRIx16 "x"
#define PRIx32 "x"
#define PRIx64 "lx"
#define PRIxLEAST8 "x"
#define PRIxLEAST16 "x"
#define PRIxLEAST32 "x"
#define PRIxLEAST64 "lx"
#define PRIxFAST8 "x"
#define PRIxFAST16 "lx"
#define PRIxFAST32 "lx"
#define PRIxFAST64 "lx"
#define PRIxMAX "lx"
#define PRIxPTR "lx"
#define PRIX8 "X"
#define PRIX16 "X"
#define PRIX32 "X"
#define PRIX64 "lX"
#define PRIXLEAST8 "X"
#define PRIXLEAST16 "X"
#define PRIXLEAST32 "X"
#define PRIXLEAST64 "lX"
#define PRIXFAST8 "X"
#define PRIXFAST16 "lX"
#define PRIXFAST32 "lX"
#define PRIXFAST64 "lX"
#define PRIXMAX "lX"
#define PRIXPTR "lX"

/* scanf's conversions. */
#define SCNd8 "hhd"
/* Scanning stores through a pointer, so the size must be exact, unlike in printing: a plain "d"
   would write four bytes into a two-byte int16_t. */
#define SCNd16 "hd"
#define SCNd32 "d"
#define SCNd64 "ld"
#define SCNdLEAST8 "hhd"
#define SCNdLEAST16 "hd"
#define SCNdLEAST32 "d"
#define SCNdLEAST64 "ld"
#define SCNdFAST8 "hhd"
#define SCNdFAST16 "ld"
#define SCNdFAST32 "ld"
#define SCNdFAST64 "ld"
#define SCNdMAX "ld"
#define SCNdPTR "ld"
/* The i conversions take the base from the prefix, which d does not: "010" reads as 8 here and as
   10 with SCNd8. */
#define SCNi8 "hhi"
#define SCNi16 "hi"
#define SCNi32 "i"
#define SCNi64 "li"
#define SCNiLEAST8 "hhi"
#define SCNiLEAST16 "hi"
#define SCNiLEAST32 "i"
#define SCNiLEAST64 "li"
#define SCNiFAST8 "hhi"
#define SCNiFAST16 "li"
#define SCNiFAST32 "li"
#define SCNiFAST64 "li"
#define SCNiMAX "li"
#define SCNiPTR "li"
#define SCNo8 "hho"
#define SCNo16 "ho"
#define SCNo32 "o"
#define SCNo64 "lo"
#define SCNoLEAST8 "hho"
#define SCNoLEAST16 "ho"
#define SCNoLEAST32 "o"
#define SCNoLEAST64 "lo"
#define SCNoFAST8 "hho"
#define SCNoFAST16 "lo"
#define SCNoFAST32 "lo"
#define SCNoFAST64 "lo"
#define SCNoMAX "lo"
#define SCNoPTR "lo"
#define SCNu8 "hhu"
#define SCNu16 "hu"
#define SCNu32 "u"
#define SCNu64 "lu"
#define SCNuLEAST8 "hhu"
#define SCNuLEAST16 "hu"
#define SCNuLEAST32 "u"
#define SCNuLEAST64 "lu"
#define SCNuFAST8 "hhu"
#define SCNuFAST16 "lu"
#define SCNuFAST32 "lu"
#define SCNuFAST64 "lu"
#define SCNuMAX "lu"
#define SCNuPTR "lu"
#define SCNx8 "hhx"
#define SCNx16 "hx"
#define SCNx32 "x"
#define SCNx64 "lx"
#define SCNxLEAST8 "hhx"
#define SCNxLEAST16 "hx"
#define SCNxLEAST32 "x"
#define SCNxLEAST64 "lx"
#define SCNxFAST8 "hhx"
#define SCNxFAST16 "lx"
#define SCNxFAST32 "lx"
#define SCNxFAST64 "lx"
#define SCNxMAX "lx"
#define SCNxPTR "lx"

#ifdef __cplusplus
extern "C" {
#endif

/* On overflow the result is INTMAX_MAX or INTMAX_MIN with errno set to ERANGE; as those are also
   valid values, clear errno before the call. If nothing converts, the result is 0 and *endptr is
   str. */
intmax_t strtoimax(const char *__restrict str, char **__restrict endptr, int base);
/* A leading minus is accepted and negates in unsigned arithmetic, so "-1" gives UINTMAX_MAX. */
uintmax_t strtoumax(const char *__restrict str, char **__restrict endptr, int base);

/* The quotient truncates toward zero and the remainder takes the numerator's sign: -7 divided by 2
   gives quot -3 and rem -1. */
typedef struct {
  intmax_t quot;
  intmax_t rem;
} imaxdiv_t;
/* INTMAX_MIN has no positive counterpart in intmax_t, so callers must exclude it. */
intmax_t imaxabs(intmax_t value);
/* The denominator must not be 0, nor -1 when the numerator is INTMAX_MIN, whose quotient would not
   fit. */
imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_INTTYPES_H_FROM_HOST */

#endif /* MINNOW_INTTYPES_H */
