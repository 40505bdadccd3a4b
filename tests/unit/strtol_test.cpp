// strtol and its kin against glibc: values, saturation and where parsing
// stopped, for a table of texts in every interesting base; every text ends
// right before an unmapped page.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdlib>
#include <string>

#include "guard.h"
#include "minnow_renamed.h"

namespace {

using std::string;

const char *const texts[] = {
    "", " ", "0", "-0", "+0", "1", "-1", "42abc", "  \t\n\v\f\r-17 ", "+-5", "- 5", "0x", "0X",
    "0x1f", "0xg", "-0x10", "0x0x5", "010", "08", "0b101", "z", "Z", "zz", "ZZ9",
    "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
    "18446744073709551615", "18446744073709551616", "-18446744073709551615",
    "-18446744073709551616", "99999999999999999999999999999", "-99999999999999999999999999999",
    "2147483647", "2147483648", "-2147483649", "4294967296", "0777777777777777777777",
    "01777777777777777777777", "02000000000000000000000", "1111111111111111111111111111111111111111111111111111111111111111",
    "10000000000000000000000000000000000000000000000000000000000000000", "7fffffffffffffff",
    "8000000000000000", "ffffffffffffffff", "10000000000000000", "3w5e11264sgsf", "3w5e11264sgsg",
    "0x7FFFFFFFFFFFFFFF", ".5", "1e5", "00000000000000000000000000000000001", "\xe5\x8a\xa8"};
const int bases[] = {0, 2, 3, 8, 10, 16, 35, 36};

template <class T>
void check(const char *what, T (*mine)(const char *, char **, int),
           T (*host)(const char *, char **, int)) {
  for (const char *text : texts)
    for (const int base : bases) {
      const Guarded g = Guarded::string(text);
      char *mine_end = nullptr, *host_end = nullptr;
      const T m = mine(g.data(), &mine_end, base);
      const T h = host(g.data(), &host_end, base);
      ASSERT_EQ(m, h) << what << "(\"" << text << "\", " << base << ")";
      ASSERT_EQ(mine_end - g.data(), host_end - g.data()) << what << "(\"" << text << "\", " << base << ")";
      ASSERT_EQ(mine(g.data(), nullptr, base), m) << "a null endptr changes nothing";
    }
}

TEST(Strtol, EveryWidthAgreesWithGlibcOnValueAndEnd) {
  check<long>("strtol", minnow_strtol, strtol);
  check<unsigned long>("strtoul", minnow_strtoul, strtoul);
  check<long long>("strtoll", minnow_strtoll, strtoll);
  check<unsigned long long>("strtoull", minnow_strtoull, strtoull);
  check<intmax_t>("strtoimax", minnow_strtoimax, strtoimax);
  check<uintmax_t>("strtoumax", minnow_strtoumax, strtoumax);
}

TEST(Strtol, AtoiFamilyIsBaseTen) {
  for (const char *text : texts) {
    const Guarded g = Guarded::string(text);
    EXPECT_EQ(minnow_atoi(g.data()), atoi(g.data())) << text;
    EXPECT_EQ(minnow_atol(g.data()), atol(g.data())) << text;
    EXPECT_EQ(minnow_atoll(g.data()), atoll(g.data())) << text;
  }
}

// glibc returns without touching endptr; minnow sets it to the text, as C
// says for a conversion that did not happen.
TEST(Strtol, AnInvalidBaseConvertsNothing) {
  for (const int base : {1, 37, -1, -16, 100}) {
    char *end = nullptr;
    const char *text = "123";
    EXPECT_EQ(minnow_strtol(text, &end, base), 0);
    EXPECT_EQ(end, text);
    EXPECT_EQ(minnow_strtoull(text, &end, base), 0u);
  }
}

TEST(Strtol, HexPrefixWithoutDigitIsZeroEndingAtTheX) {
  char *end = nullptr;
  const char *text = "0xz";
  EXPECT_EQ(minnow_strtol(text, &end, 16), 0);
  EXPECT_EQ(end, text + 1);
  EXPECT_EQ(minnow_strtoul("  -0x", &end, 0), 0u);
  EXPECT_STREQ(end, "x");
}

}  // namespace
