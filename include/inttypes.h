/*
 * inttypes.h: strtoimax and strtoumax (the standard layer, see
 * bits/numbers.h: they parse as strtoll and strtoull do), imaxabs and
 * imaxdiv (as llabs and lldiv; intmax_t is long), and the printf
 * length macros for the exact-width types, which minnow's formatter
 * (snprintf and kin) understands.
 */
#ifndef MINNOW_INTTYPES_H
#define MINNOW_INTTYPES_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<inttypes.h>)
#define MINNOW_INTTYPES_H_FROM_HOST 1
#include_next <inttypes.h>
#endif
#endif
#endif

#ifndef MINNOW_INTTYPES_H_FROM_HOST

#include <stdint.h>

#define PRId8 "d"
#define PRId16 "d"
#define PRId32 "d"
#define PRId64 "ld"
#define PRIdMAX "jd"
#define PRIdPTR "ld"
#define PRIi64 "li"
#define PRIu8 "u"
#define PRIu16 "u"
#define PRIu32 "u"
#define PRIu64 "lu"
#define PRIuMAX "ju"
#define PRIuPTR "lu"
#define PRIx8 "x"
#define PRIx16 "x"
#define PRIx32 "x"
#define PRIx64 "lx"
#define PRIxMAX "jx"
#define PRIxPTR "lx"
#define PRIX64 "lX"
#define PRIo64 "lo"

#ifdef __cplusplus
extern "C" {
#endif

intmax_t strtoimax(const char *__restrict str, char **__restrict endptr, int base);
uintmax_t strtoumax(const char *__restrict str, char **__restrict endptr, int base);

typedef struct {
  intmax_t quot;
  intmax_t rem;
} imaxdiv_t;
intmax_t imaxabs(intmax_t value);
imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_INTTYPES_H_FROM_HOST */

#endif /* MINNOW_INTTYPES_H */
