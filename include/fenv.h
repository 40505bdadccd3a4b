/* SPDX-License-Identifier: MIT */
/*
 * fenv.h: the floating-point environment of C99 and C11, and glibc's
 * extensions, for x86-64 (the standard layer: members of libminnow.a
 * outside minnow.o, linked only into programs that call them).
 *
 * An x86-64 program computes in two units, SSE for float and double and
 * the x87 for long double, each with its own rounding mode, exception masks
 * and exception flags. Every function here keeps both units in step, as
 * glibc's do: fesetround sets both rounding modes, fetestexcept and
 * fegetexceptflag read the flags of both, feclearexcept clears both, and
 * feenableexcept and fedisableexcept unmask and mask an exception in both.
 * fenv_t is the x87's environment as fnstenv stores it followed by MXCSR,
 * fexcept_t a short and femode_t the x87's control word beside MXCSR: glibc's
 * layouts, so code written for glibc reads the same fields at the same
 * places. The macros have glibc's values: each exception its bit in the x87
 * status word (and in MXCSR), each rounding mode its bits in the x87 control
 * word. The x87's denormal-operand exception (0x02, __FE_DENORM, as glibc
 * names it) is left out of FE_ALL_EXCEPT and so of every function, as in
 * glibc.
 *
 * feraiseexcept raises each exception as an operation would, so an enabled
 * trap is taken (SIGFPE): invalid and divide-by-zero by an SSE division,
 * overflow, underflow and inexact in the x87 (no single SSE operation raises
 * overflow or underflow without inexact), in that order. fesetexceptflag
 * and fesetexcept set flags without taking a trap. fesetenv(FE_DFL_ENV)
 * gives the state a program starts in: round to nearest, every exception
 * masked and clear, the x87 at 64-bit precision, MXCSR's flush-to-zero and
 * denormals-are-zero off. FE_NOMASK_ENV (with _GNU_SOURCE) is the same with
 * every exception of FE_ALL_EXCEPT unmasked. fesetround returns 1 for a
 * value that is not one of the four modes and changes nothing.
 *
 * Declared as glibc declares them: C11's functions always; with
 * _GNU_SOURCE, feenableexcept, fedisableexcept, fegetexcept and
 * FE_NOMASK_ENV; with C2X (-std=c2x, _ISOC2X_SOURCE, _GNU_SOURCE or
 * __STDC_WANT_IEC_60559_BFP_EXT__), fesetexcept, fetestexceptflag,
 * fegetmode, fesetmode, femode_t and FE_DFL_MODE. FE_SNANS_ALWAYS_SIGNAL
 * (glibc's under -fsignaling-nans) is not defined: minnow does not promise
 * that every math function raises invalid for a signaling NaN.
 */
#ifndef MINNOW_FENV_H
#define MINNOW_FENV_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<fenv.h>)
#define MINNOW_FENV_H_FROM_HOST 1
#include_next <fenv.h>
#endif
#endif
#endif

#ifndef MINNOW_FENV_H_FROM_HOST

#define FE_INVALID 0x01
#define FE_DIVBYZERO 0x04
#define FE_OVERFLOW 0x08
#define FE_UNDERFLOW 0x10
#define FE_INEXACT 0x20
#define FE_ALL_EXCEPT (FE_INEXACT | FE_DIVBYZERO | FE_UNDERFLOW | FE_OVERFLOW | FE_INVALID)
/* The x87's denormal-operand exception: a name, not a macro, as in glibc. */
enum { __FE_DENORM = 0x02 };

#define FE_TONEAREST 0
#define FE_DOWNWARD 0x400
#define FE_UPWARD 0x800
#define FE_TOWARDZERO 0xc00

typedef unsigned short int fexcept_t;

/* The x87's environment (28 bytes, as fnstenv stores it), then MXCSR. */
typedef struct {
  unsigned short int __control_word;
  unsigned short int __reserved_1;
  unsigned short int __status_word;
  unsigned short int __reserved_2;
  unsigned short int __tags;
  unsigned short int __reserved_3;
  unsigned int __eip;
  unsigned short int __cs_selector;
  unsigned int __opcode : 11;
  unsigned int __reserved_4 : 5;
  unsigned int __data_offset;
  unsigned short int __data_selector;
  unsigned short int __reserved_5;
  unsigned int __mxcsr;
} fenv_t;

#define FE_DFL_ENV ((const fenv_t *)-1)
#ifdef _GNU_SOURCE
#define FE_NOMASK_ENV ((const fenv_t *)-2)
#endif

#if defined(_GNU_SOURCE) || defined(_ISOC2X_SOURCE) || defined(__STDC_WANT_IEC_60559_BFP_EXT__) || \
    (defined(__STDC_VERSION__) && __STDC_VERSION__ > 201710L)
#define MINNOW_FENV_C2X 1
/* The control modes: the x87's control word and MXCSR (whose flags do not
 * count). */
typedef struct {
  unsigned short int __control_word;
  unsigned short int __reserved;
  unsigned int __mxcsr;
} femode_t;
#define FE_DFL_MODE ((const femode_t *)-1L)
#endif

#ifdef __cplusplus
extern "C" {
#endif

int feclearexcept(int excepts);
int fegetexceptflag(fexcept_t *flagp, int excepts);
int feraiseexcept(int excepts);
int fesetexceptflag(const fexcept_t *flagp, int excepts);
int fetestexcept(int excepts);
int fegetround(void) __attribute__((__pure__));
int fesetround(int rounding_direction);
int fegetenv(fenv_t *envp);
int feholdexcept(fenv_t *envp);
int fesetenv(const fenv_t *envp);
int feupdateenv(const fenv_t *envp);

#ifdef MINNOW_FENV_C2X
int fesetexcept(int excepts);
int fetestexceptflag(const fexcept_t *flagp, int excepts);
int fegetmode(femode_t *modep);
int fesetmode(const femode_t *modep);
#endif

#ifdef _GNU_SOURCE
/* Each returns the exceptions enabled before the call. */
int feenableexcept(int excepts);
int fedisableexcept(int excepts);
int fegetexcept(void);
#endif

#ifdef __cplusplus
}
#endif

#undef MINNOW_FENV_C2X

#endif /* !MINNOW_FENV_H_FROM_HOST */

#endif /* MINNOW_FENV_H */
