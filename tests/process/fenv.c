/* SPDX-License-Identifier: MIT */
/* The floating-point environment in a program of its own: built on minnow
 * (as users build programs) and on glibc from this source, it prints one
 * line per finding, and the two libraries must print the same bytes
 * (fenv_test.cpp compares them and checks lines whose values are known).
 *
 * The flags real operations raise, in SSE and in the x87, and how
 * feclearexcept, feraiseexcept, fegetexceptflag and fesetexceptflag change
 * them; each rounding mode's effect on divisions, rint, nearbyint, printf's
 * decimal and hex digits (a generated sweep too) and sqrt; fegetenv,
 * fesetenv, FE_DFL_ENV and FE_NOMASK_ENV; feholdexcept and feupdateenv;
 * traps: each case in a child of its own, whose SIGFPE handler writes the
 * signal's si_code and exits; and the GNU functions of math.h that stand
 * beside the environment (sincos, exp10, lgamma_r, drem, signgam). exp10's
 * and lgamma_r's values are printed to 15 digits and exp10's flags without
 * inexact: glibc 2.36's are up to 2 ulp from the correctly rounded result
 * and raise inexact for exact ones (exp10(2)), and minnow's are measured
 * against MPFR by the unit tests instead.
 *
 * The registers' own state is printed beside what the functions answer:
 * the x87's control word, MXCSR without its flags, and the flags of both
 * units together (the x87's denormal-operand flag among them). */
#define _GNU_SOURCE
#include <errno.h>
#include <fenv.h>
#include <float.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

/* The registers, read and set directly, the same on both libraries. */
static unsigned x87_control(void) {
  unsigned short word;
  /* The no-wait forms, fnstcw here and fnstsw in both_flags, do not check for a pending unmasked
     x87 exception, so reading the registers cannot itself set off the SIGFPE being observed. */
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}
static void set_x87_control(unsigned value) {
  const unsigned short word = (unsigned short)value;
  __asm__ volatile("fldcw %0" : : "m"(word));
}
static unsigned sse_control(void) {
  unsigned value;
  __asm__ volatile("stmxcsr %0" : "=m"(value));
  return value;
}
/* MXCSR holds modes, masks and flags together, so this load replaces the sticky flags as well as
   the control bits. */
static void set_sse_control(unsigned value) { __asm__ volatile("ldmxcsr %0" : : "m"(value)); }
static unsigned both_flags(void) {
  unsigned short status;
  __asm__ volatile("fnstsw %0" : "=m"(status));
  /* Both units keep their six exception flags in the same low bits, so one OR merges them. The
     result says that a flag is up somewhere, not in which unit. */
  return (status | sse_control()) & 0x3fu;
}

/* The names of the flags set in `flags`; four texts live at once, so one
 * printf may show several. */
static const char *flag_names(unsigned flags) {
  static const struct {
    unsigned bit;
    const char *name;
  } names[] = {{FE_INVALID, "invalid"},     {__FE_DENORM, "denormal"},  {FE_DIVBYZERO, "divbyzero"},
               {FE_OVERFLOW, "overflow"},   {FE_UNDERFLOW, "underflow"}, {FE_INEXACT, "inexact"}};
  /* The longest text, six names with bars and "|other", takes 60 bytes with its terminator, well
     within 128. A fifth call reuses the first buffer, so a returned pointer must not be kept
     across further calls. */
  static char texts[4][128];
  static unsigned slot;
  /* The counter is unsigned and its range is a multiple of 4, so the rotation stays in step even
     when it wraps. */
  char *text = texts[slot++ % 4];
  size_t i;
  text[0] = '\0';
  for (i = 0; i < sizeof names / sizeof names[0]; i++)
    if (flags & names[i].bit) {
      if (text[0] != '\0') strcat(text, "|");
      strcat(text, names[i].name);
    }
  /* Bits above the six flags are reported rather than dropped, so a failure value such as -1 from
     feenableexcept cannot pass for a plain set of exceptions. */
  if (flags & ~0x3fu) strcat(text, "|other");
  return text[0] != '\0' ? text : "none";
}

/* Reads the registers without asking the library, which exposes a function that updates one unit
   and forgets the other. MXCSR's flag bits are masked off because the merged list already shows
   them. */
static void show_state(const char *what) {
  printf("%s: x87 %#06x sse %#06x flags %s\n", what, x87_control(), sse_control() & ~0x3fu,
         flag_names(both_flags()));
}
/* Gives the library's own answer. FE_ALL_EXCEPT does not include the denormal-operand flag, so
   that one shows up in show_state and not here. */
static void show_flags(const char *what) {
  printf("%s: fetestexcept %s\n", what, flag_names((unsigned)fetestexcept(FE_ALL_EXCEPT)));
}

/* Operands the compiler cannot see through, and results it must store. */
static volatile double d_zero = 0.0, d_one = 1.0, d_two = 2.0, d_three = 3.0, d_max = DBL_MAX,
                       d_min = DBL_MIN, d_subnormal = 0x1p-1060;
/* On x86-64 long double arithmetic runs in the x87 while double and float use SSE, so the type of
   the operands chooses the unit under test. */
static volatile long double l_zero = 0.0L, l_one = 1.0L, l_three = 3.0L, l_max = LDBL_MAX,
                            l_subnormal = 0x1p-16400L;
static volatile float f_one = 1.0f, f_three = 3.0f, f_max = FLT_MAX;
/* Volatile destinations force each quotient or product to be computed and stored; an unused result
   could otherwise be dropped together with the flags it raises. */
static volatile double d_result;
static volatile long double l_result;
static volatile float f_result;
static volatile long i_result;

static void op_invalid(void) { d_result = d_zero / d_zero; }
static void op_divbyzero(void) { d_result = d_one / d_zero; }
static void op_overflow(void) { d_result = d_max * d_two; }
/* The quotient is both below DBL_MIN and not representable, which is what raises underflow, with
   inexact, while exceptions are masked. */
