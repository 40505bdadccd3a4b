/* SPDX-License-Identifier: MIT */
/*
 * bits/format.h: the standard layer's formatting functions, declared by
 * stdio.h. They are members of libminnow.a outside minnow.o, linked only
 * into programs that call them; all of them run one formatter.
 *
 * Directives: flags - + space # 0 (and ' I, which change nothing without a
 * locale); a width and a precision, given or * (a negative * width is the
 * - flag, a negative * precision is none); lengths hh h l ll q j z Z t L;
 * conversions d i u o x X c s p n % f F e E g G a A, C and S (%lc and %ls)
 * and m (strerror of errno, or with # the error's name, or its number where
 * it has none); POSIX's positions: %n$ takes the n-th argument, *m$ and
 * .*m$ a width and a precision from the m-th. The text is byte for byte
 * what glibc prints, every double and long double digit included (exact
 * decimal expansions, ties rounded to even): "(nil)" for a null %p,
 * "(null)" for a null %s when the precision allows all six bytes (else
 * nothing), "-nan" for a NaN with its sign set, %a with a leading 1 (0 for
 * subnormals) for doubles and the top four bits as the leading digit for
 * long doubles. Every length but h and hh makes %c and %s wide; ll and q
 * make a floating-point argument a long double, as L does.
 *
 * glibc's ways with positions, which minnow keeps: a directive without a
 * number in a format with numbers takes the next argument in order,
 * counted from the first whatever the numbered ones take, and a directive
 * before the first number is written first and then counted in; a number
 * no directive names is read as an int, and one named twice as the last
 * directive says. From the first position, an unknown conversion letter or
 * an h before a conversion that is not an integer's, the rest of the call
 * is glibc's positional pass: an unknown conversion, and a directive the
 * format's end cuts short, is printed back as "%", its flags, width,
 * precision and letter; a width, precision or position past INT_MAX there
 * is none (the position the next in order); q and L before an integer
 * conversion read an int and leave %c and %s narrow; and a 0 flag that a
 * negative width argument makes left-justified pads a decimal
 * floating-point conversion on the right with zeros (%a not at all).
 *
 * A call that fails returns -1 and sets errno as glibc does: EINVAL for a
 * directive cut short by the end of the format, EOVERFLOW for a width or
 * precision beyond INT_MAX and for a count beyond INT_MAX (a * width of
 * INT_MIN is a field of 2^31 bytes, and an empty field unpadded), EILSEQ
 * for a wide character outside ASCII, the kernel's error when a write of
 * dprintf fails (and EBADF for a dprintf with nothing to write on a
 * descriptor that is not open: glibc asks the descriptor for its position
 * first), ENOMEM when asprintf finds the heap full (then *strp is NULL, as
 * after any failure of asprintf). A call that succeeds leaves errno as it
 * was.
 *
 * Where minnow differs from ISO C and glibc:
 *   - %lc and %ls (wide characters) handle ASCII only; any other character
 *     fails the call with -1, as glibc does in the C locale.
 *   - A format that ends inside a directive ("%", "%5l") fails the call with
 *     -1 after writing the text before it, as glibc does.
 *   - A call whose positional pass names more than NL_ARGMAX (4,096)
 *     arguments fails with EINVAL before that pass writes anything; glibc
 *     allocates room for that many, fails with ENOMEM when it cannot, and
 *     reads them.
 *   - A floating-point conversion with a * width of INT_MIN fails with
 *     EOVERFLOW, as every other conversion does; glibc's returns -1 with
 *     errno as it was.
 *   - asprintf takes a block of exactly the text's size from the program's
 *     malloc: in standard mode, the default face, the real allocator, whose
 *     free gives it back; in the exact core the core's heap, which never
 *     takes memory back.
 *   - dprintf gathers its output in 512-byte writes.
 *
 * Positions, %m, %C, %S and the directives glibc hands its positional
 * pass are written by minnow's positional pass, an object of its own that
 * only calls which can meet them link. Where stdio.h can read the format,
 * a literal of at most 127 bytes whose every directive the complete
 * directives take whole, the call goes to the function itself; every other
 * call (a format that is not a literal, a literal with one of those, a
 * pointer to the function, a build without optimisation under gcc) goes to
 * __minnow_NAME_any (NAME: printf, sprintf, snprintf, fprintf, dprintf,
 * asprintf), which links the pass and jumps to NAME. The v-forms, whose
 * formats no header reads, link it always. A program whose formats are all
 * such literals carries none of it. Only code that calls the functions by
 * their own names without these declarations (compiled against other
 * headers) can bring such a format to a program without the pass: the call
 * stops at a trap there.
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
 * fprintf. (vfprintf, vprintf and the v* forms always link them.) A call
 * through __minnow_NAME_any reaches the integer-only entry point too.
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

/* Where stdio.h sends a call: to the function's own name when it has read
 * the format, a literal, and found only directives the complete directives
 * take whole (__MINNOW_CHECKED_FORMAT below), else to __minnow_NAME_any,
 * which links the positional pass and goes on to NAME. The declarations
 * carry the second name (__MINNOW_UNCHECKED_AS), which a pointer to the
 * function and a call that reads no format (gcc without optimisation) take;
 * clang's declarations with a condition and gcc's inline wrappers call the
 * first. minnow's own sources (MINNOW_C_DECLARATIONS,
 * __MINNOW_LIBRARY_BUILD) keep the plain names. */
