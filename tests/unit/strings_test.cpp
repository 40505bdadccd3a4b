// SPDX-License-Identifier: MIT
// The string routines of the shipped object. Every input string is placed so
// that its terminator (or its n-th byte) is the last byte before an unmapped
// page: a routine that reads one byte too far crashes its test, and the
// test's name says which routine it was. Random inputs then check the
// routines against the host library.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "guard.h"
#include "minnow_renamed.h"
#include "random_inputs.h"

namespace {

using std::string;

// Bytes as written in the tables below: "\xff" etc. are single bytes.
Guarded str(const string &s) { return Guarded::string(s); }

TEST(Strlen, CountsBytesBeforeTheTerminatorOnly) {
  const struct {
    string text;
    size_t length;
  } cases[] = {{"", 0}, {"Hello", 5}, {"\xe5\x8a\xa8", 3}, {string(5000, 'x'), 5000}};
  for (const auto &c : cases) EXPECT_EQ(minnow_strlen(str(c.text).data()), c.length) << c.text;
}

TEST(Strcpy, CopiesTheTerminatorAndReturnsTheDestination) {
  char dest[16];
  std::memset(dest, '#', sizeof dest);
  EXPECT_EQ(minnow_strcpy(dest, str("").data()), dest);
  EXPECT_EQ(dest[0], 0);
  EXPECT_EQ(dest[1], '#');  // exactly one byte stored

  char buf[64];
  EXPECT_EQ(minnow_strcpy(buf, str("Hello ").data()), buf);
  EXPECT_EQ(minnow_strcat(buf, str("World!").data()), buf);
  EXPECT_STREQ(buf, "Hello World!");
}

TEST(Strcat, AppendsOverTheOldTerminator) {
  char buf[16];
  std::memset(buf, '#', sizeof buf);
  buf[0] = 0;
  minnow_strcat(buf, str("ab").data());  // onto an empty destination: a copy
  EXPECT_EQ(string(buf, 4), string("ab\0#", 4));
  minnow_strcat(buf, str("").data());  // an empty source stores one zero byte
  EXPECT_EQ(string(buf, 4), string("ab\0#", 4));
  minnow_strcat(buf, str("cd").data());
  EXPECT_EQ(string(buf, 6), string("abcd\0#", 6));

  // A destination with exactly enough room: the copy ends on its last byte.
  Guarded dest(string("xy\0", 3) + string(3, '#'));
  minnow_strcat(dest.data(), str("123").data());
  EXPECT_EQ(dest.bytes(), string("xy123\0", 6));
}

TEST(Strncpy, WritesExactlyNBytesPaddingWithZeros) {
  const struct {
    string source;  // placed without a terminator when it is n bytes or longer
    size_t n;
    string stored;  // the first n bytes of the destination afterwards
  } cases[] = {
      {"ab", 0, ""},
      {"ab", 5, string("ab\0\0\0", 5)},
      {"ab", 3, string("ab\0", 3)},
      {"ab", 2, "ab"},          // no terminator, no source byte after the 'b'
      {"abcdef", 5, "abcde"},   // no terminator
      {"", 4, string(4, '\0')},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.source + " n=" + std::to_string(c.n));
    // The source ends right before the guard: at its terminator, or at byte n-1.
    Guarded source(c.source.size() < c.n ? c.source + '\0' : c.source.substr(0, c.n));
    char dest[16];
    std::memset(dest, '#', sizeof dest);
    EXPECT_EQ(minnow_strncpy(dest, source.data(), c.n), dest);
    EXPECT_EQ(string(dest, c.n), c.stored);
    EXPECT_EQ(dest[c.n], '#');  // position n is never written
  }
}

TEST(Strncpy, WritesNothingPastNEvenAtTheEdgeOfTheDestination) {
  Guarded dest(string(5, '#'));
  minnow_strncpy(dest.data(), str("ab").data(), 5);
  EXPECT_EQ(dest.bytes(), string("ab\0\0\0", 5));
}

// One table for the three comparison routines: the result is the exact
// difference of the first unequal unsigned bytes.
struct Comparison {
  string a, b;
  size_t n;  // for strncmp and memcmp
  int result;
};

