/*
 * inttypes.h: strtoimax and strtoumax (the standard layer, see
 * bits/numbers.h: they parse as strtoll and strtoull do) and the printf
 * length macros for the exact-width types, which minnow's formatter
 * (snprintf and kin) understands.
 */
#ifndef MINNOW_INTTYPES_H
#define MINNOW_INTTYPES_H

#include <stdint.h>

#ifndef PRId8 /* a C++ program may have the host's already */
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
#endif

#ifdef __cplusplus
extern "C" {
#endif

intmax_t strtoimax(const char *__restrict str, char **__restrict endptr, int base);
uintmax_t strtoumax(const char *__restrict str, char **__restrict endptr, int base);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_INTTYPES_H */
