// SPDX-License-Identifier: MIT
// strtod, strtof and strtold against glibc (bits, end and errno) on the
// known hard cases of decimal-to-binary conversion, on the edges of
// underflow and overflow where ERANGE starts, and round trips: the %.17g
// and %a texts of many random doubles parse back to the same bits, with
// glibc's errno.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>
#include <string>

#include "errno_marker.h"
#include "guard.h"
#include "minnow_renamed.h"

namespace {

using std::string;

template <class T>
string bits_of(T v) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, &v, sizeof v);
  const size_t n = sizeof(T) == 16 ? 10 : sizeof(T);  // long double: the 80 bits that count
  char out[64];
  for (size_t i = 0; i < n; i++) std::snprintf(out + 2 * i, 3, "%02x", b[n - 1 - i]);
  return string(out, 2 * n);
}

// One parser against glibc's on one text: bits, end and errno.
template <class T>
::testing::AssertionResult same_parse(const char *what, T (*mine)(const char *, char **),
                                      T (*host)(const char *, char **), const char *text) {
  char *mine_end, *host_end;
  int mine_errno, host_errno;
  const T m = minnow_side(mine_errno, [&] { return mine(text, &mine_end); });
  const T h = host_side(host_errno, [&] { return host(text, &host_end); });
  if (bits_of(m) == bits_of(h) && mine_end == host_end && mine_errno == host_errno)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << what << "(\"" << string(text).substr(0, 200) << "\"): minnow " << bits_of(m) << " end "
         << mine_end - text << " errno " << mine_errno << ", glibc " << bits_of(h) << " end "
         << host_end - text << " errno " << host_errno;
}

// glibc declares atof pure, so an optimising build may read errno before
// the call: the host's is called through a pointer it cannot see through.
double (*volatile host_atof)(const char *) = atof;

// All three parsers and atof against glibc on one text, which ends before a
// guard page.
::testing::AssertionResult parses_like_glibc(const string &text) {
  const Guarded g = Guarded::string(text);
  for (auto result : {same_parse("strtod", minnow_strtod, strtod, g.data()),
                      same_parse("strtof", minnow_strtof, strtof, g.data()),
                      same_parse("strtold", minnow_strtold, strtold, g.data())})
    if (!result) return result;
  int mine_errno, host_errno;
  const double m = minnow_side(mine_errno, [&] { return minnow_atof(g.data()); });
  const double h = host_side(host_errno, [&] { return host_atof(g.data()); });
  if (bits_of(m) != bits_of(h) || mine_errno != host_errno)
    return ::testing::AssertionFailure() << "atof(\"" << text.substr(0, 200) << "\")";
  return ::testing::AssertionSuccess();
}

TEST(Strtod, SyntaxAndEndAgreeWithGlibc) {
  for (const char *text :
       {"", " ", "+", "-", ".", "-.", "e5", ".e5", "0", "-0", "+0.0", "0.", ".0", "1", "-1.5e",
        "1e", "1e+", "1e-", "1e+x", "1.5E+3x", "  \t\n1.25", "0x", "0X", "0x.", "0x.p1", "0xp1",
        "0x1", "0x1p", "0x1p-", "0x1.8p1", "-0X.8P+2", "0x1.fffffffffffffp1023", "0x1p-1074",
        "0x1p-1075", "0x1.8p-1075", "0x1p1024", "0xAbC.dEfp-3", "inf", "INF", "-Inf", "infinity",
        "INFINITYx", "infinit", "infx", "in", "nan", "-nan", "NaN", "nan(", "nan()", "nan(123)",
        "nan(0x7f)", "nan(abc_9)", "nan(12", "nan(a b)", "-nan(0)", "nanx", "na", "1.2.3",
        "00000.0000001", "1_000", "\xe5\x8a\xa8", "1e99999999999", "1e-99999999999",
        "0e99999999999", "0x1p99999999999", "0x1p-99999999999", "0e-99999", "-0.0e-400",
        "0x0p-99999", "0x0.000p99999", "-1e-400", "-1e400", "-0x1p-1075", "-inf",
        "nan(0xffffffffffffffff)", "nan(0x10000000000000000)", "nan(99999999999999999999999)",
        "nan(0x1ffffffffffffffffz)"})
    EXPECT_TRUE(parses_like_glibc(text));
}