static void op_underflow(void) { d_result = d_min / d_three; }
/* The result is 2^-1024, a subnormal that is represented exactly. With underflow masked no flag
   goes up, but with it unmasked the processor traps on smallness alone, so the trap table uses
   this function again. */
static void op_exact_subnormal(void) { d_result = d_min / 4.0; }
static void op_inexact(void) { d_result = d_one / d_three; }
/* Multiplying by one is exact, so the denormal-operand flag is the one expected, and
   fetestexcept(FE_ALL_EXCEPT) does not report it. */
static void op_denormal_operand(void) { d_result = d_subnormal * d_one; }
static void op_sqrt_of_minus_one(void) { d_result = sqrt(-d_one); }
/* 1e30 does not fit in a long; the conversion reports that as an invalid operation. */
static void op_lrint_out_of_range(void) { i_result = lrint(1e30 * d_one); }
static void op_rint(void) { d_result = rint(2.5 * d_one); }
/* Pairs with op_rint: both round 2.5 to an integer, but rint may raise inexact and nearbyint must
   not. */
static void op_nearbyint(void) { d_result = nearbyint(2.5 * d_one); }
static void op_long_divbyzero(void) { l_result = l_one / l_zero; }
static void op_long_overflow(void) { l_result = l_max * 2.0L; }
static void op_long_inexact(void) { l_result = l_one / l_three; }
/* Doubling 2^-16400 gives 2^-16399, still subnormal and exact, so this sets the x87's denormal
   flag without underflow. */
static void op_long_denormal_operand(void) { l_result = l_subnormal * 2.0L; }
static void op_float_overflow(void) { f_result = f_max * 2.0f; }
static void op_float_inexact(void) { f_result = f_one / f_three; }

static const struct operation {
  const char *name;
  void (*run)(void);
} operations[] = {
    {"0.0 / 0.0", op_invalid},
    {"1.0 / 0.0", op_divbyzero},
    {"DBL_MAX * 2", op_overflow},
    {"DBL_MIN / 3", op_underflow},
    {"DBL_MIN / 4", op_exact_subnormal},
    {"1.0 / 3.0", op_inexact},
    {"subnormal * 1.0", op_denormal_operand},
    {"sqrt(-1.0)", op_sqrt_of_minus_one},
    {"lrint(1e30)", op_lrint_out_of_range},
    {"rint(2.5)", op_rint},
    {"nearbyint(2.5)", op_nearbyint},
    {"1.0L / 0.0L", op_long_divbyzero},
    {"LDBL_MAX * 2", op_long_overflow},
    {"1.0L / 3.0L", op_long_inexact},
    {"long double subnormal * 2", op_long_denormal_operand},
    {"FLT_MAX * 2", op_float_overflow},
    {"1.0f / 3.0f", op_float_inexact},
};

static void flags_of_operations(void) {
  size_t i;
  puts("== flags raised by operations");
  for (i = 0; i < sizeof operations / sizeof operations[0]; i++) {
    /* Flags are sticky, so without this reset an operation would also be credited with the flags
       of those before it. It also puts back the default rounding and masks. */
    fesetenv(FE_DFL_ENV);
    /* Cleared because a library call such as sqrt(-1.0) may set errno, while a plain division
       leaves it alone. */
    errno = 0;
    operations[i].run();
    printf("%s: fetestexcept %s, registers %s, errno %d\n", operations[i].name,
           flag_names((unsigned)fetestexcept(FE_ALL_EXCEPT)), flag_names(both_flags()), errno);
  }
}

static void clearing_and_raising(void) {
  static const int singles[] = {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW, FE_UNDERFLOW, FE_INEXACT};
  size_t i;
  puts("== feclearexcept and feraiseexcept");
  fesetenv(FE_DFL_ENV);
  /* Overflow is raised in both units on purpose: a feclearexcept that cleared just one of them
     would still leave overflow in the next report. */
  op_invalid();
  op_long_overflow(); /* overflow and inexact in the x87 */
  op_overflow();      /* and in SSE */
  show_flags("invalid, x87 and SSE overflow");
  printf("feclearexcept(FE_OVERFLOW) = %d\n", feclearexcept(FE_OVERFLOW));
  show_flags("after");
  printf("feclearexcept(0) = %d\n", feclearexcept(0));
  /* Neither 0 nor 0x40 names an exception of FE_ALL_EXCEPT, so the flags shown next should be
     those from before the two calls. */
  printf("feclearexcept(0x40) = %d\n", feclearexcept(0x40));
  show_flags("after");
  printf("feclearexcept(FE_INEXACT | FE_INVALID) = %d\n", feclearexcept(FE_INEXACT | FE_INVALID));
  show_state("after");
  /* Sets the denormal flag in the x87 and then in SSE, so that the state printed after the clear
     records what FE_ALL_EXCEPT, which lacks that bit, does to it in each unit. */
  op_long_denormal_operand();
  op_denormal_operand();
  printf("feclearexcept(FE_ALL_EXCEPT) = %d\n", feclearexcept(FE_ALL_EXCEPT));
  show_state("denormal flags after it");
  /* 0x3f is FE_ALL_EXCEPT plus the denormal bit; the two calls show whether fetestexcept reports a
     bit outside its documented set. */
  printf("fetestexcept(0x3f) = %#x, fetestexcept(__FE_DENORM) = %#x\n", fetestexcept(0x3f),
         fetestexcept(__FE_DENORM));
  for (i = 0; i < sizeof singles / sizeof singles[0]; i++) {
    fesetenv(FE_DFL_ENV);
    printf("feraiseexcept(%s) = %d\n", flag_names((unsigned)singles[i]), feraiseexcept(singles[i]));
    /* The registers are shown because raising one exception may bring another with it: C allows
       inexact to accompany overflow and underflow. */
    show_state("after");
  }
  fesetenv(FE_DFL_ENV);
  printf("feraiseexcept(FE_ALL_EXCEPT) = %d\n", feraiseexcept(FE_ALL_EXCEPT));
  show_flags("after");
  printf("feclearexcept(FE_ALL_EXCEPT) = %d\n", feclearexcept(FE_ALL_EXCEPT));
  printf("feraiseexcept(0) = %d, feraiseexcept(__FE_DENORM | 0x40) = %d\n", feraiseexcept(0),
         feraiseexcept(__FE_DENORM | 0x40));
  show_state("after");
}

