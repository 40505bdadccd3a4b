/* SPDX-License-Identifier: MIT */
/*
 * bits/format.h: the standard layer's formatting functions, declared by
 * stdio.h. They are members of libminnow.a outside minnow.o, linked only
 * into programs that call them; all of them run one formatter.
 *
 * Directives: flags - + space # 0 (and ' I, which change nothing without a
 * locale); a width and a precision, given or * (a negative * width is the
 * - flag, a negative * precision is none); lengths hh h l ll q j z Z t L;
 * conversions d i u o x X c s p n % f F e E g G a A. The text is byte for
 * byte what glibc prints, every double and long double digit included
 * (exact decimal expansions, ties rounded to even): "(nil)" for a null %p,
 * "(null)" for a null %s when the precision allows all six bytes (else
 * nothing), "-nan" for a NaN with its sign set, %a with a leading 1 (0 for
 * subnormals) for doubles and the top four bits as the leading digit for
 * long doubles. An unknown conversion letter is printed back as its flags,
 * width, precision and letter.
 *
 * A call that fails returns -1 and sets errno as glibc does: EINVAL for a
 * directive cut short by the end of the format, EOVERFLOW for a width or
 * precision beyond INT_MAX and for a count beyond INT_MAX, EILSEQ for a
 * wide character outside ASCII, the kernel's error when a write of dprintf
 * fails (and EBADF for a dprintf with nothing to write on a descriptor that
 * is not open: glibc asks the descriptor for its position first), ENOMEM
 * when asprintf finds the heap full (then *strp is NULL, as after any
 * failure of asprintf). A call that succeeds leaves errno as it was.
 *
 * Where minnow differs from ISO C:
 *   - %lc and %ls (wide characters) handle ASCII only; any other character
 *     fails the call with -1, as glibc does in the C locale. No positional
 *     arguments (%1$d).
 *   - A format that ends inside a directive ("%", "%5l") fails the call with
 *     -1 after writing the text before it, as glibc does.
 *   - asprintf takes a block of exactly the text's size from the program's
 *     malloc: in standard mode, the default face, the real allocator, whose
 *     free gives it back; in the exact core the core's heap, which never
 *     takes memory back.
 *   - dprintf gathers its output in 512-byte writes.
 *
 * A program that formats integers only can leave the floating-point
 * conversions (about 3 KB) out at link time, the way picolibc lets a
 * program pick its integer-only printf: link with
 *   -Wl,--wrap=snprintf,--wrap=dprintf,--wrap=asprintf,--wrap=fprintf
 * (the linker then sends each call to minnow's integer-only entry point of
 * that name, __wrap_snprintf and so on; bits/scan.h names the scanner's). Those run the same formatter without
 * the floating-point conversions; a floating-point directive that reaches
 * one writes "minnow: %f without a double" to descriptor 2 and ends the
 * program with status 127, so the choice never prints something wrong.
 * Without the flags, each function links the conversions, and names stay
 * plain functions: no macro stands in for snprintf, dprintf, asprintf or
 * fprintf. (vfprintf, vprintf and the v* forms always link them.)
 *
 * Plain formats need less still. A call of snprintf whose format is a
 * literal of at most 127 bytes with plain directives only:
 *   %d %i %u %o %x %X, each bare or with the length l, ll, z, j or t;
 *   %c %s %%; none with a flag, width or precision,
 * goes to minnow's plain entry point, which runs the same formatter but
 * links neither the floating-point conversions nor the code for flags,
 * widths, precisions and the other conversions (about 4 KB together). The
 * output is the same. The compiler decides, call by call, when it can read
 * the literal: clang always (its enable_if attribute), g++ and gcc when
 * they optimise (-O1 and up, -Os, -Oz; without, every call is snprintf's
 * own). A program whose snprintf calls all have plain literal formats, and
 * that calls no other formatting function, carries only the plain
 * directives, with the integer-only link or without.
 */
#ifndef MINNOW_BITS_FORMAT_H
#define MINNOW_BITS_FORMAT_H
#pragma GCC system_header

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

