// SPDX-License-Identifier: MIT
// The floating-point environment through the real processor and kernel:
// fenv.c built on minnow and on glibc must print the same bytes (flags,
// rounding modes and what they do to arithmetic, rint, nearbyint and
// printf, environments, held exceptions, traps taken in children, and
// sincos, exp10, lgamma_r, drem and signgam), and lines whose values are
// known are checked as such, so that a fault both libraries shared would
// still show.
#include <gtest/gtest.h>

#include <string>

#include "trace.h"

namespace {

// The same program's captured run on each library, kept as a pair so that a test can hold one
// against the other.
struct Runs {
  trace::Run minnow, glibc;
};

// The static is filled on the first call and kept, so each of the two programs runs once per test
// process however many tests ask. The returned reference stays valid until the process exits,
// which lets callers keep references into `out`.
const Runs &runs() {
  static const Runs r = {trace::run(trace::program("fenv")), trace::run(trace::program("fenv_glibc"))};
  return r;
}

// The first line of `out` that starts with `start`, or "" when none does.
std::string line_starting(const std::string &out, const std::string &start) {
  // A last line without a newline ends at the end of the text; `at` then passes the size and the
  // loop stops.
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    if (out.compare(at, start.size(), start) == 0) return out.substr(at, end - at);
    at = end + 1;
  }
  return "";
}