static void exception_flag_objects(void) {
  fexcept_t saved, part;
  puts("== fegetexceptflag, fesetexceptflag, fetestexceptflag, fesetexcept");
  fesetenv(FE_DFL_ENV);
  /* Raises overflow and inexact, so the object saved next holds two flags and a later call can
     restore one without the other. */
  op_overflow();
  printf("fegetexceptflag(&saved, FE_ALL_EXCEPT) = %d", fegetexceptflag(&saved, FE_ALL_EXCEPT));
  printf(", saved %#x\n", (unsigned)saved);
  /* Invalid is asked for but is not raised at this point, so part records it as clear. That clear
     state is put to use further down. */
  printf("fegetexceptflag(&part, FE_OVERFLOW | FE_INVALID) = %d",
         fegetexceptflag(&part, FE_OVERFLOW | FE_INVALID));
  printf(", part %#x\n", (unsigned)part);
  feclearexcept(FE_ALL_EXCEPT);
  /* Although saved also holds overflow, the mask limits the change to inexact. */
  printf("fesetexceptflag(&saved, FE_INEXACT) = %d\n", fesetexceptflag(&saved, FE_INEXACT));
  show_flags("after");
  printf("fesetexceptflag(&saved, FE_ALL_EXCEPT) = %d\n", fesetexceptflag(&saved, FE_ALL_EXCEPT));
  show_flags("after");
  /* One flag goes up in SSE and another in the x87, so that the following fesetexceptflag has
     something to clear in both units. */
  op_invalid();
  op_long_inexact();
  /* fesetexceptflag copies the saved state, clear flags included: overflow stays set from part,
     while invalid and inexact, which part does not hold, go down. */
  printf("fesetexceptflag(&part, FE_INVALID | FE_OVERFLOW | FE_INEXACT) = %d\n",
         fesetexceptflag(&part, FE_INVALID | FE_OVERFLOW | FE_INEXACT));
  show_flags("after (invalid and the x87's inexact cleared)");
  /* fetestexceptflag examines the saved object, not the registers, so it still finds overflow and
     inexact after the registers have changed. */
  printf("fetestexceptflag(&saved, FE_ALL_EXCEPT) = %s\n",
         flag_names((unsigned)fetestexceptflag(&saved, FE_ALL_EXCEPT)));
  printf("fetestexceptflag(&saved, FE_INVALID | FE_INEXACT) = %s\n",
         flag_names((unsigned)fetestexceptflag(&saved, FE_INVALID | FE_INEXACT)));
  /* Adds to the flags already up, so overflow from the previous step should remain beside the two
     new ones. */
  printf("fesetexcept(FE_UNDERFLOW | FE_DIVBYZERO) = %d\n", fesetexcept(FE_UNDERFLOW | FE_DIVBYZERO));
  show_flags("after");
}

static const struct mode {
  int value;
  const char *name;
} modes[] = {{FE_TONEAREST, "FE_TONEAREST"},
             {FE_DOWNWARD, "FE_DOWNWARD"},
             {FE_UPWARD, "FE_UPWARD"},
             {FE_TOWARDZERO, "FE_TOWARDZERO"}};

/* A double from a generator: random bits, short decimals, or values of
 * every size with few digits. */
static unsigned long long generator_state = 0x2545f4914f6cdd1dULL;
/* Each step of this xorshift is linear over bits, so a state of zero would stay zero for good; the
   seed must not be zero. The fixed seed gives both libraries' builds the same sequence. */
static unsigned long long next_bits(void) {
  generator_state ^= generator_state << 13;
  generator_state ^= generator_state >> 7;
  generator_state ^= generator_state << 17;
  return generator_state;
}
static double generated(unsigned long long bits, int kind) {
  double x;
  int e;
  switch (kind) {
    case 0:
      memcpy(&x, &bits, sizeof x);
      /* Any bit pattern may come up, infinities and subnormals included; NaNs are replaced so that
         their sign and payload do not reach the output. */
      return isnan(x) ? 0.5 : x;
    case 1:
      /* Gives 0 to 99.999 in thousandths, with the sign taken from bit 20. For bits = 12345 that
         bit is clear and the result is 12.345. */
      return (double)(bits % 100000) / 1000.0 * ((bits >> 20) & 1 ? -1 : 1);
    default:
      /* The top 24 bits give a value below 16384, which is then scaled by 10^-32 up to 10^31. For
         example, top bits of 1024 give 1.0, and if bits % 64 is 34 then e is 2 and x becomes 100. */
      x = (double)(bits >> 40) / 1024.0;
      for (e = (int)(bits % 64) - 32; e > 0; e--) x *= 10;
      /* Does nothing after a positive exponent, since the loop above has then brought e down to 0. */
      for (; e < 0; e++) x /= 10;
      return (bits >> 8) & 1 ? -x : x;
  }
}