TEST(Strcmp, ReturnsTheExactByteDifference) {
  const Comparison cases[] = {
      {"abc", "abc", 0, 0},   {"abc", "abd", 0, -1},       {"abd", "abc", 0, 1},
      {"ab", "abc", 0, -99},  {"abc", "ab", 0, 99},         {"", "", 0, 0},
      {"\xff", "", 0, 255},   {"a", "\xe6\x8a", 0, -133},   {"", "\x01", 0, -1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(minnow_strcmp(str(c.a).data(), str(c.b).data()), c.result) << c.a << " vs " << c.b;
}

TEST(Strncmp, ComparesAtMostNPositions) {
  const Comparison cases[] = {
      {"abc", "abd", 2, 0},   {"abc", "abd", 3, -1},   {"abc", "abd", 9, -1},
      {"abc", "abc", 100, 0}, {"ab", "abc", 5, -99},   {"\x01", "\xff", 1, -254},
      {"x", "y", 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.a + " vs " + c.b + " n=" + std::to_string(c.n));
    EXPECT_EQ(minnow_strncmp(str(c.a).data(), str(c.b).data(), c.n), c.result);
  }
  // Strings that agree in their first n bytes need no terminator there.
  Guarded a(string("abcd")), b(string("abcd"));
  EXPECT_EQ(minnow_strncmp(a.data(), b.data(), 4), 0);
  // n = 0 reads neither string.
  EXPECT_EQ(minnow_strncmp(nullptr, nullptr, 0), 0);
}

TEST(Strchr, FindsTheFirstMatchOfTheLowByteAndNeverTheTerminator) {
  const Guarded hello = str("Hello");
  const Guarded high = str("a\xff");
  const Guarded empty = str("");
  const struct {
    const Guarded &s;
    int c;
    long position;  // -1 for the null pointer
  } cases[] = {
      {hello, 'l', 2},  {hello, 'z', -1},  {hello, 0, -1}, {hello, 256, -1},
      {hello, 0x148, 0}, {empty, 0, -1},   {high, -1, 1},  {high, 0xff, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("c=" + std::to_string(c.c));
    const char *found = minnow_strchr(c.s.data(), c.c);
    EXPECT_EQ(found, c.position < 0 ? nullptr : c.s.data() + c.position);
  }
}

TEST(Strstr, FindsTheLeftmostOccurrence) {
  const struct {
    string haystack, needle;
    long position;  // -1 for the null pointer
  } cases[] = {
      {"Hello", "", 0},    {"", "", 0},          {"Hello", "ll", 2}, {"Hello", "lo", 3},
      {"Hello", "lox", -1}, {"aab", "ab", 1},    {"Hell", "Hello", -1}, {"", "a", -1},
      {"abababc", "ababc", 2}, {"Hello", "Hello", 0}, {"Hello", "o", 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.haystack + " / " + c.needle);
    const Guarded h = str(c.haystack), n = str(c.needle);
    const char *found = minnow_strstr(h.data(), n.data());
    EXPECT_EQ(found, c.position < 0 ? nullptr : h.data() + c.position);
  }
}

// The string routines against the host C library on random inputs, for the
// behaviours where the two agree: lengths, copies, searches, and the sign of
// comparisons.
TEST(Differential, StringRoutinesAgreeWithTheHostLibrary) {
  const struct {
    const char *routine;
    std::function<void(RandomInputs &)> check;
  } table[] = {
      {"strlen", [](RandomInputs &in) {
         const string s = in.short_string();
         ASSERT_EQ(minnow_strlen(s.c_str()), strlen(s.c_str()));
       }},
      {"strcpy+strcat", [](RandomInputs &in) {
         const string a = in.short_string(), b = in.short_string();
         char mine[32], host[32];
         std::memset(mine, '#', sizeof mine);
         std::memset(host, '#', sizeof host);
         minnow_strcat(minnow_strcpy(mine, a.c_str()), b.c_str());
         strcat(strcpy(host, a.c_str()), b.c_str());
         ASSERT_EQ(string(mine, sizeof mine), string(host, sizeof host));
       }},
      {"strncpy", [](RandomInputs &in) {
         const string s = in.short_string();
         const size_t n = in.count();
         char mine[16], host[16];
         std::memset(mine, '#', sizeof mine);
         std::memset(host, '#', sizeof host);
         minnow_strncpy(mine, s.c_str(), n);
         strncpy(host, s.c_str(), n);
         ASSERT_EQ(string(mine, sizeof mine), string(host, sizeof host));
       }},
      {"strcmp", [](RandomInputs &in) {
         const string a = in.short_string(4), b = in.short_string(4);
         ASSERT_EQ(sign(minnow_strcmp(a.c_str(), b.c_str())), sign(strcmp(a.c_str(), b.c_str())));
       }},
      {"strncmp", [](RandomInputs &in) {
         const string a = in.short_string(4), b = in.short_string(4);
         const size_t n = in.count(5);
         ASSERT_EQ(sign(minnow_strncmp(a.c_str(), b.c_str(), n)),
                   sign(strncmp(a.c_str(), b.c_str(), n)));
       }},
      {"strchr", [](RandomInputs &in) {
         const string s = in.short_string();
         const int c = static_cast<unsigned char>(in.short_string(1).append("a")[0]);
         ASSERT_EQ(minnow_strchr(s.c_str(), c), strchr(s.c_str(), c));
       }},
      {"strstr", [](RandomInputs &in) {
         const string h = in.short_string(), n = in.short_string(3);
         ASSERT_EQ(minnow_strstr(h.c_str(), n.c_str()), strstr(h.c_str(), n.c_str()));
       }},
  };
  for (const auto &row : table) {
    SCOPED_TRACE(row.routine);
    RandomInputs in;
    for (int i = 0; i < 20000 && !::testing::Test::HasFatalFailure(); i++) row.check(in);
  }
}

}  // namespace