#if !defined(MINNOW_C_DECLARATIONS) && !defined(__MINNOW_LIBRARY_BUILD)
#define __MINNOW_ROUTES_FORMATS 1
#define __MINNOW_UNCHECKED_AS(unchecked) __asm__(unchecked)
#define __MINNOW_STANDARD_AS(checked, unchecked) __asm__(unchecked)
#else
#define __MINNOW_UNCHECKED_AS(unchecked)
#define __MINNOW_STANDARD_AS(checked, unchecked) __asm__(checked)
#endif

#ifdef __cplusplus
extern "C" {
#endif

int snprintf(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __MINNOW_UNCHECKED_AS("__minnow_snprintf_any") __attribute__((__format__(__printf__, 3, 4)));
int vsnprintf(char *__restrict dest, size_t size, const char *__restrict format,
              __builtin_va_list args) __attribute__((__format__(__printf__, 3, 0)));
int vsprintf(char *__restrict dest, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__printf__, 2, 0)));
int dprintf(int fd, const char *__restrict format, ...)
    __MINNOW_UNCHECKED_AS("__minnow_dprintf_any") __attribute__((__format__(__printf__, 2, 3)));
int vdprintf(int fd, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__printf__, 2, 0)));
int asprintf(char **__restrict strp, const char *__restrict format, ...)
    __MINNOW_UNCHECKED_AS("__minnow_asprintf_any") __attribute__((__format__(__printf__, 2, 3)));
int vasprintf(char **__restrict strp, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__printf__, 2, 0)));

#ifdef MINNOW_STANDARD
/* Standard mode's printf and sprintf (stdio.h): the exact core's are
 * minnow.o's own. */
int printf(const char *__restrict format, ...)
    __MINNOW_STANDARD_AS("__minnow_printf", "__minnow_printf_any")
    __attribute__((__format__(__printf__, 1, 2)));
int sprintf(char *__restrict dest, const char *__restrict format, ...)
    __MINNOW_STANDARD_AS("__minnow_sprintf", "__minnow_sprintf_any")
    __attribute__((__format__(__printf__, 2, 3)));
#endif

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

/* The directives the complete directives take whole, as a machine over the
 * format's bytes that reads each directive as they do: flags, a width (*
 * or digits), a precision (. and * or digits), one length (hh and ll
 * count as one) and a conversion they know (d i o u x X n, or after any
 * length but a lone h also c s p f F e E g G a A, or %). Anything else in a
 * directive (a position's $, %m, %C, %S, an unknown letter, a digit after a
 * *, h before a conversion that is not an integer's) is the positional
 * pass's, as in glibc. A byte's class: 1 '%'; 2 the flags - + space # ' I;
 * 3 '0'; 4 the digits 1 to 9; 5 '.'; 6 '*'; 7 h; 8 l; 9 the other lengths
 * q L j z Z t; 10 the integer conversions d i o u x X n; 11 the terminating
 * zero (a directive cut short fails in the complete directives, as in
 * glibc); 12 the other conversions c s p f F e E g G a A; 0 any other.
 * States: 0 text; 1 after '%' and flags; 2 in the width's digits; 3 after
 * the width's *; 4 after '.'; 5 in the precision's digits; 6 after its *;
 * 7 after h; 8 after l; 9 after the whole length; 10 a directive for the
 * positional pass, which stays. */