static void rounding_modes(void) {
  /* Each value differs from the four modes. Some carry bits of a valid mode, such as FE_UPWARD |
     1, so a check that merely masks its argument would wrongly accept them. */
  static const int refused[] = {1, -1, FE_UPWARD | 1, 0x1000, FE_TOWARDZERO << 1};
  double values[48];
  size_t i, m;
  puts("== rounding modes");
  fesetenv(FE_DFL_ENV);
  /* Generated before a mode is set, because the scaling in generated() rounds; doing it inside the
     loop would give each mode different inputs and spoil the comparison between modes. */
  for (i = 0; i < sizeof values / sizeof values[0]; i++)
    values[i] = generated(next_bits(), (int)(i % 3));
  for (m = 0; m < sizeof modes / sizeof modes[0]; m++) {
    const int set = fesetround(modes[m].value);
    const int got = fegetround();
    /* Computed right after the mode is set, in SSE here and in the x87 below. The negative
       quotient tells FE_DOWNWARD from FE_TOWARDZERO, which agree on positive values. */
    const double third = d_one / d_three, two_thirds = -d_two / d_three, root = sqrt(d_two);
    const long double long_third = l_one / l_three;
    const float float_third = f_one / f_three;
    double near_half, near_minus_half;
    unsigned inexact_after_nearbyint;
    /* The divisions and the square root above have raised inexact; it must be down before
       nearbyint runs, or the test after it would blame nearbyint. */
    feclearexcept(FE_ALL_EXCEPT);
    near_half = nearbyint(2.5 * d_one);
    near_minus_half = nearbyint(-2.5 * d_one);
    /* Read at once, before the printf calls and the rint calls below can raise inexact themselves. */
    inexact_after_nearbyint = (unsigned)fetestexcept(FE_INEXACT);
    /* Printed in the mode too: printf rounds its digits in the current
     * mode. */
    printf("fesetround(%s) = %d, fegetround() = %#x\n", modes[m].name, set, (unsigned)got);
    show_state("  registers");
    /* Without a precision %a is exact, so it shows the computed value itself, while %.20g adds
       printf's own rounding in the current mode. */
    printf("  1/3 %.20g %a, -2/3 %.20g %a, sqrt(2) %a\n", third, third, two_thirds, two_thirds,
           root);
    printf("  1/3L %.25Lg %La, 1/3f %.12g %a\n", long_third, long_third, (double)float_third,
           (double)float_third);
    /* Ties separate the modes: rint(2.5) is 2 to nearest, 2 downward, 3 upward and 2 toward zero,
       and rint(-2.5) is -2, -3, -2 and -2. */
    printf("  rint(2.5) %g rint(-2.5) %g rint(0.5) %g rint(-0.5) %g rintf(1.5f) %g rintl(-2.5L) %Lg\n",
           rint(2.5 * d_one), rint(-2.5 * d_one), rint(0.5 * d_one), rint(-0.5 * d_one),
           (double)rintf(1.5f * f_one), rintl(-2.5L * l_one));
    printf("  nearbyint(2.5) %g nearbyint(-2.5) %g, inexact after them %s\n", near_half,
           near_minus_half, flag_names(inexact_after_nearbyint));
    printf("  lrint(2.5) %ld llrint(-2.5) %lld lrintf(3.5f) %ld lrintl(-0.5L) %ld\n",
           lrint(2.5 * d_one), llrint(-2.5 * d_one), lrintf(3.5f * f_one), lrintl(-0.5L * l_one));
    /* 2.5 is an exact tie, while 0.0001 and -0.0001 lie just off zero: at two decimals upward
       turns the first into 0.01 and downward turns the second into -0.01. */
    printf("  %%.0f of 2.5 %.0f, of -2.5 %.0f, of 0.4 %.0f, of -0.4 %.0f; %%.3f of 2.0005 %.3f; "
           "%%.2f of 0.0001 %.2f, of -0.0001 %.2f; %%.2e of 12345.678 %.2e; %%.1a of 1.03 %.1a\n",
           2.5, -2.5, 0.4, -0.4, 2.0005, 0.0001, -0.0001, 12345.678, 1.03);
    /* The same 48 values go through a range of formats in each mode. The division by 3 in long
       double also rounds in the x87, so its digits depend on the mode twice over. */
    for (i = 0; i < sizeof values / sizeof values[0]; i++)
      printf("  %.0f %.3f %.2e %.17e %.1g %.6g %#.3g %.0a %.3a %.3Lf %.20Lg\n", values[i], values[i],
             values[i], values[i], values[i], values[i], values[i], values[i], values[i],
             (long double)values[i] / 3, (long double)values[i] / 3);
    /* Each mode is thus entered from to-nearest, so a fesetround that had no effect shows as
       to-nearest and not as the previous mode. */
    fesetround(FE_TONEAREST);
  }
  for (i = 0; i < sizeof refused / sizeof refused[0]; i++) {
    /* Starts from a mode other than the default, so a refused call that reset the rounding instead
       of leaving it alone would be visible. */
    fesetround(FE_UPWARD);
    printf("fesetround(%#x) = %d, fegetround() = %#x\n", (unsigned)refused[i], fesetround(refused[i]),
           (unsigned)fegetround());
    show_state("  registers");
  }
  fesetround(FE_TONEAREST);
  show_state("restored");
}

/* Reads the members of fenv_t directly, so both libraries' headers must offer these names. MXCSR
   is printed whole here, flags included, unlike in show_state. */
static void show_environment(const char *what, const fenv_t *env) {
  printf("%s: control word %#06x, flags %s, mxcsr %#06x\n", what, env->__control_word,
         flag_names(env->__status_word & 0x3fu), env->__mxcsr);
}

