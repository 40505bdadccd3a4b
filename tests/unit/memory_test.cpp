// The memory routines of the shipped object. Ranges are placed against
// unmapped pages (after position n-1, or before position 0), so a routine
// that touches a byte outside its n positions crashes its test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "guard.h"
#include "minnow_renamed.h"

namespace {

using std::string;

TEST(Memset, StoresTheLowByteOfTheValueNTimes) {
  const struct {
    int value;
    char stored;
  } cases[] = {{'A', 'A'}, {0x141, 'A'}, {-1, '\xff'}, {0, '\0'}};
  for (const auto &c : cases) {
    Guarded buf(string(11, '#'));
    EXPECT_EQ(minnow_memset(buf.data(), c.value, 10), buf.data());
    EXPECT_EQ(buf.bytes(), string(10, c.stored) + '#');
  }
  Guarded full(string(10, '#'));  // the last stored byte is the last mapped one
  minnow_memset(full.data(), 'A', 10);
  EXPECT_EQ(full.bytes(), string(10, 'A'));
  EXPECT_EQ(minnow_memset(full.data(), 'B', 0), full.data());
  EXPECT_EQ(full.bytes(), string(10, 'A'));
}

TEST(Memcpy, CopiesForwardWithoutLookingAtOverlap) {
  Guarded source(string("abcd"));
  Guarded dest(string(4, '#'));
  EXPECT_EQ(minnow_memcpy(dest.data(), source.data(), 4), dest.data());
  EXPECT_EQ(dest.bytes(), "abcd");

  Guarded bytes(string("abcd"));
  minnow_memcpy(bytes.data() + 1, bytes.data(), 3);
  EXPECT_EQ(bytes.bytes(), "aaaa");  // later positions get bytes already stored

  EXPECT_EQ(minnow_memcpy(nullptr, nullptr, 0), nullptr);
}

TEST(Memmove, IsExactForEveryOverlap) {
  const struct {
    size_t from, to;
    string result;
  } cases[] = {{1, 0, "bcdd"}, {0, 1, "aabc"}, {0, 0, "abcd"}};
  for (const auto &c : cases) {
    for (Guarded::Edge edge : {Guarded::before_end_guard, Guarded::after_start_guard}) {
      SCOPED_TRACE(c.result);
      Guarded bytes(string("abcd"), edge);
      char *d = bytes.data() + c.to;
      EXPECT_EQ(minnow_memmove(d, bytes.data() + c.from, 3), d);
      EXPECT_EQ(bytes.bytes(), c.result);
    }
  }
  Guarded bytes(string("abcd"));
  minnow_memmove(bytes.data(), bytes.data() + 1, 0);
  minnow_memmove(bytes.data() + 1, bytes.data(), 0);
  EXPECT_EQ(bytes.bytes(), "abcd");
}

TEST(Memcmp, ReturnsTheExactByteDifferenceAndDoesNotStopAtZeroBytes) {
  const struct {
    string a, b;
    size_t n;
    int result;
  } cases[] = {
      {"abc", "abd", 2, 0},  {"abc", "abd", 3, -1},       {"abd", "abc", 3, 1},
      {string("a\0c", 3), string("a\0d", 3), 3, -1},    {"\xff", "\x01", 1, 254},
      {"\x01", "\xff", 1, -254}, {"", "", 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.result));
    // Each range ends right before a guard page, so nothing past n is read.
    Guarded a(c.a.substr(0, c.n)), b(c.b.substr(0, c.n));
    EXPECT_EQ(minnow_memcmp(a.data(), b.data(), c.n), c.result);
  }
  // A difference at position 0 reads nothing after it: the second byte of
  // each range would be past the guard.
  Guarded a(string("x")), b(string("y"));
  EXPECT_EQ(minnow_memcmp(a.data(), b.data(), 2), 'x' - 'y');
}

}  // namespace
