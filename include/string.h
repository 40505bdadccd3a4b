/* SPDX-License-Identifier: MIT */
/*
 * string.h: minnow's string and memory routines.
 *
 * Strings: byte loops that never read past a terminator (or past n).
 * strcmp and strncmp return the exact difference of the first unequal pair
 * of unsigned bytes (first minus second, -255..255), not just its sign.
 * strchr never matches the terminator: a search for 0 (or any c whose low
 * 8 bits are 0, such as 256) returns NULL; only the low 8 bits of c count.
 * strstr compares each position of the haystack with the needle in turn:
 * its time grows with the product of the two lengths.
 * In standard mode (the default face, without MINNOW_CORE) strchr and
 * strstr are the standard layer's: that strchr finds the terminator as C
 * says, and that strstr (with memmem and strcasestr, bits/string_standard.h)
 * takes time linear in the two lengths.
 *
 * Memory: byte loops over exactly n bytes. memcmp returns the exact
 * difference of the first unequal pair of unsigned bytes, like strcmp.
 * memcpy copies forward without looking at overlap; memmove is exact for
 * any overlap.
 *
 * Error texts (the standard layer: members of libminnow.a outside minnow.o,
 * linked only into programs that call them): strerror gives glibc's English
 * text for each of Linux's error numbers 0 to 133 and "Unknown error N" for
 * any other int (negative ones, and 41 and 58, which Linux leaves unused),
 * the latter in a buffer that the next such call overwrites (one buffer:
 * minnow runs one thread). strerror_r has glibc's two forms: in C++ and
 * with _GNU_SOURCE, GNU's char *strerror_r, which
 * returns the text itself and writes to buf (cut to buflen - 1 bytes and
 * terminated) only for an unknown number; otherwise POSIX's int strerror_r
 * (the symbol __xpg_strerror_r), which puts the text in buf, cut to fit and
 * terminated, and returns 0, ERANGE when it was cut, or EINVAL for an unknown
 * number (whose text still goes in buf). With buflen 0 neither stores
 * anything. GNU's strerrordesc_np (the text, or NULL for an unknown number)
 * and strerrorname_np ("EPERM" and so on, "0" for 0, NULL for an unknown
 * number) come with the GNU form. None of them changes errno. There is no
 * locale: the texts are always those of glibc's C locale.
 */
#ifndef MINNOW_STRING_H
#define MINNOW_STRING_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<string.h>)
#define MINNOW_STRING_H_FROM_HOST 1
#include_next <string.h>
#ifdef MINNOW_STANDARD
/* The host's strchr and strstr overloads carry the names strchr and strstr
 * themselves, so in standard mode this file's calls of them are sent to the
 * standard layer's strchr and strstr by the assembler. */
__asm__(".set strchr, __minnow_strchr\n.set strstr, __minnow_strstr");
#endif
#endif
#endif
#endif

#ifndef MINNOW_STRING_H_FROM_HOST

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

size_t strlen(const char *s);
char *strcpy(char *dest, const char *src);
char *strncpy(char *dest, const char *src, size_t n);
char *strcat(char *dest, const char *src);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
#ifdef MINNOW_STANDARD
#define __MINNOW_STRCHR "__minnow_strchr"
#define __MINNOW_STRSTR "__minnow_strstr"
#else
#define __MINNOW_STRCHR "strchr"
#define __MINNOW_STRSTR "strstr"
#endif
#if !defined(__cplusplus) || defined(MINNOW_C_DECLARATIONS)
#ifdef MINNOW_STANDARD
char *strchr(const char *s, int c) __asm__("__minnow_strchr");
char *strstr(const char *haystack, const char *needle) __asm__("__minnow_strstr");
#else
char *strchr(const char *s, int c);
char *strstr(const char *haystack, const char *needle);
#endif
#endif

void *memset(void *dest, int c, size_t n);
void *memcpy(void *dest, const void *src, size_t n);
void *memmove(void *dest, const void *src, size_t n);
int memcmp(const void *a, const void *b, size_t n);

char *strerror(int errnum);
int __xpg_strerror_r(int errnum, char *buf, size_t buflen);
#if defined(__cplusplus) || defined(_GNU_SOURCE)
char *strerror_r(int errnum, char *buf, size_t buflen);
const char *strerrordesc_np(int errnum);
const char *strerrorname_np(int errnum);
#else
int strerror_r(int errnum, char *buf, size_t buflen) __asm__("__xpg_strerror_r");
#endif

#ifdef __cplusplus
}
#endif

#include "bits/string_standard.h"
#include "bits/signal_text.h"

/* C++ has strchr and strstr as a const and a non-const overload, as its
 * standard asks; both are minnow's one function of that name. (Defining
 * MINNOW_C_DECLARATIONS keeps the C declarations, for minnow's own source.) */
#if defined(__cplusplus) && !defined(MINNOW_C_DECLARATIONS)
extern "C++" {
char *strchr(char *s, int c) __asm__(__MINNOW_STRCHR);
const char *strchr(const char *s, int c) __asm__(__MINNOW_STRCHR);
char *strstr(char *haystack, const char *needle) __asm__(__MINNOW_STRSTR);
const char *strstr(const char *haystack, const char *needle) __asm__(__MINNOW_STRSTR);
}
#endif

#endif /* MINNOW_STRING_H_FROM_HOST */

#endif /* MINNOW_STRING_H */