static void environments(void) {
  fenv_t env, masks;
  int enabled_in[6];
  puts("== fegetenv, fesetenv, FE_DFL_ENV, FE_NOMASK_ENV");
  fesetenv(FE_DFL_ENV);
  show_state("FE_DFL_ENV");
  /* These sizes are part of the binary interface: a program that allocates one of these objects
     must agree with the library that fills it. */
  printf("sizeof(fenv_t) %u, sizeof(fexcept_t) %u, sizeof(femode_t) %u\n", (unsigned)sizeof(fenv_t),
         (unsigned)sizeof(fexcept_t), (unsigned)sizeof(femode_t));
  /* Gives the environment something to lose: a rounding mode, flags in the x87 and a flag in SSE.
     Restoring env must bring back all three. */
  fesetround(FE_UPWARD);
  op_long_overflow();
  op_invalid();
  printf("fegetenv(&env) = %d\n", fegetenv(&env));
  show_environment("  env", &env);
  /* Shows whether saving had a side effect: the x87 instruction fnstenv, the usual means, masks
     the x87's exceptions as it stores. */
  show_state("  registers after fegetenv");
  printf("fesetenv(FE_DFL_ENV) = %d\n", fesetenv(FE_DFL_ENV));
  show_state("  registers");
  printf("fegetround() = %#x\n", (unsigned)fegetround());
  printf("fesetenv(&env) = %d\n", fesetenv(&env));
  show_state("  registers");
  printf("fegetround() = %#x\n", (unsigned)fegetround());
  /* The default environment resets what no fenv function sets: the x87's
   * precision, MXCSR's flush-to-zero and denormals-are-zero. */
  set_x87_control(0x27f);
  /* The value keeps the exceptions masked, and the divbyzero bit added to it is a sticky flag, not
     an unmasked trap. The reset that follows therefore has a flag to clear as well as the two
     modes. */
  set_sse_control(0x9fc0 | FE_DIVBYZERO);
  show_state("53-bit x87, flush-to-zero, denormals-are-zero");
  printf("fesetenv(FE_DFL_ENV) = %d\n", fesetenv(FE_DFL_ENV));
  show_state("  registers");
  printf("fesetenv(FE_NOMASK_ENV) = %d\n", fesetenv(FE_NOMASK_ENV));
  show_state("  registers");
  printf("fegetexcept() = %s\n", flag_names((unsigned)fegetexcept()));
  fesetenv(FE_DFL_ENV);
  show_state("FE_DFL_ENV again");

  /* With exceptions unmasked nothing here may raise them: the answers are
   * kept and printed once every exception is masked again. */
  enabled_in[0] = feenableexcept(FE_DIVBYZERO);
  /* feenableexcept returns the set enabled before the call, so this should give divbyzero, and the
     one before it none. The denormal bit and 0x40 test whether bits outside FE_ALL_EXCEPT are
     ignored. */
  enabled_in[1] = feenableexcept(FE_INVALID | __FE_DENORM | 0x40);
  enabled_in[2] = fegetexcept();
  fegetenv(&masks);
  enabled_in[3] = fegetexcept(); /* fegetenv leaves the masks as they were */
  fesetenv(FE_DFL_ENV);
  enabled_in[4] = fegetexcept();
  /* Brings back divbyzero and invalid together, after FE_DFL_ENV has masked them. */
  fesetenv(&masks);
  /* Returns the set from before the call, divbyzero and invalid, and leaves invalid enabled, which
     the later fegetexcept and register lines report. */
  enabled_in[5] = fedisableexcept(FE_DIVBYZERO);
  show_environment("masks saved with divbyzero and invalid enabled", &masks);
  printf("feenableexcept(FE_DIVBYZERO) = %s\n", flag_names((unsigned)enabled_in[0]));
  printf("feenableexcept(FE_INVALID | __FE_DENORM | 0x40) = %s\n", flag_names((unsigned)enabled_in[1]));
  printf("fegetexcept() = %s\n", flag_names((unsigned)enabled_in[2]));
  printf("fegetexcept() after fegetenv = %s\n", flag_names((unsigned)enabled_in[3]));
  printf("fegetexcept() after fesetenv(FE_DFL_ENV) = %s\n", flag_names((unsigned)enabled_in[4]));
  printf("fedisableexcept(FE_DIVBYZERO) after fesetenv(&masks) = %s\n",
         flag_names((unsigned)enabled_in[5]));
  printf("fegetexcept() = %s\n", flag_names((unsigned)fegetexcept()));
  show_state("  registers (invalid unmasked)");
  printf("fedisableexcept(FE_ALL_EXCEPT) = %s\n", flag_names((unsigned)fedisableexcept(FE_ALL_EXCEPT)));
  show_state("  registers");
}

static void modes_alone(void) {
  femode_t mode;
  puts("== fegetmode, fesetmode, FE_DFL_MODE");
  fesetenv(FE_DFL_ENV);
  fesetround(FE_DOWNWARD);
  /* Raises a flag beside the downward mode, because fesetmode must change the modes and leave the
     flags as they are. */
  op_inexact();
  printf("fegetmode(&mode) = %d", fegetmode(&mode));
  printf(", control word %#06x, mxcsr %#06x\n", mode.__control_word, mode.__mxcsr);
  printf("fesetmode(FE_DFL_MODE) = %d\n", fesetmode(FE_DFL_MODE));
  show_state("  registers (the flags stay)");
  /* With the flags down, one that reappeared after fesetmode(&mode) would have to come from the
     saved object, which should carry modes alone. */
  feclearexcept(FE_ALL_EXCEPT);
  printf("fesetmode(&mode) = %d\n", fesetmode(&mode));
  show_state("  registers");
  fesetenv(FE_DFL_ENV);
}

