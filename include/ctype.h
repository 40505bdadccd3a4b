/* SPDX-License-Identifier: MIT */
/*
 * ctype.h: character classes and case mapping in the C locale, the only
 * locale minnow has: exactly the ASCII classes. Bytes 0x80 to 0xff belong
 * to no class and map to themselves, and so does EOF (-1).
 *
 * The argument must be EOF or a value of unsigned char, as C asks; minnow
 * answers other values without reading out of bounds (it has no table),
 * classing them by their value as an int.
 *
 * Where minnow differs from glibc: a true result is 1, not a bit of a
 * class table (C promises only nonzero).
 *
 * Each function is exported by libminnow.a (the standard layer) and has an
 * inline form here, which a call expands to when the compiler optimises
 * (and, with gcc and clang, always): it evaluates its argument once, and
 * taking the address of isalpha gives the exported function.
 */
#ifndef MINNOW_CTYPE_H
#define MINNOW_CTYPE_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<ctype.h>)
#define MINNOW_CTYPE_H_FROM_HOST 1
#include_next <ctype.h>
#endif
#endif
#endif

#ifndef MINNOW_CTYPE_H_FROM_HOST

#ifdef __cplusplus
extern "C" {
#endif

int isalnum(int c);
int isalpha(int c);
int isblank(int c);
int iscntrl(int c);
int isdigit(int c);
int isgraph(int c);
int islower(int c);
int isprint(int c);
int ispunct(int c);
int isspace(int c);
int isupper(int c);
int isxdigit(int c);
int tolower(int c);
int toupper(int c);
int isascii(int c);
int toascii(int c);

/* The inline forms: unsigned arithmetic, one comparison or two, no table.
 * (MINNOW_C_DECLARATIONS leaves them out, for minnow's own source.) */
#if !defined(MINNOW_C_DECLARATIONS) && (defined(__GNUC__) || defined(__clang__))
#define __MINNOW_CTYPE_INLINE \
  extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int
#define __MINNOW_IN(c, first, count) ((unsigned)(c) - (unsigned)(first) < (unsigned)(count))

__MINNOW_CTYPE_INLINE isdigit(int c) { return __MINNOW_IN(c, '0', 10); }
__MINNOW_CTYPE_INLINE islower(int c) { return __MINNOW_IN(c, 'a', 26); }
__MINNOW_CTYPE_INLINE isupper(int c) { return __MINNOW_IN(c, 'A', 26); }
/* Setting bit 5 turns A-Z into a-z and maps no other value into a-z. */
__MINNOW_CTYPE_INLINE isalpha(int c) { return __MINNOW_IN((unsigned)c | 32u, 'a', 26); }
__MINNOW_CTYPE_INLINE isalnum(int c) {
  return __MINNOW_IN((unsigned)c | 32u, 'a', 26) | __MINNOW_IN(c, '0', 10);
}
__MINNOW_CTYPE_INLINE isxdigit(int c) {
  return __MINNOW_IN((unsigned)c | 32u, 'a', 6) | __MINNOW_IN(c, '0', 10);
}
__MINNOW_CTYPE_INLINE isblank(int c) { return (c == ' ') | (c == '\t'); }
/* \t \n \v \f \r are 9 to 13. */
__MINNOW_CTYPE_INLINE isspace(int c) { return (c == ' ') | __MINNOW_IN(c, '\t', 5); }
__MINNOW_CTYPE_INLINE iscntrl(int c) { return __MINNOW_IN(c, 0, 32) | (c == 127); }
__MINNOW_CTYPE_INLINE isprint(int c) { return __MINNOW_IN(c, ' ', 95); }
__MINNOW_CTYPE_INLINE isgraph(int c) { return __MINNOW_IN(c, '!', 94); }
__MINNOW_CTYPE_INLINE ispunct(int c) {
  return __MINNOW_IN(c, '!', 94) & !__MINNOW_IN((unsigned)c | 32u, 'a', 26) &
         !__MINNOW_IN(c, '0', 10);
}
__MINNOW_CTYPE_INLINE tolower(int c) { return __MINNOW_IN(c, 'A', 26) ? c | 32 : c; }
__MINNOW_CTYPE_INLINE toupper(int c) { return __MINNOW_IN(c, 'a', 26) ? c & ~32 : c; }
__MINNOW_CTYPE_INLINE isascii(int c) { return (c & ~0x7f) == 0; }
__MINNOW_CTYPE_INLINE toascii(int c) { return c & 0x7f; }

#undef __MINNOW_IN
#undef __MINNOW_CTYPE_INLINE
#endif

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_CTYPE_H_FROM_HOST */

#endif /* MINNOW_CTYPE_H */
