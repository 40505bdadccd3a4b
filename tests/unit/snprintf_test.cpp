// SPDX-License-Identifier: MIT
// The formatter against glibc's snprintf: every flag combination with every
// conversion, widths and precisions from none to many, over tables of the
// values where formatting goes wrong (extremes, zeros, subnormals, halfway
// cases), compared byte for byte with the result and errno.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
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
