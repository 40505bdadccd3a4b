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
 * Where minnow differs from ISO C:
 *   - %lc and %ls (wide characters) handle ASCII only; any other character
 *     fails the call with -1, as glibc does in the C locale. No positional
 *     arguments (%1$d).
 *   - A format that ends inside a directive ("%", "%5l") fails the call with
 *     -1 after writing the text before it, as glibc does.
 *   - No errno: a count beyond INT_MAX gives -1 without EOVERFLOW, a failed
 *     write in dprintf gives -1, and so does asprintf when malloc fails
 *     (then *strp is NULL).
 *   - asprintf allocates with minnow's malloc, whose blocks are never given
 *     back; it takes exactly the size of the text.
 *   - dprintf gathers its output in 512-byte writes.
 *
 * Integer-only programs link no floating-point code, by themselves: a
 * floating-point conversion needs a floating-point argument, and in C the
 * compiler sees every argument's type. snprintf, dprintf and asprintf are
 * also macros (C only) that call __minnow_snprintf_int, __minnow_dprintf_int
 * or __minnow_asprintf_int when no argument of the call has a floating-point
 * type (float, double, long double), else the function itself; they look at
 * the arguments' types only, so each argument is still evaluated once. The
 * integer-only entry points run the same formatter but do not bring the
 * floating-point conversions (about 3 KB) into the program; the functions
 * themselves, the v-forms, a call through a pointer or in parentheses
 * ((snprintf)(...)), C++ code and a call with more than 24 arguments do. So
 * a program links the floating-point conversions exactly when one of its
 * calls may need them. A floating-point conversion that reaches an
 * integer-only entry point anyway (undefined in C: its argument is missing)
 * writes "minnow: %f without a double" to descriptor 2 and ends the program
 * with status 127. #undef snprintf (dprintf, asprintf) turns the choice off
 * for the rest of a file, as a file that declares the function itself must.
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

#ifdef __cplusplus
}
#endif

#ifndef __cplusplus
/* The choice above. __MINNOW_ANY_REAL is 1 when one of up to 24 arguments
 * has a floating-point type or when there are more (its 25th position is
 * then an argument rather than the padding); nothing is evaluated. */
union __minnow_pad { char __c; };
extern union __minnow_pad __minnow_pad;
#define __MINNOW_REAL(x) (__builtin_classify_type(x) == 8)
#define __MINNOW_ANY_REAL(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, \
                          x, more, ...)                                                        \
  (__MINNOW_REAL(a) | __MINNOW_REAL(b) | __MINNOW_REAL(c) | __MINNOW_REAL(d) |                 \
   __MINNOW_REAL(e) | __MINNOW_REAL(f) | __MINNOW_REAL(g) | __MINNOW_REAL(h) |                 \
   __MINNOW_REAL(i) | __MINNOW_REAL(j) | __MINNOW_REAL(k) | __MINNOW_REAL(l) |                 \
   __MINNOW_REAL(m) | __MINNOW_REAL(n) | __MINNOW_REAL(o) | __MINNOW_REAL(p) |                 \
   __MINNOW_REAL(q) | __MINNOW_REAL(r) | __MINNOW_REAL(s) | __MINNOW_REAL(t) |                 \
   __MINNOW_REAL(u) | __MINNOW_REAL(v) | __MINNOW_REAL(w) | __MINNOW_REAL(x) |                 \
   !__builtin_types_compatible_p(__typeof__(more), union __minnow_pad))
#define __MINNOW_PICK(full, integer, ...)                                                      \
  __builtin_choose_expr(                                                                      \
      __MINNOW_ANY_REAL(__VA_ARGS__, __minnow_pad, __minnow_pad, __minnow_pad, __minnow_pad,  \
                        __minnow_pad, __minnow_pad, __minnow_pad, __minnow_pad, __minnow_pad, \
                        __minnow_pad, __minnow_pad, __minnow_pad, __minnow_pad, __minnow_pad, \
                        __minnow_pad, __minnow_pad, __minnow_pad, __minnow_pad, __minnow_pad, \
                        __minnow_pad, __minnow_pad, __minnow_pad, __minnow_pad, __minnow_pad),\
      full, integer)
#define snprintf(...) __MINNOW_PICK(snprintf, __minnow_snprintf_int, __VA_ARGS__)(__VA_ARGS__)
#define dprintf(...) __MINNOW_PICK(dprintf, __minnow_dprintf_int, __VA_ARGS__)(__VA_ARGS__)
#define asprintf(...) __MINNOW_PICK(asprintf, __minnow_asprintf_int, __VA_ARGS__)(__VA_ARGS__)
#endif

#endif /* MINNOW_BITS_FORMAT_H */
