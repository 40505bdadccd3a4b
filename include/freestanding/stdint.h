/* SPDX-License-Identifier: MIT */
/* stdint.h for C programs on minnow (x86-64), from the compiler's own
 * definitions. The fast types take the widths of the x86-64 Linux ABI (as
 * glibc gives them: 8 bits, then 64), which clang's own definitions do not,
 * so a structure passed between C and C++ code keeps its layout. */
#ifndef MINNOW_STDINT_H
#define MINNOW_STDINT_H
#pragma GCC system_header

/* Names the exact-width, least, fast, pointer-sized and widest integer types, then gives their
   limits and the macros that build constants of them. Most types and limits come from the
   compiler's predefined macros, so they follow its target. The fast types are written out by hand,
   so their limits further down are too, and the two must change together. Everything here is
   resolved at compile time. */
typedef __INT8_TYPE__ int8_t;
typedef __UINT8_TYPE__ uint8_t;
typedef __INT_LEAST8_TYPE__ int_least8_t;
typedef __UINT_LEAST8_TYPE__ uint_least8_t;
/* Spelt signed because the signedness of plain char depends on the target and on compiler flags. */
typedef signed char int_fast8_t;
typedef unsigned char uint_fast8_t;
typedef __INT16_TYPE__ int16_t;
typedef __UINT16_TYPE__ uint16_t;
typedef __INT_LEAST16_TYPE__ int_least16_t;
typedef __UINT_LEAST16_TYPE__ uint_least16_t;
/* Eight bytes, not two: a field of this type changes a structure's layout if the choice changes,
   and the INT_FAST16 limits and the FAST16 format macros of inttypes.h rely on it being long. */
typedef long int_fast16_t;
typedef unsigned long uint_fast16_t;
typedef __INT32_TYPE__ int32_t;
typedef __UINT32_TYPE__ uint32_t;
typedef __INT_LEAST32_TYPE__ int_least32_t;
typedef __UINT_LEAST32_TYPE__ uint_least32_t;
typedef long int_fast32_t;
typedef unsigned long uint_fast32_t;
typedef __INT64_TYPE__ int64_t;
typedef __UINT64_TYPE__ uint64_t;
typedef __INT_LEAST64_TYPE__ int_least64_t;
typedef __UINT_LEAST64_TYPE__ uint_least64_t;
typedef long int_fast64_t;
typedef unsigned long uint_fast64_t;
typedef __INTPTR_TYPE__ intptr_t;
typedef __UINTPTR_TYPE__ uintptr_t;
typedef __INTMAX_TYPE__ intmax_t;
typedef __UINTMAX_TYPE__ uintmax_t;

#define INT8_MAX __INT8_MAX__
/* Written as a subtraction because C has no negative literals: 2147483648 does not fit an int, so
   -2147483648 would have type long, while -2147483647 - 1 stays an int. */
#define INT8_MIN (-INT8_MAX - 1)
#define UINT8_MAX __UINT8_MAX__
#define INT_LEAST8_MAX __INT_LEAST8_MAX__
#define INT_LEAST8_MIN (-INT_LEAST8_MAX - 1)
#define UINT_LEAST8_MAX __UINT_LEAST8_MAX__
#define INT_FAST8_MAX 127
#define INT_FAST8_MIN (-INT_FAST8_MAX - 1)
#define UINT_FAST8_MAX 255
#define INT16_MAX __INT16_MAX__
#define INT16_MIN (-INT16_MAX - 1)
#define UINT16_MAX __UINT16_MAX__
#define INT_LEAST16_MAX __INT_LEAST16_MAX__
#define INT_LEAST16_MIN (-INT_LEAST16_MAX - 1)
#define UINT_LEAST16_MAX __UINT_LEAST16_MAX__
#define INT_FAST16_MAX __LONG_MAX__
#define INT_FAST16_MIN (-INT_FAST16_MAX - 1)
/* The UL operands make the arithmetic unsigned, since doubling LONG_MAX as a signed long would
   overflow: 9223372036854775807 * 2 + 1 is 18446744073709551615. */
#define UINT_FAST16_MAX (__LONG_MAX__ * 2UL + 1UL)
#define INT32_MAX __INT32_MAX__
#define INT32_MIN (-INT32_MAX - 1)
#define UINT32_MAX __UINT32_MAX__
#define INT_LEAST32_MAX __INT_LEAST32_MAX__
#define INT_LEAST32_MIN (-INT_LEAST32_MAX - 1)
#define UINT_LEAST32_MAX __UINT_LEAST32_MAX__
#define INT_FAST32_MAX __LONG_MAX__
#define INT_FAST32_MIN (-INT_FAST32_MAX - 1)
#define UINT_FAST32_MAX (__LONG_MAX__ * 2UL + 1UL)
#define INT64_MAX __INT64_MAX__
#define INT64_MIN (-INT64_MAX - 1)
#define UINT64_MAX __UINT64_MAX__
#define INT_LEAST64_MAX __INT_LEAST64_MAX__
#define INT_LEAST64_MIN (-INT_LEAST64_MAX - 1)
#define UINT_LEAST64_MAX __UINT_LEAST64_MAX__
#define INT_FAST64_MAX __LONG_MAX__
#define INT_FAST64_MIN (-INT_FAST64_MAX - 1)
#define UINT_FAST64_MAX (__LONG_MAX__ * 2UL + 1UL)
#define INTPTR_MAX __INTPTR_MAX__
#define INTPTR_MIN (-INTPTR_MAX - 1)
#define UINTPTR_MAX __UINTPTR_MAX__
#define INTMAX_MAX __INTMAX_MAX__
#define INTMAX_MIN (-INTMAX_MAX - 1)
#define UINTMAX_MAX __UINTMAX_MAX__
#define PTRDIFF_MAX __PTRDIFF_MAX__
#define PTRDIFF_MIN (-PTRDIFF_MAX - 1)
#define SIZE_MAX __SIZE_MAX__
#define WCHAR_MAX __WCHAR_MAX__
#define WCHAR_MIN (-WCHAR_MAX - 1)
#define SIG_ATOMIC_MAX __SIG_ATOMIC_MAX__
#define SIG_ATOMIC_MIN (-SIG_ATOMIC_MAX - 1)
#define WINT_MAX __WINT_MAX__
/* Zero because wint_t is unsigned in this ABI, unlike wchar_t. */
#define WINT_MIN 0U

/* The constant macros for the x86-64 ABI: int is 32-bit, long 64-bit. */
#define INT8_C(c) c
/* No suffix, because a uint8_t promotes to int in expressions and the constant has the promoted
   type. */
#define UINT8_C(c) c
#define INT16_C(c) c
#define UINT16_C(c) c
#define INT32_C(c) c
/* A uint32_t does not promote to int, so the constant must be unsigned itself. */
#define UINT32_C(c) c##U
/* The suffix is pasted onto the argument, which must therefore be a bare literal: INT64_C(1)
   becomes 1L, but a macro name would be pasted unexpanded. */
#define INT64_C(c) c##L
#define UINT64_C(c) c##UL
#define INTMAX_C(c) c##L
#define UINTMAX_C(c) c##UL

#endif /* MINNOW_STDINT_H */
