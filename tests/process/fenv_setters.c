/* SPDX-License-Identifier: MIT */
/* printf's digits in each rounding mode, the mode set through one function
 * of fenv.h alone, never fesetround: SETTER 1 is fesetenv, 2 feupdateenv,
 * 3 fesetmode, each given the environment or the modes read back with the
 * x87's and MXCSR's rounding bits changed. On minnow the functions that
 * can set the mode link the formatter's rounding in that mode, so each of
 * them must, by itself. Built on minnow and on glibc from this source; the
 * two must print the same bytes (fenv_test.cpp compares them). */
#define _GNU_SOURCE
#include <fenv.h>
#include <float.h>
#include <stdio.h>

#ifndef SETTER
#error "SETTER chooses the function that sets the mode: 1 fesetenv, 2 feupdateenv, 3 fesetmode"
#endif

static const struct {
  const char *name;
  int value;
} modes[] = {{"FE_UPWARD", FE_UPWARD},
             {"FE_DOWNWARD", FE_DOWNWARD},
             {"FE_TOWARDZERO", FE_TOWARDZERO},
             {"FE_TONEAREST", FE_TONEAREST}};

/* Read at run time, so that the divisions round in the mode set. */
static volatile double d_one = 1.0, d_three = 3.0;
static volatile long double l_one = 1.0L, l_three = 3.0L;

static const char *setter_name(void) {
  return SETTER == 1 ? "fesetenv" : SETTER == 2 ? "feupdateenv" : "fesetmode";
}

static int set_mode(int mode) {
#if SETTER == 3
  femode_t modes_now;
  fegetmode(&modes_now);
  modes_now.__control_word = (unsigned short)((modes_now.__control_word & ~0xc00u) | (unsigned)mode);
  modes_now.__mxcsr = (modes_now.__mxcsr & ~0x6000u) | (unsigned)mode << 3;
  return fesetmode(&modes_now);
#else
  fenv_t env;
  fegetenv(&env);
  env.__control_word = (unsigned short)((env.__control_word & ~0xc00u) | (unsigned)mode);
  env.__mxcsr = (env.__mxcsr & ~0x6000u) | (unsigned)mode << 3;
#if SETTER == 1
  return fesetenv(&env);
#else
  return feupdateenv(&env);
#endif
#endif
}

int main(void) {
  static const double values[] = {2.5,    -2.5,   0.4,          -0.4,        2.0005, 0.0001,
                                  -0.0001, 0.0,   -0.0,         1e-300,      -1e-300, 9.5,
                                  0.05,   -0.05,  12345.678,    999999.7,    1.03,    DBL_MAX,
                                  DBL_MIN, DBL_TRUE_MIN, 0.999999999, -0.999999999,
                                  /* A tie digit with one more after it (1255 to two
                                   * digits), and fractions whose expansion ends before
                                   * the places shown begin (%.0f of 0.0625). */
                                  1255.0, -1255.0, 0.0625, -0.0625, 0.0009765625};
  size_t m, i;
  for (m = 0; m < sizeof modes / sizeof modes[0]; m++) {
    const int set = set_mode(modes[m].value);
    const double third = d_one / d_three;
    const long double long_third = l_one / l_three;
    printf("%s(%s) = %d, fegetround() = %#x\n", setter_name(), modes[m].name, set,
           (unsigned)fegetround());
    printf("  1/3 %.20g %a %.3a, 1/3L %.25Lg %La %.2La\n", third, third, -third, long_third,
           long_third, -long_third);
    printf("  %%.0f of 2.5 %.0f, of -2.5 %.0f, of 0.4 %.0f, of -0.4 %.0f; %%.2f of 0.0001 %.2f, "
           "of -0.0001 %.2f\n",
           2.5, -2.5, 0.4, -0.4, 0.0001, -0.0001);
    for (i = 0; i < sizeof values / sizeof values[0]; i++)
      printf("  %.0f %.1f %.3f %.1e %.2e %.1g %.2g %.6g %#.3g %.0a %.3a %.13a %.3Lf %.2Le\n",
             values[i], values[i], values[i], values[i], values[i], values[i], values[i],
             values[i], values[i], values[i], values[i], values[i], (long double)values[i],
             (long double)values[i]);
  }
  return 0;
}