#define __MINNOW_CHECKED_CLASS(c)                                                             \
  ("\13\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"                  \
   "\2\0\0\2\0\1\0\2\0\0\6\2\0\2\5\0\3\4\4\4\4\4\4\4\4\4\0\0\0\0\0\0"                   \
   "\0\14\0\0\0\14\14\14\0\2\0\0\11\0\0\0\0\0\0\0\0\0\0\0\12\0\11\0\0\0\0\0"            \
   "\0\14\0\14\12\14\14\14\7\12\11\0\10\0\12\12\14\11\0\14\11\12\0\0\12\0\11\0\0\0\0\0"   \
   __MINNOW_CLASS0_32 __MINNOW_CLASS0_32 __MINNOW_CLASS0_32 __MINNOW_CLASS0_32)[(unsigned char)(c)]
#define __MINNOW_CHECKED_NEXT(s, c)                                                 \
  ("\0\1\0\0\0\0\0\0\0\0\0\0\0" "\12\0\1\1\2\4\3\7\10\11\0\0\0"                     \
   "\12\0\12\2\2\4\12\7\10\11\0\0\0" "\12\0\12\12\12\4\12\7\10\11\0\0\0"            \
   "\12\0\12\5\5\12\6\7\10\11\0\0\0" "\12\0\12\5\5\12\12\7\10\11\0\0\0"             \
   "\12\0\12\12\12\12\12\7\10\11\0\0\0" "\12\0\12\12\12\12\12\11\12\12\0\0\12"      \
   "\12\0\12\12\12\12\12\12\11\12\0\0\0" "\12\0\12\12\12\12\12\12\12\12\0\0\0"      \
   "\12\12\12\12\12\12\12\12\12\12\12\12\12")[(s) * 13 + __MINNOW_CHECKED_CLASS(c)]
/* f, of length n, is a literal whose directives the complete directives
 * take whole, all within its first 127 bytes. */
#define __MINNOW_CHECKED_FORMAT(f, n) \
  ((n) < 128 && __MINNOW_SCAN128(__MINNOW_CHECKED_NEXT, f, n) != 10)

#if defined(__clang__)

/* clang picks a declaration with conditions over the one above where they
 * hold for the call's arguments (the one with more of them where both
 * do), and the one above elsewhere (a format that is not a literal, or a
 * function pointer). */
#ifdef __MINNOW_ROUTES_FORMATS
#define __MINNOW_IF_CHECKED(format) \
  __enable_if__(__MINNOW_CHECKED_FORMAT(format, __builtin_strlen(format)), "a checked literal format")
int snprintf(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__printf__, 3, 4), __MINNOW_IF_CHECKED(format)))
    __asm__("snprintf");
int dprintf(int fd, const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__printf__, 2, 3), __MINNOW_IF_CHECKED(format)))
    __asm__("dprintf");
int asprintf(char **__restrict strp, const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__printf__, 2, 3), __MINNOW_IF_CHECKED(format)))
    __asm__("asprintf");
int snprintf(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__printf__, 3, 4), __MINNOW_IF_CHECKED(format),
                   __enable_if__(__MINNOW_PLAIN_FORMAT(format, __builtin_strlen(format)), "a plain literal format")))
    __asm__("__minnow_snprintf_plain");
#ifdef MINNOW_STANDARD
int printf(const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__printf__, 1, 2), __MINNOW_IF_CHECKED(format)))
    __asm__("__minnow_printf");
int sprintf(char *__restrict dest, const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__printf__, 2, 3), __MINNOW_IF_CHECKED(format)))
    __asm__("__minnow_sprintf");
#endif
#else
int snprintf(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__printf__, 3, 4),
                   __enable_if__(__MINNOW_PLAIN_FORMAT(format, __builtin_strlen(format)), "a plain literal format")))
    __asm__("__minnow_snprintf_plain");
#endif

#elif defined(__GNUC__) && defined(__OPTIMIZE__)