TEST(Strtod, HardDecimalCases) {
  const string long_half_even = "9007199254740993";  // 2^53 + 1: a tie, rounds to even
  for (const string &text : std::initializer_list<string>{
           "2.2250738585072011e-308", "2.2250738585072012e-308", "2.2250738585072014e-308",
           "2.2250738585072009e-308", "2.225073858507201136057409796709131975934819546351645648e-308",
           "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
           "2.4703282292062327208828439643411068618252990130716238221279284125033775364e-324",
           "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
           "179769313486231580793728971405301e276", "1e-400", "1e400", "1e23", "8.98846567431158e307",
           long_half_even, "9007199254740993.0000000000000000000000000000000001",
           "9007199254740992.9999999999999999999999999999999999", "0.1", "0.3", "3.14159",
           "1.00000005960464477539062499", "1.000000059604644775390625",
           "1.00000005960464477539062501", "3.4028235677973366e38", "3.4028235677973367e38",
           "1.4012984643e-45", "7.006492321624085e-46", "7.006492321624086e-46",
           "1.18973149535723176502e4932", "1.18973149535723176508e4932", "3.6451995318824746e-4951",
           "1.8225997659412373e-4951", "1.8225997659412374e-4951", "123456789012345678901234567890",
           "0.000000000000000000000000000000000000000000000000000000000000001"})
    EXPECT_TRUE(parses_like_glibc(text));
  // Halfway cases written out to every digit, then nudged by a digit far away.
  for (const double d : {1.0, 0x1.0000000000001p0, DBL_MIN, 5e-324, 0x1p-1060, DBL_MAX / 2, 1e300}) {
    char text[1400];
    std::snprintf(text, sizeof text, "%.1100e", d + 0.0);
    const double next = std::nextafter(d, HUGE_VAL);
    char mid[1400];
    // The exact midpoint of d and the next double, written with every digit.
    long double exact_mid = (static_cast<long double>(d) + next) / 2;
    std::snprintf(mid, sizeof mid, "%.1100Le", exact_mid);
    string half(mid);
    EXPECT_TRUE(parses_like_glibc(half));
    const size_t e = half.find('e');
    EXPECT_TRUE(parses_like_glibc(half.substr(0, e) + "0000000000000000000001" + half.substr(e)));
    string below = half;
    for (size_t i = e - 1; below[i] == '0'; i--) below[i] = '9';
    EXPECT_TRUE(parses_like_glibc(below));
  }
  EXPECT_TRUE(parses_like_glibc("0." + string(5000, '0') + "1e5000"));
  EXPECT_TRUE(parses_like_glibc(string(400, '9') + "e-400"));
  EXPECT_TRUE(parses_like_glibc("1" + string(20000, '0') + "e-20000"));
  EXPECT_TRUE(parses_like_glibc(string(12000, '7') + "e-16000"));
}

// Exact texts of m × 2^e: hexadecimal, and decimal with every digit (m ×
// 5^-e, or m × 2^e, in base-10^9 limbs, least significant first).
string exact_hex(unsigned __int128 m, int e) {
  string digits;
  do {
    digits.insert(digits.begin(), "0123456789abcdef"[static_cast<unsigned>(m & 15)]);
    m >>= 4;
  } while (m != 0);
  return "0x" + digits + "p" + std::to_string(e);
}

std::vector<uint32_t> times(std::vector<uint32_t> x, uint32_t factor) {
  uint64_t carry = 0;
  for (uint32_t &limb : x) {
    const uint64_t v = static_cast<uint64_t>(limb) * factor + carry;
    limb = static_cast<uint32_t>(v % 1000000000);
    carry = v / 1000000000;
  }
  for (; carry != 0; carry /= 1000000000) x.push_back(static_cast<uint32_t>(carry % 1000000000));
  return x;
}

// The decimal digits D (no leading zero) and the power q with m × 2^e =
// D × 10^-q.
std::pair<string, int> exact_decimal(unsigned __int128 m, int e) {
  std::vector<uint32_t> x;
  for (; m != 0; m /= 1000000000) x.push_back(static_cast<uint32_t>(m % 1000000000));
  for (int k = e; k > 0; k -= 30) x = times(x, 1u << std::min(k, 30));
  for (int k = -e; k > 0; k -= 13) {  // 5^13 is the largest power of 5 below 2^31
    uint32_t power = 1;
    for (int i = 0; i < std::min(k, 13); i++) power *= 5;
    x = times(x, power);
  }
  if (x.empty()) return {"0", 0};
  string digits = std::to_string(x.back());
  for (size_t i = x.size() - 1; i-- > 0;) {
    const string limb = std::to_string(x[i]);
    digits += string(9 - limb.size(), '0') + limb;
  }
  return {digits, e < 0 ? -e : 0};
}

// The texts of m × 2^e: hexadecimal, decimal to the last digit, and decimal
// a little above and a little below (a digit appended, or the last one
// lowered and nines appended).
std::vector<string> texts_of(unsigned __int128 m, int e) {
  const auto [digits, q] = exact_decimal(m, e);
  std::vector<string> texts = {exact_hex(m, e), digits + "e-" + std::to_string(q),
                               digits + "1e-" + std::to_string(q + 1)};
  if (m != 0) {
    string below = digits;
    size_t i = below.size() - 1;
    for (; below[i] == '0'; i--) below[i] = '9';
    below[i]--;
    texts.push_back(below + "9e-" + std::to_string(q + 1));
  }
  return texts;
}

