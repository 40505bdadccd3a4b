// SPDX-License-Identifier: MIT
// strtol and its kin against glibc: values, saturation, errno and where
// parsing stopped, for a table of texts in every interesting base; every
// text ends right before an unmapped page.
#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <cstdlib>
#include <string>

#include "errno_marker.h"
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
      SCOPED_TRACE(::testing::Message() << what << "(\"" << text << "\", " << base << ")");
      const Guarded g = Guarded::string(text);
      char *mine_end = nullptr, *host_end = nullptr;
      int mine_errno, host_errno;
      const T m = minnow_side(mine_errno, [&] { return mine(g.data(), &mine_end, base); });
      const T h = host_side(host_errno, [&] { return host(g.data(), &host_end, base); });
      ASSERT_EQ(m, h);
      ASSERT_EQ(mine_end - g.data(), host_end - g.data());
      ASSERT_EQ(mine_errno, host_errno) << "ERANGE on saturation only";
      int again_errno;
      ASSERT_EQ(minnow_side(again_errno, [&] { return mine(g.data(), nullptr, base); }), m)
          << "a null endptr changes nothing";
      ASSERT_EQ(again_errno, mine_errno);
    }
}

TEST(Strtol, EveryWidthAgreesWithGlibcOnValueEndAndErrno) {
  check<long>("strtol", minnow_strtol, strtol);
  check<unsigned long>("strtoul", minnow_strtoul, strtoul);
  check<long long>("strtoll", minnow_strtoll, strtoll);
  check<unsigned long long>("strtoull", minnow_strtoull, strtoull);
  check<intmax_t>("strtoimax", minnow_strtoimax, strtoimax);
  check<uintmax_t>("strtoumax", minnow_strtoumax, strtoumax);
}

// glibc declares atoi, atol, atoll and atof pure, so an optimising build
// may move or drop a call whose result it already knows and read errno
// before it: the host's are called through pointers it cannot see through.
int (*volatile host_atoi)(const char *) = atoi;
long (*volatile host_atol)(const char *) = atol;
long long (*volatile host_atoll)(const char *) = atoll;

// atoi and kin set ERANGE where strtol does, as glibc's do.
TEST(Strtol, AtoiFamilyIsBaseTenAndSetsErrnoAsGlibc) {
  for (const char *text : texts) {
    SCOPED_TRACE(text);
    const Guarded g = Guarded::string(text);
    int mine_errno, host_errno;
    EXPECT_EQ(minnow_side(mine_errno, [&] { return minnow_atoi(g.data()); }),
              host_side(host_errno, [&] { return host_atoi(g.data()); }));
    EXPECT_EQ(mine_errno, host_errno);
    EXPECT_EQ(minnow_side(mine_errno, [&] { return minnow_atol(g.data()); }),
              host_side(host_errno, [&] { return host_atol(g.data()); }));
    EXPECT_EQ(mine_errno, host_errno);
    EXPECT_EQ(minnow_side(mine_errno, [&] { return minnow_atoll(g.data()); }),
              host_side(host_errno, [&] { return host_atoll(g.data()); }));
    EXPECT_EQ(mine_errno, host_errno);
  }
}

// Both set EINVAL and return 0. glibc returns without touching endptr;
// minnow sets it to the text, as C says for a conversion that did not
// happen.
TEST(Strtol, AnInvalidBaseConvertsNothingAndSetsEinval) {
  for (const int base : {1, 37, -1, -16, 100, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(base);
    const char *text = "123";
    char *end = nullptr;
    int mine_errno, host_errno;
    EXPECT_EQ(minnow_side(mine_errno, [&] { return minnow_strtol(text, &end, base); }), 0);
    EXPECT_EQ(end, text);
    EXPECT_EQ(host_side(host_errno, [&] { return strtol(text, nullptr, base); }), 0);
    EXPECT_EQ(mine_errno, host_errno);
    EXPECT_EQ(mine_errno, EINVAL);
    EXPECT_EQ(minnow_side(mine_errno, [&] { return minnow_strtoull(text, &end, base); }), 0u);
    EXPECT_EQ(mine_errno, EINVAL);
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