int __minnow_snprintf_call(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __asm__("snprintf");
int __minnow_snprintf_plain_call(char *__restrict dest, size_t size,
                                 const char *__restrict format, ...)
    __asm__("__minnow_snprintf_plain");

#ifdef __MINNOW_ROUTES_FORMATS

/* gcc's inline wrappers read the format with this, folded to 1 or 0 where
 * it is a literal; each wrapper tests the fold with __builtin_constant_p. */
extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int
__minnow_checked_format(const char *__restrict format) {
  __SIZE_TYPE__ __minnow_length = __builtin_strlen(format);
  int __minnow_state = 0;
  __MINNOW_SCAN128_STEPS(__MINNOW_CHECKED_NEXT, format, __minnow_length, __minnow_state)
  return __minnow_length < 128 && __minnow_state != 10;
}

int __minnow_snprintf_any_call(char *__restrict dest, size_t size, const char *__restrict format, ...)
    __asm__("__minnow_snprintf_any");
int __minnow_dprintf_call(int fd, const char *__restrict format, ...) __asm__("dprintf");
int __minnow_dprintf_any_call(int fd, const char *__restrict format, ...)
    __asm__("__minnow_dprintf_any");
int __minnow_asprintf_call(char **__restrict strp, const char *__restrict format, ...)
    __asm__("asprintf");
int __minnow_asprintf_any_call(char **__restrict strp, const char *__restrict format, ...)
    __asm__("__minnow_asprintf_any");

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int dprintf(
    int fd, const char *__restrict format, ...) {
  int __minnow_checked = __minnow_checked_format(format);
  if (__builtin_constant_p(__minnow_checked) && __minnow_checked)
    return __minnow_dprintf_call(fd, format, __builtin_va_arg_pack());
  return __minnow_dprintf_any_call(fd, format, __builtin_va_arg_pack());
}

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int asprintf(
    char **__restrict strp, const char *__restrict format, ...) {
  int __minnow_checked = __minnow_checked_format(format);
  if (__builtin_constant_p(__minnow_checked) && __minnow_checked)
    return __minnow_asprintf_call(strp, format, __builtin_va_arg_pack());
  return __minnow_asprintf_any_call(strp, format, __builtin_va_arg_pack());
}

#ifdef MINNOW_STANDARD
int __minnow_printf_call(const char *__restrict format, ...) __asm__("__minnow_printf");
int __minnow_printf_any_call(const char *__restrict format, ...) __asm__("__minnow_printf_any");
int __minnow_sprintf_call(char *__restrict dest, const char *__restrict format, ...)
    __asm__("__minnow_sprintf");
int __minnow_sprintf_any_call(char *__restrict dest, const char *__restrict format, ...)
    __asm__("__minnow_sprintf_any");

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int printf(
    const char *__restrict format, ...) {
  int __minnow_checked = __minnow_checked_format(format);
  if (__builtin_constant_p(__minnow_checked) && __minnow_checked)
    return __minnow_printf_call(format, __builtin_va_arg_pack());
  return __minnow_printf_any_call(format, __builtin_va_arg_pack());
}

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int sprintf(
    char *__restrict dest, const char *__restrict format, ...) {
  int __minnow_checked = __minnow_checked_format(format);
  if (__builtin_constant_p(__minnow_checked) && __minnow_checked)
    return __minnow_sprintf_call(dest, format, __builtin_va_arg_pack());
  return __minnow_sprintf_any_call(dest, format, __builtin_va_arg_pack());
}
#endif /* MINNOW_STANDARD */

#endif /* __MINNOW_ROUTES_FORMATS */

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int snprintf(
    char *__restrict dest, size_t size, const char *__restrict format, ...) {
  __SIZE_TYPE__ __minnow_length = __builtin_strlen(format);
  int __minnow_state = 0;
  __MINNOW_SCAN128_STEPS(__MINNOW_PLAIN_NEXT, format, __minnow_length, __minnow_state)
  if (__builtin_constant_p(__minnow_length) && __minnow_length < 128 &&
      __builtin_constant_p(__minnow_state) && __minnow_state == 0)
    return __minnow_snprintf_plain_call(dest, size, format, __builtin_va_arg_pack());
#ifdef __MINNOW_ROUTES_FORMATS
  int __minnow_checked = __minnow_checked_format(format);
  if (!(__builtin_constant_p(__minnow_checked) && __minnow_checked))
    return __minnow_snprintf_any_call(dest, size, format, __builtin_va_arg_pack());
#endif
  return __minnow_snprintf_call(dest, size, format, __builtin_va_arg_pack());
}

#endif /* __clang__, gcc optimising */
#endif /* !MINNOW_C_DECLARATIONS */

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_FORMAT_H */
