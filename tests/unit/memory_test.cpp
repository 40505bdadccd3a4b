// SPDX-License-Identifier: MIT
// The memory routines of the shipped object. Ranges are placed against
// unmapped pages (after position n-1, or before position 0), so a routine
// that touches a byte outside its n positions crashes its test. Random inputs
// then check the routines against the host library.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "guard.h"
#include "minnow_renamed.h"
#include "model.h"
#include "random_inputs.h"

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

TEST(Memmove, MatchesTheModelForEveryOverlapDistanceAndLength) {
  // Lengths and distances well past the 8-byte unrolled width; the bytes
  // touch an unmapped page at one end, then at the other.
  for (size_t n = 0; n <= 40; n++) {
    for (size_t distance = 0; distance <= 40; distance++) {
      for (bool forward : {true, false}) {
        const size_t from = forward ? distance : 0, to = forward ? 0 : distance;
        string original(n + distance, '\0');
        for (size_t i = 0; i < original.size(); i++) original[i] = static_cast<char>('A' + i % 53);
        for (Guarded::Edge edge : {Guarded::before_end_guard, Guarded::after_start_guard}) {
          Guarded bytes(original, edge);
          char *d = bytes.data() + to;
          ASSERT_EQ(minnow_memmove(d, bytes.data() + from, n), d);
          ASSERT_EQ(bytes.bytes(), model::memmove(original, to, from, n))
              << "n=" << n << " from=" << from << " to=" << to;
        }
      }
    }
  }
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

// The memory routines against the host C library on random inputs, for the
// behaviours where the two agree: copies, fills, and the sign of
// comparisons.
TEST(Differential, MemoryRoutinesAgreeWithTheHostLibrary) {
  const struct {
    const char *routine;
    std::function<void(RandomInputs &)> check;
  } table[] = {
      {"memcmp", [](RandomInputs &in) {
         string a = in.short_string(8), b = in.short_string(8);
         a.resize(8, '\0');
         b.resize(8, '\0');
         const size_t n = in.count(8);
         ASSERT_EQ(sign(minnow_memcmp(a.data(), b.data(), n)), sign(memcmp(a.data(), b.data(), n)));
       }},
      {"memmove+memset+memcpy", [](RandomInputs &in) {
         string mine = in.short_string(16);
         mine.resize(16, 'z');
         string host = mine;
         const size_t from = in.count(8), to = in.count(8), n = in.count(8);
         const int value = static_cast<int>(in.count(600)) - 300;
         const string copy = in.short_string(8);
         minnow_memmove(&mine[to], &mine[from], n);
         memmove(&host[to], &host[from], n);
         minnow_memset(&mine[from], value, n);
         memset(&host[from], value, n);
         minnow_memcpy(&mine[to], copy.data(), copy.size());
         memcpy(&host[to], copy.data(), copy.size());
         ASSERT_EQ(mine, host);
       }},
  };
  for (const auto &row : table) {
    SCOPED_TRACE(row.routine);
    RandomInputs in;
    for (int i = 0; i < 20000 && !::testing::Test::HasFatalFailure(); i++) row.check(in);
  }
}

}  // namespace