// The line after the first that starts with `start` (a trap case's
// outcome follows its name).
std::string line_after(const std::string &out, const std::string &start) {
  // The newlines on both sides make this match a whole line, so a case whose name begins with
  // another's is not taken for it. The newline in front also means that a name on the very first
  // line is not found.
  const size_t at = out.find("\n" + start + "\n");
  if (at == std::string::npos) return "";
  // The 2 counts the newline before the name and the one after it: with the match at 10 and a name
  // of 2 characters, the outcome begins at 14.
  const size_t from = at + start.size() + 2, end = out.find('\n', from);
  return out.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

TEST(FloatingPointEnvironment, MinnowPrintsWhatGlibcPrints) {
  const Runs &r = runs();
  // A failed ASSERT ends the test here, so the output of a program that did not finish is not
  // compared.
  ASSERT_EQ(r.minnow.exit_code, 0) << r.minnow.summary();
  ASSERT_EQ(r.glibc.exit_code, 0);
  EXPECT_EQ(r.minnow.out, r.glibc.out);
  EXPECT_EQ(r.minnow.err, "");
}

TEST(FloatingPointEnvironment, OperationsRaiseTheirFlagsAndFunctionsClearAndRaiseThem) {
  const std::string &out = runs().minnow.out;
  // DBL_MIN / 4 is a subnormal held exactly, so it raises nothing, while DBL_MIN / 3 has to be
  // rounded and raises underflow with inexact. The denormal flag shows in the registers alone, not
  // through fetestexcept.
  for (const char *line : {
           "0.0 / 0.0: fetestexcept invalid, registers invalid, errno 0",
           "1.0 / 0.0: fetestexcept divbyzero, registers divbyzero, errno 0",
           "DBL_MAX * 2: fetestexcept overflow|inexact, registers overflow|inexact, errno 0",
           "DBL_MIN / 3: fetestexcept underflow|inexact, registers underflow|inexact, errno 0",
           "DBL_MIN / 4: fetestexcept none, registers none, errno 0",
           "subnormal * 1.0: fetestexcept none, registers denormal, errno 0",
           "sqrt(-1.0): fetestexcept invalid, registers invalid, errno 33",
           "rint(2.5): fetestexcept inexact, registers inexact, errno 0",
           "nearbyint(2.5): fetestexcept none, registers none, errno 0",
           "1.0L / 0.0L: fetestexcept divbyzero, registers divbyzero, errno 0",
           "long double subnormal * 2: fetestexcept none, registers denormal, errno 0",
       }) {
    // The added newline pins the end of the line: without it, an expected "errno 3" would also
    // accept "errno 33".
    EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line;
  }
  // The x87's overflow is cleared with SSE's, and only the flags named go.
  EXPECT_NE(out.find("feclearexcept(FE_OVERFLOW) = 0\nafter: fetestexcept invalid|inexact\n"),
            std::string::npos);
  // 0x037f and 0x1f80 are the default control words with the exceptions masked, so raising a flag
  // must leave masks and rounding as they were.
  EXPECT_NE(out.find("feraiseexcept(overflow) = 0\nafter: x87 0x037f sse 0x1f80 flags overflow\n"),
            std::string::npos);
  EXPECT_NE(out.find("fesetexceptflag(&saved, FE_INEXACT) = 0\nafter: fetestexcept inexact\n"),
            std::string::npos);
}

TEST(FloatingPointEnvironment, EachRoundingModeRoundsArithmeticRintAndPrintf) {
  const std::string &out = runs().minnow.out;
  EXPECT_EQ(line_starting(out, "fesetround(FE_UPWARD)"), "fesetround(FE_UPWARD) = 0, fegetround() = 0x800");
  // 1/3 and -2/3 rounded each way, and printf's digits rounded the same way.
  for (const char *line : {"  1/3 0.33333333333333331483 0x1.5555555555555p-2, -2/3 -0.66666666666666662966",
                           "  1/3 0.33333333333333331482 0x1.5555555555555p-2, -2/3 -0.66666666666666674069",
                           "  1/3 0.33333333333333337035 0x1.5555555555556p-2, -2/3 -0.66666666666666662965",
                           "  rint(2.5) 2 rint(-2.5) -2 rint(0.5) 0 rint(-0.5) -0",
                           "  rint(2.5) 3 rint(-2.5) -2 rint(0.5) 1 rint(-0.5) -0",
                           "  nearbyint(2.5) 2 nearbyint(-2.5) -3, inexact after them none"}) {
    // No newline is added, so an entry may be just the start of a longer line. To nearest and
    // downward give 1/3 the same bits, 0x1.5555555555555p-2; only the last printed digit, 3
    // against 2, shows that printf rounded in the mode too.
    EXPECT_NE(out.find(line), std::string::npos) << line;
  }
  // 0x1 is no rounding mode: the call must return nonzero and the mode still read as upward.
  EXPECT_NE(out.find("fesetround(0x1) = 1, fegetround() = 0x800"), std::string::npos);
  EXPECT_NE(out.find("restored: x87 0x037f sse 0x1f80"), std::string::npos);
}

// fesetenv, feupdateenv and fesetmode, each alone in a program
// (fenv_setters.c), set the mode printf rounds its digits in: each of them
// links that rounding by itself.
TEST(FloatingPointEnvironment, EachFunctionThatSetsTheModeAloneRoundsPrintfInIt) {
  for (const char *name : {"fesetenv", "feupdateenv", "fesetmode"}) {
    // A std::string, because the program names below are joined with +, which two character
    // pointers do not allow.
    const std::string setter = name;
    const trace::Run minnow = trace::run(trace::program("fenv_" + setter));
    const trace::Run glibc = trace::run(trace::program("fenv_" + setter + "_glibc"));
    // Leaves the whole test, not just this turn of the loop, so the setters after a failing one
    // are not run.
    ASSERT_EQ(minnow.exit_code, 0) << setter << ": " << minnow.summary();
    ASSERT_EQ(glibc.exit_code, 0) << setter;
    EXPECT_EQ(minnow.out, glibc.out) << setter;
    EXPECT_EQ(minnow.err, "") << setter;
    for (const char *line : {
             "(FE_UPWARD) = 0, fegetround() = 0x800\n"
             "  1/3 0.33333333333333337035 0x1.5555555555556p-2 -0x1.555p-2,",
             "  %.0f of 2.5 3, of -2.5 -2, of 0.4 1, of -0.4 -0; %.2f of 0.0001 0.01, of -0.0001 -0.00\n",
             "  %.0f of 2.5 2, of -2.5 -3, of 0.4 0, of -0.4 -1; %.2f of 0.0001 0.00, of -0.0001 -0.01\n",
             "(FE_TONEAREST) = 0, fegetround() = 0\n",
         }) {
      // The texts start after the setter's name and so serve all three programs. The first spans
      // two lines, which ties the upward mode to its digits. FE_TOWARDZERO has no text here and
      // rests on the comparison with glibc.
      EXPECT_NE(minnow.out.find(line), std::string::npos) << setter << ": " << line;
    }
  }
}

TEST(FloatingPointEnvironment, EnvironmentsRoundTripAndTheDefaultResetsPrecisionAndFlushing) {
  const std::string &out = runs().minnow.out;
  // Upward rounding must come back in both units: 0x0b7f is 0x037f with 0x800 added, and 0x5f80 is
  // 0x1f80 with the same bits shifted left by 3, 0x4000.
  EXPECT_NE(out.find("fesetenv(&env) = 0\n  registers: x87 0x0b7f sse 0x5f80 flags invalid|overflow|inexact\n"),
            std::string::npos);
  EXPECT_NE(out.find("fesetenv(FE_DFL_ENV) = 0\n  registers: x87 0x037f sse 0x1f80 flags none\n"),
            std::string::npos);
  // The denormal exception stays masked, as bit 0x002 of the x87 word and 0x100 of MXCSR; the
  // other five are unmasked.
  EXPECT_NE(out.find("fesetenv(FE_NOMASK_ENV) = 0\n  registers: x87 0x0342 sse 0x0100 flags none\n"),
            std::string::npos);
  // The x87's fnstenv masks all exceptions as it stores them, so a fegetenv built on it must load
  // the control word back or the enabled traps are lost.
  EXPECT_NE(out.find("fegetexcept() after fegetenv = invalid|divbyzero\n"), std::string::npos);
  // One unbroken text, so the order counts: the flag is raised while held, then feupdateenv brings
  // back the saved inexact and adds divbyzero to it. 0x0f7f and 0x7f80 carry rounding toward zero.
  EXPECT_NE(out.find("1.0 / 0.0 while held: fetestexcept divbyzero\nfeupdateenv(&held) = 0\n"
                     "  registers (inexact back, divbyzero raised again): x87 0x0f7f sse 0x7f80 "
                     "flags divbyzero|inexact\n"),
            std::string::npos);
}

TEST(FloatingPointEnvironment, EnabledExceptionsTrapWithTheirSiCode) {
  const std::string &out = runs().minnow.out;
  // FPE_FLTDIV 3, FPE_FLTOVF 4, FPE_FLTUND 5, FPE_FLTRES 6, FPE_FLTINV 7.
  const struct {
    const char *name, *outcome;
  } cases[] = {
      {"divbyzero enabled, 1.0 / 0.0", "  SIGFPE si_code 3"},
      {"invalid enabled, 0.0 / 0.0", "  SIGFPE si_code 7"},
      {"overflow enabled, DBL_MAX * 2", "  SIGFPE si_code 4"},
      {"divbyzero enabled, 1.0L / 0.0L", "  SIGFPE si_code 3"},
      {"overflow enabled, feraiseexcept(FE_OVERFLOW)", "  SIGFPE si_code 4"},
      {"underflow enabled, feraiseexcept(FE_UNDERFLOW)", "  SIGFPE si_code 5"},
      {"inexact enabled, feraiseexcept(FE_INEXACT)", "  SIGFPE si_code 6"},
      {"underflow enabled, feraiseexcept(FE_ALL_EXCEPT)", "  SIGFPE si_code 5"},
      {"fesetenv(FE_NOMASK_ENV), 1.0 / 0.0", "  SIGFPE si_code 3"},
      {"divbyzero enabled, fegetenv, 1.0L / 0.0L", "  SIGFPE si_code 3"},
      {"divbyzero enabled, fegetenv, FE_DFL_ENV, fesetenv, 1.0 / 0.0", "  SIGFPE si_code 3"},
      {"divbyzero and invalid enabled, divbyzero disabled, 1.0 / 0.0", "  no trap"},
      {"divbyzero and invalid enabled, divbyzero disabled, 0.0 / 0.0", "  SIGFPE si_code 7"},
      {"divbyzero enabled, feholdexcept, 1.0 / 0.0, feupdateenv", "  held: no trap yet"},
      {"overflow enabled, fesetexcept(FE_OVERFLOW), then SSE and x87 additions", "  no trap"},
  };
  // A name that is missing gives "", which equals no outcome here, so a case that was never
  // printed fails. Only the first line after the name is compared.
  for (const auto &c : cases) EXPECT_EQ(line_after(out, c.name), c.outcome) << c.name;
  // The held case prints two outcomes, and line_after sees the first alone. This checks the rest:
  // the trap held back arrives once feupdateenv raises the exception again.
  EXPECT_NE(out.find("  held: no trap yet\n  SIGFPE si_code 3\n  child exit 0\n"), std::string::npos);
}

TEST(FloatingPointEnvironment, GnuMathFunctionsGiveTheirValuesAndErrors) {
  const std::string &out = runs().minnow.out;
  // errno 33 is EDOM and 34 is ERANGE. drem rounds the quotient to the nearest integer, ties to
  // even: 7 / 2 is 3.5, which goes to 4, and 7 - 8 is -1. In the same way 10.5 - 4 * 3 is -1.5,
  // printed as -0xcp-3.
  for (const char *line : {
           "sincos(0) = 0x0p+0 0x1p+0, as sin and cos 1, errno 0",
           "sincos(inf) = nan nan, errno 33",
           "exp10(2) = 100, errno 0, flags but inexact none",
           "exp10(-1) = 0.1, errno 0, flags but inexact none",
           "exp10(400) = inf, errno 34, flags but inexact overflow",
           "exp10(-400) = 0, errno 34, flags but inexact underflow",
           "exp10f(3) = 0x1.f4p+9, exp10f(-2) = 0x1.47ae14p-7, exp10f(50) = inf, errno 34",
           "lgamma_r(-0.5) = 1.26551212348465, sign -1, errno 0, signgam untouched 1",
           "lgamma_r(-2.5) = -0.0562437164976741, sign -1, errno 0, signgam untouched 1",
           "lgamma_r(0) = inf, sign 1, errno 34, signgam untouched 1",
           "lgamma(-0.5): signgam -1",
           "lgammaf(-1.5f): signgam 1",
           "drem(7, 2) = -0x1p+0, as remainder 1, errno 0, flags none",
           "drem(1e+300, inf) = 0x1.7e43c8800759cp+996, as remainder 1, errno 0, flags none",
           "drem(1, 0) = nan, as remainder 1, errno 33, flags invalid",
           "dremf(7, 2) = -0x1p+0, dreml(10.5L, 3) = -0xcp-3, dreml(1, 0) is nan 1, errno 33",
       }) {
    EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line;
  }
}

}  // namespace