int snprintf(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __attribute__((__format__(__printf__, 3, 4)));
int vsnprintf(char *__restrict dest, size_t size, const char *__restrict format,
              __builtin_va_list args) __attribute__((__format__(__printf__, 3, 0)));
int vsprintf(char *__restrict dest, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__printf__, 2, 0)));
int dprintf(int fd, const char *__restrict format, ...)
    __attribute__((__format__(__printf__, 2, 3)));
int vdprintf(int fd, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__printf__, 2, 0)));
int asprintf(char **__restrict strp, const char *__restrict format, ...)
    __attribute__((__format__(__printf__, 2, 3)));
int vasprintf(char **__restrict strp, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__printf__, 2, 0)));

int __minnow_snprintf_int(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __attribute__((__format__(__printf__, 3, 4)));
int __minnow_dprintf_int(int fd, const char *__restrict format, ...)
    __attribute__((__format__(__printf__, 2, 3)));
int __minnow_asprintf_int(char **__restrict strp, const char *__restrict format, ...)
    __attribute__((__format__(__printf__, 2, 3)));

int __minnow_snprintf_plain(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __attribute__((__format__(__printf__, 3, 4)));

#ifndef MINNOW_C_DECLARATIONS

#include "literal_scan.h"

/* Plain directives as a machine over the format's bytes
 * (bits/literal_scan.h). A byte's class: 1 '%'; 2 d i u o x X; 3 c s; 4 l;
 * 5 z j t; 6 the terminating zero; 0 any other. States: 0 text; 1 after a
 * run of '%' of odd length, a directive whose letters come next; 2 after
 * its l; 3 after its ll, z, j or t, which an integer letter ends; 4 a
 * directive that is not plain, which stays. */
#define __MINNOW_PLAIN_CLASS(c)                                                            \
  ("\6\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"               \
   "\0\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"               \
   "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\2\0\0\0\0\0\0\0"               \
   "\0\0\0\3\2\0\0\0\0\2\5\0\4\0\0\2\0\0\0\3\5\2\0\0\2\0\5\0\0\0\0\0" __MINNOW_CLASS0_32 \
   __MINNOW_CLASS0_32 __MINNOW_CLASS0_32 __MINNOW_CLASS0_32)[(unsigned char)(c)]
#define __MINNOW_PLAIN_NEXT(s, c)                                                     \
  ("\0\1\0\0\0\0\0" "\4\0\0\0\2\3\4" "\4\4\0\4\3\4\4" "\4\4\0\4\4\4\4" "\4\4\4\4\4\4\4") \
      [(s) * 7 + __MINNOW_PLAIN_CLASS(c)]
/* f, of length n, is a literal with plain directives only, all within its
 * first 127 bytes. */
#define __MINNOW_PLAIN_FORMAT(f, n) ((n) < 128 && __MINNOW_SCAN128(__MINNOW_PLAIN_NEXT, f, n) == 0)

#if defined(__clang__)

/* clang picks this declaration over the one above where the condition
 * holds for the call's arguments, and the other one elsewhere (a format
 * that is not a literal, or a function pointer to snprintf). */
int snprintf(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__printf__, 3, 4),
                   __enable_if__(__MINNOW_PLAIN_FORMAT(format, __builtin_strlen(format)), "a plain literal format")))
    __asm__("__minnow_snprintf_plain");

#elif defined(__GNUC__) && defined(__OPTIMIZE__)

int __minnow_snprintf_call(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __asm__("snprintf");
int __minnow_snprintf_plain_call(char *__restrict dest, size_t size,
                                 const char *__restrict format, ...)
    __asm__("__minnow_snprintf_plain");

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int snprintf(
    char *__restrict dest, size_t size, const char *__restrict format, ...) {
  __SIZE_TYPE__ __minnow_length = __builtin_strlen(format);
  int __minnow_state = 0;
  __MINNOW_SCAN128_STEPS(__MINNOW_PLAIN_NEXT, format, __minnow_length, __minnow_state)
  if (__builtin_constant_p(__minnow_length) && __minnow_length < 128 &&
      __builtin_constant_p(__minnow_state) && __minnow_state == 0)
    return __minnow_snprintf_plain_call(dest, size, format, __builtin_va_arg_pack());
  return __minnow_snprintf_call(dest, size, format, __builtin_va_arg_pack());
}

#endif /* __clang__, gcc optimising */
#endif /* !MINNOW_C_DECLARATIONS */

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_FORMAT_H */
