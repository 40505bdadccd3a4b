/* SPDX-License-Identifier: MIT */
/*
 * bits/string_standard.h: the standard layer's string and memory searches,
 * copies and tokenisers, declared by string.h. Members of libminnow.a
 * outside minnow.o, linked only into programs that call them.
 *
 * memchr, memrchr, strrchr and strnlen scan 16 bytes at a time (32 with
 * AVX2, where the processor has it) with aligned loads: such a load never
 * leaves the page of a byte the call may read, so a string that ends right
 * before an unmapped page is safe. memmem, strcasestr and standard mode's
 * strstr (string.h) find candidates by two neighbouring bytes of the
 * needle (its first two that differ) the same way, with loads that also
 * stay in pages the call may read, and take time linear in the haystack's
 * and the needle's lengths (the Two-Way algorithm takes over where the
 * candidates would cost more): a 20,000-byte needle that almost matches
 * everywhere is looked for in 2 MiB in a few milliseconds. Every other
 * routine here reads byte by byte, never past a terminator or past n.
 *
 * strdup and strndup take their block from the program's malloc: in
 * standard mode, the default face, the real allocator, whose free gives it
 * back; in the exact core the core's bump allocator, whose free gives
 * nothing back (see stdlib.h). Out of memory, they return NULL and set errno
 * to ENOMEM.
 *
 * strtok keeps its position in one global: not thread-safe, as C allows;
 * strtok_r and strsep keep it in the caller's pointer.
 *
 * strcoll and strxfrm work in the C locale, the only one minnow has:
 * strcoll is strcmp, strxfrm copies. Like strcmp, strcoll returns the exact
 * difference of the first unequal pair of unsigned bytes.
 *
 * memrchr, memmem, strnlen, strdup, strndup, strtok_r, strsep, stpcpy and
 * stpncpy are POSIX's or GNU's; minnow declares them always, with no
 * feature-test macro needed. GNU's strcasestr (strstr with A-Z and a-z
 * compared as one, as in the C locale) is declared as glibc declares it:
 * with _GNU_SOURCE, and always in C++.
 */
#ifndef MINNOW_BITS_STRING_STANDARD_H
#define MINNOW_BITS_STRING_STANDARD_H
#pragma GCC system_header

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if !defined(__cplusplus) || defined(MINNOW_C_DECLARATIONS)
void *memchr(const void *s, int c, size_t n);
void *memrchr(const void *s, int c, size_t n);
char *strrchr(const char *s, int c);
char *strpbrk(const char *s, const char *accept);
#if defined(__cplusplus) || defined(_GNU_SOURCE)
char *strcasestr(const char *haystack, const char *needle);
#endif
#endif
void *memmem(const void *haystack, size_t haystack_length, const void *needle,
             size_t needle_length);
size_t strnlen(const char *s, size_t max);
char *strdup(const char *s);
char *strndup(const char *s, size_t n);
char *strncat(char *__restrict dest, const char *__restrict src, size_t n);
char *strtok(char *__restrict s, const char *__restrict delimiters);
char *strtok_r(char *__restrict s, const char *__restrict delimiters, char **__restrict saved);
char *strsep(char **__restrict string, const char *__restrict delimiters);
size_t strspn(const char *s, const char *accept);
size_t strcspn(const char *s, const char *reject);
char *stpcpy(char *__restrict dest, const char *__restrict src);
char *stpncpy(char *__restrict dest, const char *__restrict src, size_t n);
int strcoll(const char *a, const char *b);
size_t strxfrm(char *__restrict dest, const char *__restrict src, size_t n);

#ifdef __cplusplus
}
#endif

/* C++ has the searches as a const and a non-const overload, as its
 * standard asks (memrchr too, as glibc gives it); each pair is minnow's one
 * function of that name. */
#if defined(__cplusplus) && !defined(MINNOW_C_DECLARATIONS)
extern "C++" {
void *memchr(void *s, int c, size_t n) __asm__("memchr");
const void *memchr(const void *s, int c, size_t n) __asm__("memchr");
void *memrchr(void *s, int c, size_t n) __asm__("memrchr");
const void *memrchr(const void *s, int c, size_t n) __asm__("memrchr");
char *strrchr(char *s, int c) __asm__("strrchr");
const char *strrchr(const char *s, int c) __asm__("strrchr");
char *strpbrk(char *s, const char *accept) __asm__("strpbrk");
const char *strpbrk(const char *s, const char *accept) __asm__("strpbrk");
char *strcasestr(char *haystack, const char *needle) __asm__("strcasestr");
const char *strcasestr(const char *haystack, const char *needle) __asm__("strcasestr");
}
#endif

#endif /* MINNOW_BITS_STRING_STANDARD_H */
