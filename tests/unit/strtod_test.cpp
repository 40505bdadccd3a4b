// strtod, strtof and strtold against glibc (bits and end) on the known hard
// cases of decimal-to-binary conversion, and round trips: the %.17g and %a
// texts of many random doubles parse back to the same bits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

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

// All three parsers against glibc on one text, which ends before a guard page.
::testing::AssertionResult parses_like_glibc(const string &text) {
  const Guarded g = Guarded::string(text);
  char *mine_end, *host_end;
  auto fail = [&](const char *what, const string &m, const string &h, long me, long he) {
    return ::testing::AssertionFailure() << what << "(\"" << text.substr(0, 200) << "\"): minnow "
                                         << m << " end " << me << ", glibc " << h << " end " << he;
  };
  {
    const double m = minnow_strtod(g.data(), &mine_end), h = strtod(g.data(), &host_end);
    if (bits_of(m) != bits_of(h) || mine_end != host_end)
      return fail("strtod", bits_of(m), bits_of(h), mine_end - g.data(), host_end - g.data());
  }
  {
    const float m = minnow_strtof(g.data(), &mine_end), h = strtof(g.data(), &host_end);
    if (bits_of(m) != bits_of(h) || mine_end != host_end)
      return fail("strtof", bits_of(m), bits_of(h), mine_end - g.data(), host_end - g.data());
  }
  {
    const long double m = minnow_strtold(g.data(), &mine_end), h = strtold(g.data(), &host_end);
    if (bits_of(m) != bits_of(h) || mine_end != host_end)
      return fail("strtold", bits_of(m), bits_of(h), mine_end - g.data(), host_end - g.data());
  }
  if (bits_of(minnow_atof(g.data())) != bits_of(atof(g.data())))
    return ::testing::AssertionFailure() << "atof(\"" << text << "\")";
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
        "0e99999999999", "0x1p99999999999", "0x1p-99999999999"})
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
    std::snprintf(text, sizeof text, "%a", d);
    ASSERT_EQ(bits_of(minnow_strtod(text, nullptr)), bits_of(d)) << text;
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