static void holding(void) {
  fenv_t held;
  int enabled_while_held;
  puts("== feholdexcept and feupdateenv");
  fesetenv(FE_DFL_ENV);
  fesetround(FE_TOWARDZERO);
  op_inexact();
  /* Saves the environment, then clears the flags and masks the exceptions. The rounding mode is
     not touched, so toward zero should still show in the registers. */
  printf("feholdexcept(&held) = %d\n", feholdexcept(&held));
  show_state("  registers");
  show_environment("  held", &held);
  op_divbyzero();
  show_flags("1.0 / 0.0 while held");
  /* Installs held and then raises again whatever was up just before the call, so the result joins
     the saved inexact with the new divbyzero. */
  printf("feupdateenv(&held) = %d\n", feupdateenv(&held));
  show_state("  registers (inexact back, divbyzero raised again)");
  fesetenv(FE_DFL_ENV);
  feenableexcept(FE_OVERFLOW);
  feholdexcept(&held);
  /* Kept in a variable, since the value has to be read before fesetenv enables overflow again;
     both answers are then printed together. */
  enabled_while_held = fegetexcept();
  op_overflow(); /* masked while held: no trap */
  /* Unlike feupdateenv, this discards the overflow raised while held, so restoring the unmasked
     state does not trap. */
  fesetenv(&held);
  printf("fegetexcept() while held %s, after fesetenv(&held) %s\n",
         flag_names((unsigned)enabled_while_held), flag_names((unsigned)fegetexcept()));
  fedisableexcept(FE_ALL_EXCEPT);
  show_flags("after fesetenv(&held)");
  fesetenv(FE_DFL_ENV);
}

/* Traps, each in a child: the handler writes the signal's si_code and
 * ends the child (returning would run the trapping instruction again). */
static void on_fpe(int sig, siginfo_t *info, void *context) {
  char line[40] = "  SIGFPE si_code ";
  size_t n = strlen(line);
  int code = info->si_code;
  (void)context;
  if (sig != SIGFPE) code = -100;
  /* On Linux a negative si_code marks a signal sent by software, while one from a trapping
     instruction is positive; keeping the sign shows which way the exception arrived. */
  if (code < 0) {
    line[n++] = '-';
    code = -code;
  }
  /* Writes the tens digit when there is one: 3 gives "3" and 12 gives "12". Hundreds would be
     lost, but the codes of SIGFPE are small. */
  if (code >= 10) line[n++] = (char)('0' + code / 10 % 10);
  line[n++] = (char)('0' + code % 10);
  line[n++] = '\n';
  /* The exit codes tell failures apart: 2 is sigaction, 3 this write, 4 the write in say. A child
     that ends as planned exits with 0. */
  if (write(1, line, n) < 0) _exit(3);
  _exit(0);
}

/* Writes straight to the descriptor, since a child leaves through _exit, which does not flush
   stdio. */
static void say(const char *line) {
  if (write(1, line, strlen(line)) < 0) _exit(4);
}

/* Carries an environment from an arm function to the act function that follows it in the same
   child. After fork each child has its own copy, so cases cannot disturb one another. */
static fenv_t trap_env;
/* The same arm functions serve SSE and x87 cases, so feenableexcept must unmask the exception in
   both units. */
static void arm_divbyzero(void) { feenableexcept(FE_DIVBYZERO); }
static void arm_invalid(void) { feenableexcept(FE_INVALID); }
static void arm_overflow(void) { feenableexcept(FE_OVERFLOW); }
static void arm_underflow(void) { feenableexcept(FE_UNDERFLOW); }
static void arm_inexact(void) { feenableexcept(FE_INEXACT); }
static void arm_nomask(void) { fesetenv(FE_NOMASK_ENV); }
static void arm_through_fegetenv(void) {
  feenableexcept(FE_DIVBYZERO);
  /* Saving may mask the x87's exceptions in passing; the long double division paired with this in
     the table traps only if fegetenv puts them back. */
  fegetenv(&trap_env);
}
static void arm_through_fesetenv(void) {
  feenableexcept(FE_DIVBYZERO);
  fegetenv(&trap_env);
  /* Masks everything in between, so a later trap proves that fesetenv restored the unmasked state
     from trap_env. */
  fesetenv(FE_DFL_ENV);
  fesetenv(&trap_env);
}
static void arm_then_disable(void) {
  feenableexcept(FE_DIVBYZERO | FE_INVALID);
  fedisableexcept(FE_DIVBYZERO);
}
static void arm_then_hold(void) {
  feenableexcept(FE_DIVBYZERO);
  /* Holding masks divbyzero again, and trap_env remembers that it was enabled. held_then_update
     depends on this having run first. */
  feholdexcept(&trap_env);
}
static void raise_invalid(void) { feraiseexcept(FE_INVALID); }
static void raise_divbyzero(void) { feraiseexcept(FE_DIVBYZERO); }
static void raise_overflow(void) { feraiseexcept(FE_OVERFLOW); }
static void raise_underflow(void) { feraiseexcept(FE_UNDERFLOW); }
static void raise_inexact(void) { feraiseexcept(FE_INEXACT); }
/* Paired with underflow enabled alone, to see that the one unmasked exception still traps when it
   is raised along with the others. */
static void raise_all(void) { feraiseexcept(FE_ALL_EXCEPT); }
static void held_then_update(void) {
  op_divbyzero();
  say("  held: no trap yet\n");
  /* The division above left its flag up; raising it again with divbyzero unmasked is what should
     bring the signal, after the line just written. */
  feupdateenv(&trap_env);
}
static void set_flag_without_trap(void) {
  /* Sets the flag without raising the exception. An unmasked x87 flag stays pending until the next
     waiting x87 instruction, whereas a set MXCSR flag does not trap, so an addition in each unit
     brings out a pending trap. */
  fesetexcept(FE_OVERFLOW);
  d_result = d_one + d_one;
  l_result = l_one + l_one;
}

/* arm runs first and changes the masks, then act performs the operation that may trap; both run in
   the child, so the parent's environment is unaffected. */
