// SPDX-License-Identifier: MIT
// strerror and kin against glibc: the text of every error number from -2 to
// 140 and of some far beyond, both forms of strerror_r over buffers from
// none to ample (the result, errno, and every byte stored, each buffer
// ending right before an unmapped page), and GNU's description and name.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "errno_marker.h"
#include "guard.h"
#include "minnow_renamed.h"

// glibc's POSIX strerror_r under its own name (its string.h names it only
// for C without _GNU_SOURCE).
extern "C" int __xpg_strerror_r(int errnum, char *buf, size_t buflen);

namespace {

using std::string;

// Every number Linux has and the unused ones among them, the edges around
// them, and numbers far off in both directions (one whose low byte is a
// known number, the ends of int).
std::vector<int> numbers() {
  std::vector<int> all;
  for (int n = -2; n <= 140; n++) all.push_back(n);
  for (int n : {256 + ERANGE, 1000, 4095, 4096, 65536 + EPERM, INT_MAX - 1, INT_MAX, -EPERM - 256,
                -133, -4095, -1000000, INT_MIN + 1, INT_MIN})
    all.push_back(n);
  return all;
}

// Buffer sizes: none, one byte (the terminator alone), two, ten, the text's
// length and one more (the edge of cutting), and ample.
std::vector<size_t> sizes_for(int n) {
  const size_t length = strlen(strerror(n));
  return {0, 1, 2, 10, length, length + 1, 64};
}

TEST(Strerror, EveryNumberGivesGlibcsTextAndLeavesErrnoAlone) {
  for (const int n : numbers()) {
    int mine_errno, host_errno;
    const string mine = minnow_side(mine_errno, [&] { return minnow_strerror(n); });
    const string host = host_side(host_errno, [&] { return strerror(n); });
    EXPECT_EQ(mine, host) << n;
    EXPECT_EQ(mine_errno, host_errno) << n;
  }
}

// An unknown number's text is kept per thread, as glibc keeps it: another
// thread's call leaves it as it was.
TEST(Strerror, UnknownNumbersTextBelongsToTheCallingThread) {
  const char *mine = minnow_strerror(-7);
  const char *other = nullptr;
  string other_text;
  std::thread([&] {
    other = minnow_strerror(-123456);
    other_text = other;
  }).join();
  EXPECT_STREQ(mine, "Unknown error -7");
  EXPECT_EQ(other_text, "Unknown error -123456");
  EXPECT_NE(static_cast<const void *>(mine), static_cast<const void *>(other));
  EXPECT_STREQ(minnow_strerror(EPERM), "Operation not permitted") << "a known text is not copied";
}

// One strerror_r call on each side, each into size bytes of '#' that end
// right before an unmapped page.
struct Call {
  GuardedArea area;
  char *buf;
  int error = 0;
  explicit Call(size_t size) : area(size), buf(area.place(string(size, '#'))) {}
  string bytes(size_t size) const { return string(buf, size); }
};

TEST(StrerrorR, GnuFormReturnsTheTextOrFillsTheBufferAsGlibc) {
  for (const int n : numbers())
    for (const size_t size : sizes_for(n)) {
      SCOPED_TRACE(::testing::Message() << "strerror_r(" << n << ", buf, " << size << ")");
      Call mine(size), host(size);
      const char *m = minnow_side(mine.error, [&] { return minnow_strerror_r(n, mine.buf, size); });
      const char *h = host_side(host.error, [&] { return strerror_r(n, host.buf, size); });
      ASSERT_EQ(m == mine.buf, h == host.buf) << "the buffer is the result for unknown numbers only";
      if (h != host.buf) {
        EXPECT_STREQ(m, h);
      }
      EXPECT_EQ(mine.bytes(size), host.bytes(size));
      EXPECT_EQ(mine.error, host.error);
    }
}

TEST(StrerrorR, PosixFormCutsToTheBufferAndReportsAsGlibc) {
  for (const int n : numbers())
    for (const size_t size : sizes_for(n)) {
      SCOPED_TRACE(::testing::Message() << "__xpg_strerror_r(" << n << ", buf, " << size << ")");
      Call mine(size), host(size);
      const int m = minnow_side(mine.error, [&] { return minnow___xpg_strerror_r(n, mine.buf, size); });
      const int h = host_side(host.error, [&] { return __xpg_strerror_r(n, host.buf, size); });
      EXPECT_EQ(m, h);
      EXPECT_EQ(mine.bytes(size), host.bytes(size));
      EXPECT_EQ(mine.error, host.error);
    }
}

TEST(StrerrorNp, DescriptionAndNameAgreeWithGlibc) {
  for (const int n : numbers()) {
    const char *const pairs[][2] = {{minnow_strerrordesc_np(n), strerrordesc_np(n)},
                                    {minnow_strerrorname_np(n), strerrorname_np(n)}};
    for (const auto &pair : pairs) {
      ASSERT_EQ(pair[0] == nullptr, pair[1] == nullptr) << n;
      if (pair[1] != nullptr) {
        EXPECT_STREQ(pair[0], pair[1]) << n;
      }
    }
  }
}

}  // namespace
