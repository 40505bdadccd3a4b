// SPDX-License-Identifier: MIT
// The formatter against glibc's snprintf: every flag combination with every
// conversion, widths and precisions from none to many, over tables of the
// values where formatting goes wrong (extremes, zeros, subnormals, halfway
// cases), compared byte for byte with the result and errno.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstddef>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "errno_marker.h"
#include "minnow_renamed.h"

namespace {

using std::string;

// Formats with both, minnow through entry (snprintf or one of its other
// entry points), and reports the first difference in the output, the
// result, the terminator or errno.
template <class Entry, class... A>
::testing::AssertionResult same_through(Entry entry, const string &format, A... args) {
  char mine[4096], host[4096];
  std::memset(mine, '#', sizeof mine);
  std::memset(host, '#', sizeof host);
  int mine_errno, host_errno;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"  // the formats are the tables' rows
  const int m = minnow_side(mine_errno, [&] {
    return entry(mine, sizeof mine, format.c_str(), args...);
  });
  const int h = host_side(host_errno, [&] { return snprintf(host, sizeof host, format.c_str(), args...); });
#pragma GCC diagnostic pop
  if (m != h || std::memcmp(mine, host, sizeof mine) != 0 || mine_errno != host_errno)
    return ::testing::AssertionFailure() << format << ": minnow " << m << " \"" << mine << "\" errno "
                                         << mine_errno << ", glibc " << h << " \"" << host
                                         << "\" errno " << host_errno;
  return ::testing::AssertionSuccess();
}

template <class... A>
::testing::AssertionResult same(const string &format, A... args) {
  return same_through(minnow_snprintf, format, args...);
}

// Every subset of the five flags, each in the order given.
std::vector<string> flag_sets() {
  std::vector<string> sets;
  for (unsigned bits = 0; bits < 32; bits++) {
    string s;
    for (int i = 0; i < 5; i++)
      if (bits & (1u << i)) s += "-+ #0"[i];
    sets.push_back(s);
  }
  return sets;
}

const char *const widths[] = {"", "1", "8", "25"};

TEST(FormatTable, IntegersWithEveryFlagWidthPrecisionAndLength) {
  const long long values[] = {0, 1, -1, 7, 8, 255, 256, -128, 32767, -32768, 65535, INT_MAX,
                              INT_MIN, UINT_MAX, LLONG_MAX, LLONG_MIN, 0x123456789abcdefLL,
                              static_cast<long long>(UINTMAX_MAX)};
  const char *const precisions[] = {"", ".", ".0", ".1", ".5", ".22"};
  for (const string &flags : flag_sets())
    for (const char *width : widths)
      for (const char *precision : precisions)
        for (const char conversion : string("diouxX"))
          for (const long long v : values) {
            const string base = "[%" + flags + width + precision;
            const string tail = string(1, conversion) + "]";
            ASSERT_TRUE(same(base + tail, static_cast<int>(v)));
            ASSERT_TRUE(same(base + "hh" + tail, static_cast<int>(v)));
            ASSERT_TRUE(same(base + "h" + tail, static_cast<int>(v)));
            for (const char *length : {"l", "ll", "j", "z", "t", "L", "q"})
              ASSERT_TRUE(same(base + length + tail, v));
          }
}

TEST(FormatTable, CharactersStringsAndPointers) {
  const char *const strings[] = {"", "a", "hello, world", "十进制", nullptr};
  const void *const pointers[] = {nullptr, reinterpret_cast<void *>(1),
                                  reinterpret_cast<void *>(0x7ffd1234abcdUL),
                                  reinterpret_cast<void *>(UINTPTR_MAX)};
  const char *const precisions[] = {"", ".", ".0", ".1", ".5", ".6", ".7", ".20"};
  for (const string &flags : flag_sets())
    for (const char *width : widths)
      for (const char *precision : precisions) {
        const string base = "<%" + flags + width + precision;
        for (const int c : {int{'x'}, 0, 255, 'A' + 256}) ASSERT_TRUE(same(base + "c>", c));
        for (const char *s : strings) ASSERT_TRUE(same(base + "s>", s));
        for (const void *p : pointers) ASSERT_TRUE(same(base + "p>", p));
        ASSERT_TRUE(same(base + "%>"));
      }
}

const double doubles[] = {
    0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 1.5, 2.5, 3.5, -2.5, 0.25, 0.125, 0.375, 2.675, 1e-5, 1e-4,
    9.5, 99.5, 999999.5, 0.05, 0.15, 0.35, 123.456, -987654.321, 1e15, 1e16, 1e17, 1e21, 1e22,
    1e23, 9.999999e-5, 0.000123456, 3.141592653589793, 2.718281828459045, 1.0 / 3, 2.0 / 3,
    5e-324, -5e-324, 2.2250738585072009e-308, DBL_MIN, DBL_MAX, -DBL_MAX, 1e300, 1e-300,
    0x1.fffffffffffffp-1, 0x1.8p0, 0x1.08p0, 0x1.18p0, 0x1.f8p0, 0x1.fffp-1030, 4503599627370496.5,
    9007199254740993.0, 18446744073709551616.0, 0.9999995, 0.0000005, 999.9995, 1e-7 / 3,
    HUGE_VAL, -HUGE_VAL, NAN, -NAN};

TEST(FormatTable, DoublesWithEveryFlagWidthAndPrecision) {
  const char *const precisions[] = {"", ".", ".0", ".1", ".2", ".3", ".6", ".13", ".17", ".25", ".60"};
  for (const string &flags : flag_sets())
    for (const char *width : widths)
      for (const char *precision : precisions)
        for (const char conversion : string("fFeEgGaA"))
          for (const double v : doubles)
            ASSERT_TRUE(same("|%" + flags + width + precision + conversion + "|", v));
}

TEST(FormatTable, DoublesPrintedToTheirLastExactDigit) {
  for (const double v : doubles)
    for (const char *format : {"%.1100f", "%.800e", "%.800g", "%#.800g", "%.30a", "%.1074f"})
      ASSERT_TRUE(same(format, v));
}

TEST(FormatTable, LongDoublesThroughL) {
  std::vector<long double> values = {0.0L, -0.0L, 1.0L, 0.1L, 0.5L, 1.5L, 2.5L, 1e-5L, 1e4000L,
                                     -1e-4000L, LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, LDBL_EPSILON,
                                     3.14159265358979323846264338L, 0xf.8p0L, 0x8.8p0L,
                                     0xf.fffffffffffffffp-16385L, 0x1p-16400L, 1.0L / 3,
                                     static_cast<long double>(HUGE_VAL), -static_cast<long double>(NAN)};
  for (const double d : doubles) values.push_back(d);
  const char *const precisions[] = {"", ".0", ".1", ".3", ".6", ".20", ".40"};
  for (const string &flags : flag_sets())
    for (const char *width : {"", "9", "30"})
      for (const char *precision : precisions)
        for (const char conversion : string("fFeEgGaA"))
          for (const long double v : values)
            ASSERT_TRUE(same("|%" + flags + width + precision + "L" + conversion + "|", v));
  for (const long double v : values)
    for (const char *format : {"%.5000Lf", "%.12000Le", "%.11600Lg"}) {
      std::vector<char> mine(40000), host(40000);
      int mine_errno, host_errno;
      const int m = minnow_side(mine_errno, [&] { return minnow_snprintf(mine.data(), mine.size(), format, v); });
      const int h = host_side(host_errno, [&] { return snprintf(host.data(), host.size(), format, v); });
      ASSERT_EQ(m, h) << format;
      ASSERT_STREQ(mine.data(), host.data()) << format;
      ASSERT_EQ(mine_errno, host_errno) << format;
    }
}

TEST(FormatTable, StarWidthsAndPrecisionsNegativeMeanLeftAndNone) {
  for (const int w : {-30, -5, -1, 0, 1, 7, 40})
    for (const int p : {-7, -1, 0, 1, 3, 9}) {
      for (const char *format : {"%*.*d|", "%-*.*d|", "%0*.*x|", "%*.*s|", "%0*.*c|"}) {
        if (format[std::strlen(format) - 2] == 's') ASSERT_TRUE(same(format, w, p, "minnow"));
        else ASSERT_TRUE(same(format, w, p, -42));
      }
      for (const char *format : {"%*.*f|", "%0*.*e|", "%-*.*g|", "%+0*.*a|"})
        ASSERT_TRUE(same(format, w, p, -12.375));
      ASSERT_TRUE(same("%*d|%.*d", w, 5, p, 6));
    }
}

TEST(FormatTable, NamedCornerCases) {
  EXPECT_TRUE(same("%.60f", 0.1));
  EXPECT_TRUE(same("%.17g", DBL_MAX));
  EXPECT_TRUE(same("%f", DBL_MAX));
  EXPECT_TRUE(same("%.0f %.0f %.0f %.0f", 0.5, 1.5, 2.5, 3.5));
  // A 5 after the digits kept and zeros to the end of its nine: an exact
  // tie, or above it by a nonzero digit further down the integer (in its
  // last nine digits, or in the nine before those, which end in zeros).
  EXPECT_TRUE(same("%.0e %.0e %.0e %.1g", 2500000000000000000.0, 2500000000000000512.0,
                   2500000000495321088000000000.0, 2500000000495321088000000000.0));
  EXPECT_TRUE(same("%#x %#o %#X %.0d|%.0x|%#.0o", 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(same("%d %ld %lld %jd %ju", INT_MIN, LONG_MIN, LLONG_MIN, INTMAX_MIN, UINTMAX_MAX));
  EXPECT_TRUE(same("%a %a %a", 5e-324, DBL_MIN, 0x1.fffffffffffffp-1023));
  EXPECT_TRUE(same("%La %La %La", LDBL_TRUE_MIN, LDBL_MIN, 0x8p-16386L));
  EXPECT_TRUE(same("%.0a %.0a %.1a %.1a", 1.5, 0x1.f8p0, 0x1.08p0, 0x1.18p0));
  EXPECT_TRUE(same("%.0La %.0La", 0xf.8p0L, 1.5L));
  EXPECT_TRUE(same("%f %e %g %a|%F %E %G %A", -NAN, NAN, -HUGE_VAL, HUGE_VAL, -NAN, NAN, -HUGE_VAL,
                   HUGE_VAL));
  EXPECT_TRUE(same("%g %g %g %g %g", 100000.0, 1e6, 1e-4, 1e-5, 0.0));
  EXPECT_TRUE(same("%lc|%5lc|%-3lc|%ls|%.1ls|%5ls", L'a', L'b', L'c', L"wide", L"wide", L"ab"));
}

// glibc's own ways with formats outside C: unknown conversions are printed
// back, and a format that ends inside a directive fails the call (EINVAL),
// as does a width or precision past INT_MAX (EOVERFLOW) and a wide
// character outside ASCII (EILSEQ).
TEST(FormatTable, UnknownAndUnfinishedDirectivesAsGlibcHandlesThemWithItsErrno) {
  for (const char *format : {"%y", "%5.3y|", "%15.12y|", "%-+ #05y", "%hhy", "%5ly", "ab%", "ab%5",
                             "ab%l", "%", "%.", "%-", "x%ll", "%'d", "%I5d", "%lc",
                             "%:d", "%5:d", "%.:d", "%/d"})  // ':' and '/' border the digits
    EXPECT_TRUE(same(format, 0x41));
  EXPECT_TRUE(same("%*y|%.*y", -4, 3, -1, 3));
  // A width or precision past INT_MAX fails the call, however it gets there:
  // at the digit that crosses, or at one more digit after INT_MAX itself.
  for (const char *format : {"%2147483648d", "%21474836470d", "%.2147483648d", "%.21474836470d",
                             "x%99999999999999999999d"})
    EXPECT_TRUE(same(format, 1));
  EXPECT_TRUE(same("%lc", 0xe9));
  // The last ASCII character goes through, the first beyond fails the call.
  EXPECT_TRUE(same("%lc|%ls", 0x7f, L"a\x7f"));
  EXPECT_TRUE(same("%lc", 0x80));
  EXPECT_TRUE(same("%ls", L"a\x80"));
  EXPECT_TRUE(same("%ls", L"caf\u00e9"));
  // The first fault decides errno.
  EXPECT_TRUE(same("%lc%", 0xe9));
  EXPECT_TRUE(same("%2147483648d%lc", 1, 0xe9));
  EXPECT_TRUE(same("%lc%2147483648d", 0xe9, 1));
  EXPECT_TRUE(same("ab%.5", 1));
}

TEST(FormatTable, CountsStoredByN) {
  signed char hh = 0;
  short h = 0;
  int i = 0;
  long l = 0;
  long long ll = 0;
  const string format = "abc%hhn%5d%hn%s%n%.3f%ln%x%lln";
  const int m = minnow_snprintf(nullptr, 0, format.c_str(), &hh, 12, &h, "xyz", &i, 1.5, &l, 255, &ll);
  EXPECT_EQ(m, 18);
  EXPECT_EQ(hh, 3);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(i, 11);
  EXPECT_EQ(l, 16);
  EXPECT_EQ(ll, 18);
  long long wide = 0;
  char big[400];
  // %hhn handed a wider object on purpose: only its low byte may change.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  EXPECT_EQ(minnow_snprintf(big, sizeof big, "%300d%hhn", 1, &wide), 300);
#pragma GCC diagnostic pop
  EXPECT_EQ(wide, 300 % 256) << "only the low byte is stored";
}

// One call per row: glibc's result, errno (0: left as it was) and stored
// text, then the format and its arguments. Each row holds minnow to the text
// written there and to glibc's snprintf of the same call, byte for byte.
struct Glibc {
  int result;
  int error;
  const char *text;
};

template <class... A>
::testing::AssertionResult as_glibc(Glibc want, int error_before, const char *format, A... args) {
  char mine[512], host[512];
  std::memset(mine, '#', sizeof mine);
  std::memset(host, '#', sizeof host);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"  // the formats are the tables' rows
  minnow_errno() = error_before;
  const int m = minnow_snprintf(mine, sizeof mine, format, args...);
  const int mine_errno = minnow_errno();
  errno = error_before;
  const int h = snprintf(host, sizeof host, format, args...);
  const int host_errno = errno;
#pragma GCC diagnostic pop
  const int want_errno = want.error == 0 ? error_before : want.error;
  if (h != want.result || host_errno != want_errno || std::strcmp(host, want.text) != 0)
    return ::testing::AssertionFailure() << format << ": glibc " << h << " \"" << host << "\" errno "
                                         << host_errno << ", the row says " << want.result << " \""
                                         << want.text << "\" errno " << want_errno;
  if (m != h || std::memcmp(mine, host, sizeof mine) != 0 || mine_errno != host_errno)
    return ::testing::AssertionFailure() << format << ": minnow " << m << " \"" << mine << "\" errno "
                                         << mine_errno << ", glibc " << h << " \"" << host
                                         << "\" errno " << host_errno;
  return ::testing::AssertionSuccess();
}

#define ROW(result, error, text, ...) EXPECT_TRUE(as_glibc(Glibc{result, error, text}, errno_marker, __VA_ARGS__))
// A row whose call finds errno set to before (for %m).
#define ROW_ERRNO(before, result, text, ...) EXPECT_TRUE(as_glibc(Glibc{result, 0, text}, before, __VA_ARGS__))

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"  // rows that glibc's format check refuses, on purpose
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif

// %n$ takes the n-th argument, *m$ a width or precision from the m-th, in
// any order and as often as the format says, each argument read as its
// directive's type: integers, pointers, doubles and long doubles mixed, and
// past the registers (the seventh integer, the ninth double on the stack).
TEST(Positional, ArgumentsTakenByNumberInAnyOrderAsGlibc) {
  ROW(3, 0, "b a", "%2$s %1$s", "a", "b");
  ROW(5, 0, "3 1 2", "%3$d %1$d %2$d", 1, 2, 3);
  ROW(10, 0, "255 255 ff", "%1$d %1$d %1$x", 255);
  ROW(33, 0, "2.500000|1.500000|s|0x10|z|0xap-2", "%4$Lf|%2$f|%1$s|%3$p|%5$c|%4$La", "s", 1.5,
      reinterpret_cast<void *>(0x10), 2.5L, 'z');
  ROW(26, 0, "12 7 1 11 10 9 8 6 5 4 3 2", "%12$d %7$d %1$d %11$d %10$d %9$d %8$d %6$d %5$d %4$d %3$d %2$d",
      1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  ROW(24, 0, "10 9 1 2.5 2 3 4 5 6 7 8", "%10$g %9$g %1$g %11$g %2$g %3$g %4$g %5$g %6$g %7$g %8$g", 1.0,
      2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 2.5);
  ROW(21, 0, "2.500000 4.500000 1 3", "%2$Lf %4$Lf %1$d %3$d", 1, 2.5L, 3, 4.5L);
  ROW(22, 0, "x 1.5 7 2.5 y 3.25 9 z", "%1$c %2$g %3$d %4$Lg %5$c %6$g %7$d %8$c", 'x', 1.5, 7, 2.5L,
      'y', 3.25, 9, 'z');
  ROW(54, 0, "44 4464 -3 -4 18446744073709551615 -6 -7 1099511627776",
      "%1$hhd %2$hd %3$ld %4$lld %5$zu %6$jd %7$td %8$llu", 300, 70000, -3L, -4LL,
      static_cast<size_t>(-1), static_cast<intmax_t>(-6), static_cast<ptrdiff_t>(-7), 1ULL << 40);
  ROW(16, 0, "0xa 012 +10   10", "%1$#x %1$#o %1$+d %1$ 4d", 10);
  ROW(6, 0, "    7|", "%1$*2$d|", 7, 5);
  ROW(6, 0, "7    |", "%1$*2$d|", 7, -5);
  ROW(6, 0, "  007|", "%1$*2$.*3$d|", 7, 5, 3);
  ROW(6, 0, "    7|", "%2$*1$d|", 5, 7);
  ROW(5, 0, "abcd|", "%1$s%2$.*3$s|", "ab", "cdef", 2);
  ROW(10, 0, "  2.50000|", "%3$*1$.*2$f|", 9, 5, 2.5);
  ROW(6, 0, "0xa  |", "%1$-#*2$x|", 10, 5);
  ROW(6, 0, "%-5#x|", "%1$-*2$#x|", 10, 5);
  ROW(4, 0, "ab|\x05", "%1$s|%2$c", "ab", 5);
  ROW(1, 0, "x", "%2$c", 'a', 'x');
  ROW(8, 0, "ab|    c", "%1$ls|%2$5ls", L"ab", L"c");
  ROW(5, 0, "(nil)", "%1$p", static_cast<void *>(nullptr));
  ROW(3, 0, "A|5", "%1$C|%2$d", 0x41, 5);
  ROW(4, 0, "ab|5", "%1$S|%2$d", L"ab", 5);
  ROW(-1, EILSEQ, "", "%1$lc|", 0xe9);
  ROW(9, 0, "2.500000|", "%1$llf|", 2.5L);
}

// Directives without a number in a format with numbers: glibc takes them
// in order from the first argument, counting only those that take one in
// order, however the numbered ones count. A directive before the first
// number is written as it comes, then read again for the count.
TEST(Positional, NumberedAndUnnumberedDirectivesMixAsGlibc) {
  ROW(3, 0, "1 1", "%1$d %d", 1, 2);
  ROW(3, 0, "1 1", "%d %1$d", 1, 2);
  ROW(3, 0, "1 2", "%d %2$d", 1, 2);
  ROW(5, 0, "1 2 1", "%d %d %1$d", 1, 2, 3);
  ROW(5, 0, "1 1 2", "%1$d %d %d", 1, 2, 3);
  ROW(5, 0, "2 1 2", "%2$d %d %d", 1, 2, 3);
  ROW(5, 0, "3 2 3", "%3$d %*d %d", 1, 2, 3);
  ROW(6, 0, "1   2|", "%d %*3$d|", 1, 2, 3);
  ROW(7, 0, "1  3 2|", "%d %*d %2$d|", 1, 2, 3, 4);
  ROW(4, 0, "1 5|", "%1$d %*d|", 1, 5, 6);
  ROW(8, 0, "      7|", "%1$*d|", 7, 5);
  ROW(8, 0, "0000007|", "%1$.*d|", 7, 5);
  ROW(6, 0, "    7|", "%*2$d|", 7, 5);
  ROW(6, 0, "    5|", "%*1$d|", 5, 7);
  ROW(4, 0, "5%05", "%1$d%0*", 5, -3);
  ROW(12, 0, "x 2.500000 7", "%2$c %f %3$d", 2.5, 'x', 7);
}

// A number no directive names is read as an int, as glibc reads it (a
// double there would shift the arguments after it, in glibc as in minnow);
// a number named twice is read as the last directive says.
TEST(Positional, GapsAndRepeatsAsGlibc) {
  ROW(3, 0, "1 3", "%1$d %3$d", 1, 2, 3);
  ROW(1, 0, "3", "%3$d", 1, 2, 3);
  ROW(11, 0, "1 3.500000|", "%1$d %3$f|", 1, 2, 3.5);
  ROW(6, 0, "hi 4 5", "%1$s %4$d %5$d", "hi", 2, 3, 4, 5);
  ROW(7, 0, "7 7 7 7", "%1$d %1$d %1$d %1$d", 7);
}

// Numbers past INT_MAX: glibc's first pass fails the call (EOVERFLOW) at a
// position, a width or a * number it reads; its positional pass takes such
// a width or precision as none and such a position as the next in order. A
// number 0 is no position.
TEST(Positional, NumbersPastIntMaxAndZeroAsGlibc) {
  ROW(-1, EOVERFLOW, "", "%2147483648$d", 1);
  ROW(-1, EOVERFLOW, "", "%99999999999$d", 1);
  ROW(3, 0, "1 1", "%1$d %99999999999$d", 1, 2);
  ROW(3, 0, "1 1", "%1$d %2147483648d", 1, 2);
  ROW(3, 0, "1 1", "%1$d %.2147483648d", 1, 2);
  ROW(2, 0, "2|", "%1$2147483648d|", 2);
  ROW(2, 0, "2|", "%1$.2147483648d|", 2);
  ROW(-1, EOVERFLOW, "", "%*99999999999d|", 1, 2);
  ROW(-1, EOVERFLOW, "", "%*99999999999$d|", 1, 2);
  ROW(-1, EOVERFLOW, "", "%.*99999999999d|", 1, 2);
  ROW(-1, EOVERFLOW, "", "%*.*99999999999d|", 1, 2);
  ROW(-1, EOVERFLOW, "", "%5.*99999999999d|", 1, 2);
  ROW(18, 0, "5 %599999999999$d|", "%1$d %*99999999999$d|", 5, 6, 7);
  ROW(19, 0, "5 %.599999999999$d|", "%1$d %.*99999999999$d|", 5, 6, 7);
  ROW(16, 0, "%199999999999$d|", "%1$*99999999999$d|", 1, 2);
  ROW(4, 0, "%0$d", "%0$d", 7);
  ROW(4, 0, "%0$d", "%00$d", 7);
  ROW(1, 0, "7", "%01$d", 7, 8);
  ROW(1, 0, "7", "%05$d", 1, 2, 3, 4, 7);
  ROW(6, 0, "%10$d|", "%*0$d|", 1, 2);
  ROW(7, 0, "%.10$d|", "%.*0$d|", 1, 2);
  ROW(8, 0, "5 %50$d|", "%1$d %*0$d|", 5, 6, 7);
  ROW(4, 0, "%$d|", "%$d|", 5);
  ROW(6, 0, "5 %$d|", "%1$d %$d|", 5);
  ROW(5, 0, "%15d|", "%*5d|", 1, 2);
  ROW(6, 0, "%.15d|", "%.*5d|", 1, 2);
}

// Once glibc's positional pass has the call, a directive the format's end
// cuts short is printed back, and so is every conversion it does not know,
// as "%", the flags (# ' + or space, -, 0, I), width, precision and letter;
// an unknown conversion hands any call to that pass, so a later fault of
// the format is printed back too.
TEST(Positional, UnknownAndUnfinishedDirectivesPrintedBackAsGlibc) {
  ROW(1, 0, "%", "%1$", 1);
  ROW(2, 0, "%5", "%1$5", 1);
  ROW(6, 0, "ab1cd%", "ab%1$dcd%", 1);
  ROW(2, 0, "1%", "%1$d%", 1);
  ROW(3, 0, "1%1", "%1$d%*", 1);
  ROW(3, 0, "1%5", "%1$d%5l", 1);
  ROW(4, 0, "1%.0", "%1$d%.", 1);
  ROW(3, 0, "1%-", "%1$d%-", 1);
  ROW(6, 0, "1%-5.3", "%1$d%-5.3", 1);
  ROW(6, 0, "1%#1.2", "%1$d%#*.*", 1, 2, 3);
  ROW(2, 0, "5%", "%1$d%2$", 5, 6);
  ROW(3, 0, "5%5", "%1$d%2$5", 5, 6);
  ROW(2, 0, "5%", "%1$d%hh", 5, 6);
  ROW(5, 0, "5%7.6", "%1$d%*3$.*2$", 5, 6, 7);
  ROW(3, 0, "%y|", "%1$y|", 1);
  ROW(6, 0, "%5.3y|", "%1$5.3y|", 1);
  ROW(5, 0, "%-4y|", "%1$*2$y|", 1, -4);
  ROW(7, 0, "%-4.3y|", "%1$-*2$.*3$y|", 1, 4, 3);
  ROW(6, 0, "%-04y|", "%1$0*2$y|", 1, -4);
  ROW(23, 0, "%-18446744071562067968y", "%1$*2$y", 1, INT_MIN);
  ROW(23, 0, "%-18446744071562067968y", "%*y", INT_MIN);
  ROW(3, 0, "%y%", "%y%", 5, 6);
  ROW(5, 0, "%y 5|", "%y %2147483648d|", 5, 6);
  ROW(4, 0, "%'y|", "%'y|");
  ROW(4, 0, "%Iy|", "%Iy|");
  ROW(6, 0, "% -5y|", "% -5y|");
  ROW(5, 0, "%-5y|", "%0-5y|");
  ROW(11, 0, "%#'+-I5.3y|", "%#'+ -0I5.3y|");
  ROW(6, 0, "%-04y|", "%0*y|", -4);
  ROW(4, 0, "%+y|", "% +y|");
  ROW(5, 0, "%.0y|", "%.y|");
  ROW(3, 0, "%y|", "%.*y|", -3);
  ROW(6, 0, "%5.7y|", "%5.*y|", 7);
  ROW(5, 0, "%y5 6", "%y%d %d", 5, 6);
  ROW(8, 0, "%y    6|", "%y%*d|", 5, 6);
  ROW(13, 0, "1 %y 2.500000", "%d %y %f", 1, 2.5);
  ROW(5, 0, "%-1$d", "%-1$d", 7);
  ROW(5, 0, "% 1$d", "% 1$d", 7);
  ROW(2, 0, "%|", "%1$%|", 1);
  ROW(2, 0, "%|", "%1$5%|", 1);
  ROW(3, 0, "1 %", "%1$d %%", 1);
}

// glibc's first pass knows h before an integer conversion only: h before
// any other hands the call to the positional pass, which writes it as
// without h, and after which q and L before an integer conversion read an
// int (the first pass reads a long long) and make %c and %s narrow.
TEST(Positional, HBeforeAConversionThatIsNotAnIntegersTurnsTheCallOverAsGlibc) {
  ROW(13, 0, "x37777777773|", "%hc%Lo|", 'x', -5LL);
  ROW(24, 0, "s1777777777777777777773|", "%hhs%Lo|", "s", -5LL);
  // Each conversion after h, then %qd of 2^32 + 1: glibc's int, 1.
  ROW(3, 0, "s|1", "%hs|%qd", "s", 0x100000001LL);
  ROW(5, 0, "0x1|1", "%hp|%qd", reinterpret_cast<void *>(1), 0x100000001LL);
  ROW(10, 0, "1.500000|1", "%hf|%qd", 1.5, 0x100000001LL);
  ROW(3, 0, "A|1", "%hC|%qd", 'A', 0x100000001LL);
  ROW(3, 0, "w|1", "%hS|%qd", L"w", 0x100000001LL);
  ROW_ERRNO(0, 9, "Success|1", "%hm|%qd", 0x100000001LL);
  ROW_ERRNO(0, 18, "Success|4294967297", "%lm|%qd", 0x100000001LL);
  ROW(14, 0, "1|1|4294967297", "%1$qd|%2$Ld|%3$lld", 0x100000001LL, 0x100000001LL, 0x100000001LL);
  ROW(11, 0, "1 100000001", "%1$qx %1$llx", 0x100000001LL);
  ROW(5, 0, "\xe9|ab|", "%1$Lc|%2$qs|", 0xe9, "ab");
  ROW(-1, EILSEQ, "", "%1$llc|", 0xe9);
  ROW(5, 0, "%y1|1", "%y%qd|%Ld", 0x100000001LL, 0x100000001LL);
}

// A 0 flag that a negative width argument makes left-justified stays, in
// glibc's positional pass: its decimal floating-point conversions then pad
// on the right with zeros, %a not at all, infinities and NaNs with spaces;
// everything else pads with spaces.
TEST(Positional, ZeroFlagLeftByANegativeWidthArgumentAsGlibc) {
  ROW(13, 0, "1.5000000000|", "%1$0*2$f|", 1.5, -12);
  ROW(15, 0, "1.500000e+0000|", "%1$0*2$e|", 1.5, -14);
  ROW(7, 0, "1.5000|", "%1$0*2$g|", 1.5, -6);
  ROW(13, 0, "1.5000000000|", "%1$0*2$Lf|", 1.5L, -12);
  ROW(9, 0, "-1.50000|", "%1$+0*2$.1f|", -1.5, -8);
  ROW(7, 0, "200000|", "%1$0*2$.0f|", 2.0, -6);
  ROW(17, 0, "1.000000E+300000|", "%1$0*2$E|", 1e300, -16);
  ROW(9, 0, "0x1.8p+0|", "%1$0*2$a|", 1.5, -20);
  ROW(10, 0, "-0X1.8P+0|", "%1$0*2$A|", -1.5, -20);
  ROW(7, 0, "0xcp-3|", "%1$0*2$La|", 1.5L, -20);
  ROW(7, 0, "inf   |", "%1$0*2$f|", HUGE_VAL, -6);
  ROW(9, 0, "-INF    |", "%1$0*2$F|", -HUGE_VAL, -8);
  ROW(13, 0, "1.500000    |", "%1$-0*2$f|", 1.5, 12);
  ROW(13, 0, "00001.500000|", "%1$0*2$f|", 1.5, 12);
  ROW(15, 0, "%y1.5000000000|", "%y%0*f|", -12, 1.5);
  ROW(13, 0, "1.500000    |", "%0*f|", -12, 1.5);
  ROW(6, 0, "ab   |", "%1$0*2$s|", "ab", -5);
  ROW(6, 0, "7    |", "%1$0*2$d|", 7, -5);
  ROW(9, 0, "0x10    |", "%1$0*2$p|", reinterpret_cast<void *>(0x10), -8);
  ROW_ERRNO(0, 31, "Success                       |", "%1$0*2$m|", 1, -30);
}

// %m: strerror of errno as the call found it, as %s with the directive's
// flags, width and precision; with # the error's name, or its number as %d
// where it has none. It takes no argument and hands nothing to the
// positional pass.
TEST(PercentM, ErrnosTextOrNameAsGlibc) {
  ROW_ERRNO(ENOENT, 26, "No such file or directory|", "%m|");
  ROW_ERRNO(ENOENT, 31, "     No such file or directory|", "%30m|");
  ROW_ERRNO(ENOENT, 31, "No such file or directory     |", "%-30m|");
  ROW_ERRNO(ENOENT, 31, "No such file or directory     |", "%*m|", -30);
  ROW_ERRNO(ENOENT, 4, "No |", "%.3m|");
  ROW_ERRNO(ENOENT, 3, "No|", "%.*m|", 2);
  ROW_ERRNO(ENOENT, 31, "                         No su|", "%30.5m|");
  ROW_ERRNO(ENOENT, 26, "No such file or directory|", "%lm|");
  ROW_ERRNO(ENOENT, 7, "ENOENT|", "%#m|");
  ROW_ERRNO(ENOENT, 11, "    ENOENT|", "%#010m|");
  ROW_ERRNO(ENOENT, 11, "ENOENT    |", "%#-10m|");
  ROW_ERRNO(ENOENT, 3, "EN|", "%#.2m|");
  ROW_ERRNO(0, 7, "Success", "%m");
  ROW_ERRNO(0, 2, "0|", "%#m|");
  ROW_ERRNO(0, 1, "|", "%#.0m|");
  ROW_ERRNO(ERANGE, 7, "ERANGE|", "%#m|");
  ROW_ERRNO(133, 41, "EHWPOISON Memory page has hardware error|", "%#m %m|");
  ROW_ERRNO(134, 22, "134 Unknown error 134|", "%#m %m|");
  ROW_ERRNO(41, 20, "41 Unknown error 41|", "%#m %m|");
  ROW_ERRNO(9999, 31, "            Unknown error 9999|", "%30m|");
  ROW_ERRNO(9999, 11, "0000009999|", "%#010m|");
  ROW_ERRNO(9999, 6, "+9999|", "%#+m|");
  ROW_ERRNO(-5, 7, "-00005|", "%#.5m|");
  ROW_ERRNO(-5, 11, "-000000005|", "%#010m|");
  ROW_ERRNO(-5, 17, "Unknown error -5|", "%m|");
  ROW_ERRNO(INT_MIN, 38, "-2147483648 Unknown error -2147483648|", "%#m %m|");
  ROW_ERRNO(ENOENT, 30, "5 No such file or directory 6|", "%1$d %m %2$d|", 5, 6);
  ROW_ERRNO(ENOENT, 28, "No such file or directory 5|", "%m %1$d|", 5, 6);
  ROW_ERRNO(ENOENT, 26, "No such file or directory|", "%1$m|", 5);
  ROW_ERRNO(ENOENT, 32, "1                        ENOENT|", "%1$d%#30m|", 1);
  EXPECT_TRUE(as_glibc(Glibc{-1, EINVAL, "No such file or directory"}, ENOENT, "%m%"));
}

// %C and %S are %lc and %ls, and every length but h and hh makes %c and %s
// wide; ll and q make a floating-point argument a long double, as L does.
TEST(FormatTable, WideLettersAndLengthsOfCharactersStringsAndFloatsAsGlibc) {
  ROW(2, 0, "A|", "%C|", 0x41);
  ROW(3, 0, "ab|", "%S|", L"ab");
  ROW(-1, EILSEQ, "", "%C|", 0xe9);
  ROW(-1, EILSEQ, "", "%S|", L"\u00e9");
  for (const char *format : {"%zc|", "%jc|", "%tc|", "%llc|", "%Lc|", "%qc|", "%1$zc|"})
    ROW(-1, EILSEQ, "", format, 0xe9);
  ROW(2, 0, "\xe9|", "%hc|", 0x1e9);
  ROW(2, 0, "\xe9|", "%hhc|", 0x1e9);
  ROW(3, 0, "ab|", "%zs|", L"ab");
  ROW(3, 0, "ab|", "%lls|", L"ab");
  ROW(-1, EILSEQ, "", "%Ls|", "ab");
  ROW(9, 0, "2.500000|", "%llf|", 2.5L);
  ROW(9, 0, "2.500000|", "%qf|", 2.5L);
  ROW(8, 0, "0xap-2|7", "%qa|%d", 2.5L, 7);
}
#pragma GCC diagnostic pop

// The plain entry point, where stdio.h sends a call whose literal format
// has plain directives only: its own directives must print what the
// complete ones print, and glibc.
TEST(PlainFormats, EachPlainDirectiveWithEachLengthAsGlibc) {
  const long long values[] = {0, 1, -1, 7, 8, 9, 10, 255, -128, 65535, INT_MAX, INT_MIN, UINT_MAX,
                              LLONG_MAX, LLONG_MIN, 0x123456789abcdefLL,
                              static_cast<long long>(UINTMAX_MAX)};
  for (const char conversion : string("diuoxX"))
    for (const long long v : values) {
      const string tail = string(1, conversion) + "]";
      ASSERT_TRUE(same_through(minnow___minnow_snprintf_plain, "[%" + tail, static_cast<int>(v)));
      for (const char *length : {"l", "ll", "j", "z", "t"})
        ASSERT_TRUE(same_through(minnow___minnow_snprintf_plain, string("[%") + length + tail, v));
    }
  for (const int c : {int{'x'}, 0, 255, 'A' + 256, -1})
    ASSERT_TRUE(same_through(minnow___minnow_snprintf_plain, "<%c>", c));
  for (const char *text : {"", "a", "hello, world", "十进制", static_cast<const char *>(nullptr)})
    ASSERT_TRUE(same_through(minnow___minnow_snprintf_plain, "<%s>", text));
  ASSERT_TRUE(same_through(minnow___minnow_snprintf_plain, "100%% %%d %%%d%%", 5));
}

// Many random plain formats, each of literal text and four directives,
// with random arguments (a fixed seed: every run checks the same ones).
TEST(PlainFormats, RandomPlainFormatsAsGlibc) {
  static const char *const directives[] = {"%d", "%i", "%u", "%o", "%x", "%X", "%ld", "%lli",
                                           "%zu", "%jx", "%tX", "%lo", "%c", "%s", "%%"};
  static const char *const texts[] = {"", "a", "十进制", "(null)", nullptr};
  std::mt19937_64 random(20270104);
  for (int round = 0; round < 20000; round++) {
    string format;
    uint64_t args[4] = {};
    size_t taken = 0;  // a %% takes no argument
    for (int i = 0; i < 4; i++) {
      const char *directive = directives[random() % std::size(directives)];
      format += string(random() % 3, 'x') + directive;
      if (directive[1] == '%') continue;
      uint64_t &arg = args[taken++];
      arg = random() >> (random() % 64);
      if (directive[1] == 's') arg = reinterpret_cast<uintptr_t>(texts[arg % std::size(texts)]);
    }
    ASSERT_TRUE(same_through(minnow___minnow_snprintf_plain, format, args[0], args[1], args[2], args[3]));
  }
}

// A directive that is not plain never reaches the plain entry point
// through stdio.h; one that does anyway (a call of the entry point by hand)
// ends the program rather than print something else than glibc would.
TEST(PlainFormatsDeathTest, ADirectiveThatIsNotPlainEndsTheProgram) {
  char out[16];
  for (const char *format : {"%lc", "%ls", "%zc", "%5d", "%hd", "%p", "%f", "%y"})
    EXPECT_EXIT(minnow___minnow_snprintf_plain(out, sizeof out, format, 0x41),
                ::testing::KilledBySignal(SIGILL), "")
        << format;
}

}  // namespace