static const struct trap {
  const char *name;
  void (*arm)(void);
  void (*act)(void);
} traps[] = {
    {"divbyzero enabled, 1.0 / 0.0", arm_divbyzero, op_divbyzero},
    {"invalid enabled, 0.0 / 0.0", arm_invalid, op_invalid},
    {"overflow enabled, DBL_MAX * 2", arm_overflow, op_overflow},
    {"underflow enabled, DBL_MIN / 3", arm_underflow, op_underflow},
    {"inexact enabled, 1.0 / 3.0", arm_inexact, op_inexact},
    {"divbyzero enabled, 1.0L / 0.0L", arm_divbyzero, op_long_divbyzero},
    {"overflow enabled, LDBL_MAX * 2", arm_overflow, op_long_overflow},
    {"inexact enabled, 1.0L / 3.0L", arm_inexact, op_long_inexact},
    {"invalid enabled, feraiseexcept(FE_INVALID)", arm_invalid, raise_invalid},
    {"divbyzero enabled, feraiseexcept(FE_DIVBYZERO)", arm_divbyzero, raise_divbyzero},
    {"overflow enabled, feraiseexcept(FE_OVERFLOW)", arm_overflow, raise_overflow},
    {"underflow enabled, feraiseexcept(FE_UNDERFLOW)", arm_underflow, raise_underflow},
    {"inexact enabled, feraiseexcept(FE_INEXACT)", arm_inexact, raise_inexact},
    {"underflow enabled, feraiseexcept(FE_ALL_EXCEPT)", arm_underflow, raise_all},
    {"fesetenv(FE_NOMASK_ENV), 1.0 / 0.0", arm_nomask, op_divbyzero},
    {"fesetenv(FE_NOMASK_ENV), DBL_MIN / 4 (exact)", arm_nomask, op_exact_subnormal},
    {"divbyzero enabled, fegetenv, 1.0L / 0.0L", arm_through_fegetenv, op_long_divbyzero},
    {"divbyzero enabled, fegetenv, FE_DFL_ENV, fesetenv, 1.0 / 0.0", arm_through_fesetenv,
     op_divbyzero},
    {"divbyzero and invalid enabled, divbyzero disabled, 1.0 / 0.0", arm_then_disable,
     op_divbyzero},
    {"divbyzero and invalid enabled, divbyzero disabled, 0.0 / 0.0", arm_then_disable, op_invalid},
    {"divbyzero enabled, feholdexcept, 1.0 / 0.0, feupdateenv", arm_then_hold, held_then_update},
    {"overflow enabled, fesetexcept(FE_OVERFLOW), then SSE and x87 additions", arm_overflow,
     set_flag_without_trap},
};

static void trapping(void) {
  size_t i;
  puts("== traps");
  for (i = 0; i < sizeof traps / sizeof traps[0]; i++) {
    pid_t child;
    int status = 0;
    printf("%s\n", traps[i].name);
    /* The child writes directly to descriptor 1, so the name must leave stdio's buffer first or it
       would appear after the child's line. */
    fflush(stdout);
    child = fork();
    if (child == 0) {
      struct sigaction action;
      memset(&action, 0, sizeof action);
      action.sa_sigaction = on_fpe;
      /* Without SA_SIGINFO the handler would not be given the siginfo_t it reads si_code from. */
      action.sa_flags = SA_SIGINFO;
      sigemptyset(&action.sa_mask);
      if (sigaction(SIGFPE, &action, NULL) != 0) _exit(2);
      /* The child inherits the parent's floating-point state; an old x87 flag would become a
         pending trap as soon as its exception was unmasked. */
      fesetenv(FE_DFL_ENV);
      traps[i].arm();
      traps[i].act();
      /* Reached only if neither arm nor act trapped, since on_fpe does not return. */
      say("  no trap\n");
      _exit(0);
    }
    /* If fork failed the test stops at the first condition, so waitpid is not called with -1,
       which would wait for any child. */
    if (child < 0 || waitpid(child, &status, 0) != child) {
      printf("  fork or waitpid failed\n");
      continue;
    }
    /* Exit code 0 covers both a trap and no trap; the line the child wrote tells them apart. A
       death by signal would mean the handler did not run to its end. */
    if (WIFEXITED(status))
      printf("  child exit %d\n", WEXITSTATUS(status));
    else
      printf("  child killed by signal %d\n", WIFSIGNALED(status) ? WTERMSIG(status) : -1);
  }
}

/* A double, NaN's sign aside (both libraries' NaNs come from the same
 * instructions, but the text of a NaN is not what is tested). */
static const char *shown(double x) {
  static char text[4][64];
  static int slot;
  /* Rotates through four buffers as flag_names does, so one printf can show several values. */
  char *t = text[slot++ % 4];
  if (isnan(x))
    strcpy(t, "nan");
  else
    snprintf(t, sizeof text[0], "%a", x);
  return t;
}