// One format's parsers, and where ERANGE starts and stops for it (p
// significand bits, smallest normal 2^min, largest finite value below
// 2^(max+1)): in steps of an eighth of the subnormal step, from zero up to
// three subnormal steps (zero, exact subnormals, values rounding to zero or
// to a subnormal, the ties between them), and the two steps below the
// smallest normal (tiny or not after rounding: the edge lies a quarter step
// below it); then, in quarter steps of the largest values' spacing, from
// the largest finite value up to 2^(max+1) (the tie above it overflows).
//
// There glibc 2.36 has a fault of its own. For a value in the binade right
// below the smallest normal whose bits end exactly at half the full
// precision's step, it drops that last bit before rounding to the subnormal
// step: with L steps making the smallest normal, L - 1.25 steps come out as
// L - 2 rather than L - 1, and L - 0.75 and L - 1.75 steps round right but
// without ERANGE, as if they were exact. minnow rounds them correctly and
// sets ERANGE for an inexact tiny result; the texts that are exactly these
// values are checked against that answer, and every other text against
// glibc.
template <class T>
void check_range_edges(int p, int min, int max, T (*mine)(const char *, char **), const char *what) {
  SCOPED_TRACE(what);
  const unsigned __int128 normal = static_cast<unsigned __int128>(1) << (p + 2);
  const int eighth = min - p - 2;  // an eighth of the subnormal step, 2^eighth
  for (unsigned j = 0; j <= 24; j++)
    for (const string &text : texts_of(j, eighth)) ASSERT_TRUE(parses_like_glibc(text));
  for (unsigned j = 0; j <= 16; j++) {
    const std::vector<string> texts = texts_of(normal - j, eighth);
    for (size_t i = 0; i < texts.size(); i++) {
      const bool exact = i < 2;  // the hexadecimal and the full decimal text
      if (!(exact && (j == 6 || j == 10 || j == 14))) {
        ASSERT_TRUE(parses_like_glibc(texts[i]));
        continue;
      }
      // (normal - j) / 8 subnormal steps, rounded to the nearest step
      // (none of these is a tie).
      const uint64_t steps = static_cast<uint64_t>((normal - j + 4) / 8);
      const T expected = std::ldexp(static_cast<T>(steps), min - p + 1);
      const Guarded g = Guarded::string(texts[i]);
      char *end;
      int error;
      const T value = minnow_side(error, [&] { return mine(g.data(), &end); });
      EXPECT_EQ(bits_of(value), bits_of(expected)) << texts[i];
      EXPECT_EQ(end, g.data() + texts[i].size()) << texts[i];
      EXPECT_EQ(error, ERANGE) << texts[i];
    }
  }
  const int quarter = max - p - 1;  // a quarter of the largest values' spacing
  for (unsigned j = 0; j <= 6; j++)
    for (const string &text : texts_of(normal - j, quarter)) ASSERT_TRUE(parses_like_glibc(text));
}

TEST(Strtod, RangeErrorsAtTheEdgesOfUnderflowAndOverflowAsGlibc) {
  check_range_edges<float>(24, -126, 127, minnow_strtof, "float");
  check_range_edges<double>(53, -1022, 1023, minnow_strtod, "double");
  check_range_edges<long double>(64, -16382, 16383, minnow_strtold, "long double");
}

TEST(Strtod, RandomDoublesRoundTripThroughTheirShortestTexts) {
  std::mt19937_64 random(20);
  for (int i = 0; i < 100000; i++) {
    uint64_t bits = random();
    if (i % 4 == 0) bits &= 0x800fffffffffffffu | (random() % 64) << 52;  // many subnormals and tiny
    double d;
    std::memcpy(&d, &bits, 8);
    if (std::isnan(d)) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", d);
    ASSERT_EQ(bits_of(minnow_strtod(text, nullptr)), bits_of(d)) << text;
    ASSERT_TRUE(same_parse("strtod", minnow_strtod, strtod, text));
    std::snprintf(text, sizeof text, "%a", d);
    ASSERT_EQ(bits_of(minnow_strtod(text, nullptr)), bits_of(d)) << text;
    ASSERT_TRUE(same_parse("strtod", minnow_strtod, strtod, text));
    if (i % 10 == 0) {
      std::snprintf(text, sizeof text, "%.9g", d);
      ASSERT_TRUE(parses_like_glibc(text));
      std::snprintf(text, sizeof text, "%.21Lg", static_cast<long double>(d) * 1.0000001L);
      ASSERT_TRUE(parses_like_glibc(text));
    }
  }
}

TEST(Strtod, RandomDigitStringsAgreeWithGlibc) {
  std::mt19937_64 random(2024);
  for (int i = 0; i < 30000; i++) {
    string text;
    const int digits = 1 + static_cast<int>(random() % (i % 100 == 0 ? 900 : 40));
    for (int k = 0; k < digits; k++) text += static_cast<char>('0' + random() % 10);
    if (random() % 2) text.insert(random() % text.size(), ".");
    const int range = i % 3 == 0 ? 5000 : 400;
    text += "e" + std::to_string(static_cast<int>(random() % (2 * range)) - range);
    ASSERT_TRUE(parses_like_glibc(text));
  }
}

}  // namespace