static void gnu_math(void) {
  static const double sincos_at[] = {0.5, 1.0, -2.0, 3.0, 100.0, 1e22, 0.0, -0.0};
  /* 308.25 gives about 1.78e308, just below DBL_MAX; 400 overflows and -400 underflows, which
     covers both range errors. */
  static const double exp10_at[] = {2.0, -1.0, 0.5, 0.0, 22.0, -5.0, 308.25, 400.0, -400.0};
  /* The gamma function changes sign between -0.5, -1.5 and -2.5, and 0.0, -1.0 and -0.0 are poles. */
  static const double lgamma_at[] = {0.5, -0.5, -1.5, -2.5, 3.0, 10.25, 1.0, 0.0, -1.0, -0.0};
  /* The quotient is rounded to the nearest integer, ties to even: 7 / 2 is 3.5, which goes to 4,
     so the result is 7 - 8 = -1. 1 by 0 is the invalid case, and -0.0 checks the sign of a zero. */
  static const double drem_at[][2] = {{5, 3},       {7, 2},  {-7, 2}, {10.5, 3},
                                      {1e300, INFINITY}, {1, 0}, {6, 4}, {-0.0, 1}};
  size_t i;
  puts("== sincos, exp10, lgamma_r, signgam, drem");
  fesetenv(FE_DFL_ENV);
  for (i = 0; i < sizeof sincos_at / sizeof sincos_at[0]; i++) {
    double s, c;
    const double x = sincos_at[i];
    int error, same;
    errno = 0;
    sincos(x, &s, &c);
    /* Saved before sin and cos run for the comparison, as they may set errno too. */
    error = errno;
    same = s == sin(x) && c == cos(x);
    printf("sincos(%g) = %s %s, as sin and cos %d, errno %d\n", x, shown(s), shown(c), same, error);
  }
  {
    double s, c;
    float sf, cf;
    long double sl, cl;
    int error;
    errno = 0;
    sincos(1.0 / d_zero, &s, &c);
    error = errno;
    printf("sincos(inf) = %s %s, errno %d\n", shown(s), shown(c), error);
    sincosf(0.5f * f_one, &sf, &cf);
    sincosl(0.5L * l_one, &sl, &cl);
    printf("sincosf(0.5f) = %a %a, sincosl(0.5L) = %La %La\n", (double)sf, (double)cf, sl, cl);
  }
  for (i = 0; i < sizeof exp10_at / sizeof exp10_at[0]; i++) {
    const double x = exp10_at[i];
    double y;
    int error;
    unsigned flags;
    feclearexcept(FE_ALL_EXCEPT);
    errno = 0;
    y = exp10(x);
    error = errno;
    flags = (unsigned)fetestexcept(FE_ALL_EXCEPT);
    printf("exp10(%g) = %.15g, errno %d, flags but inexact %s\n", x, y, error,
           flag_names(flags & ~(unsigned)FE_INEXACT));
  }
  {
    float f3, f_minus_2, f50;
    int error;
    /* Cleared once for three calls, so the errno printed belongs to the group; 10^50 is beyond
       FLT_MAX and is the call that can overflow. */
    errno = 0;
    f3 = exp10f(3.0f * f_one);
    f_minus_2 = exp10f(-2.0f * f_one);
    f50 = exp10f(50.0f * f_one);
    error = errno;
    printf("exp10f(3) = %a, exp10f(-2) = %a, exp10f(50) = %a, errno %d\n", (double)f3,
           (double)f_minus_2, (double)f50, error);
    printf("exp10l(2) = %La, exp10l(-3) = %La\n", exp10l(2.0L * l_one), exp10l(-3.0L * l_one));
  }
  for (i = 0; i < sizeof lgamma_at / sizeof lgamma_at[0]; i++) {
    const double x = lgamma_at[i];
    int sign = 99;
    double y;
    /* Neither 7 nor the 99 in sign is a value lgamma_r would store, so the line shows both that
       sign was written and that the global signgam was left alone. */
    signgam = 7;
    errno = 0;
    y = lgamma_r(x, &sign);
    printf("lgamma_r(%g) = %.15g, sign %d, errno %d, signgam untouched %d\n", x, y, sign, errno,
           signgam == 7);
  }
  {
    int sign_f = 99, sign_l = 99;
    const float yf = lgammaf_r(-0.5f * f_one, &sign_f);
    const long double yl = lgammal_r(-2.5L * l_one, &sign_l);
    printf("lgammaf_r(-0.5f) = %a sign %d, lgammal_r(-2.5L) = %La sign %d\n", (double)yf, sign_f, yl,
           sign_l);
  }
  /* The expected signs of the four calls below alternate, -1, 1, -1, 1, so a variant that failed
     to store signgam would show the value left by the one before. */
  signgam = 0;
  d_result = lgamma(-0.5 * d_one);
  printf("lgamma(-0.5): signgam %d\n", signgam);
  f_result = lgammaf(-1.5f * f_one);
  printf("lgammaf(-1.5f): signgam %d\n", signgam);
  l_result = lgammal(-2.5L * l_one);
  printf("lgammal(-2.5L): signgam %d\n", signgam);
  d_result = lgamma(3.0 * d_one);
  printf("lgamma(3): signgam %d\n", signgam);
  for (i = 0; i < sizeof drem_at / sizeof drem_at[0]; i++) {
    const double x = drem_at[i][0], y = drem_at[i][1];
    double r, q;
    int error, same;
    unsigned flags;
    feclearexcept(FE_ALL_EXCEPT);
    errno = 0;
    r = drem(x, y);
    error = errno;
    /* Collected before remainder runs, since that call can raise flags of its own. */
    flags = (unsigned)fetestexcept(FE_ALL_EXCEPT);
    q = remainder(x, y);
    /* Two NaNs count as equal, though == denies it, and signbit separates -0.0 from 0.0, which ==
       treats as the same. */
    same = isnan(r) ? isnan(q) : r == q && signbit(r) == signbit(q);
    printf("drem(%g, %g) = %s, as remainder %d, errno %d, flags %s\n", x, y, shown(r), same, error,
           flag_names(flags));
  }
  {
    float rf;
    long double rl;
    int nan_for_zero, error;
    errno = 0;
    rf = dremf(7.0f * f_one, 2.0f);
    rl = dreml(10.5L * l_one, 3.0L);
    nan_for_zero = isnan(dreml(l_one, l_zero));
    error = errno;
    printf("dremf(7, 2) = %a, dreml(10.5L, 3) = %La, dreml(1, 0) is nan %d, errno %d\n", (double)rf,
           rl, nan_for_zero, error);
  }
}

/* The sections can follow one another because each begins with FE_DFL_ENV, in trapping within the
   child; the flags left by one therefore do not reach the next one's findings. */
int main(void) {
  flags_of_operations();
  clearing_and_raising();
  exception_flag_objects();
  rounding_modes();
  environments();
  modes_alone();
  holding();
  trapping();
  gnu_math();
  show_state("== end");
  return 0;
}
