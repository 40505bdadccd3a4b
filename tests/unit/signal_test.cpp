// SPDX-License-Identifier: MIT
// signal.h's pure functions against glibc: the sigset functions on every
// signal number and far beyond (their results, the errno they leave, the
// bits of the set after each), and the texts and names of strsignal,
// sigdescr_np, sigabbrev_np.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "errno_marker.h"
#include "minnow_renamed.h"

namespace {

std::vector<int> numbers() {
  std::vector<int> all;
  for (int n = -3; n <= 70; n++) all.push_back(n);
  for (int n : {128, 1023, 1024, 1025, 65536 + SIGINT, INT_MAX, INT_MIN, -SIGINT - 256})
    all.push_back(n);
  return all;
}

// The first word of a set: the kernel's 64 signals, the only bits glibc's
// functions write.
template <class Set>
unsigned long word(const Set &set) {
  unsigned long first;
  std::memcpy(&first, &set, sizeof first);
  return first;
}

// minnow's sets hold nothing past the first word.
bool rest_clear(const minnow_sigset_t &set) {
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&set);
  for (size_t i = sizeof(unsigned long); i < sizeof set; i++)
    if (bytes[i] != 0) return false;
  return true;
}

static_assert(sizeof(minnow_sigset_t) == sizeof(sigset_t));
static_assert(sizeof(minnow_siginfo_t) == sizeof(siginfo_t));
static_assert(sizeof(struct minnow_sigaction) == sizeof(struct sigaction));

TEST(SignalSets, EmptyAndFullSetsHoldWhatGlibcsHold) {
  minnow_sigset_t mine;
  sigset_t host;
  std::memset(&mine, 0xa5, sizeof mine);
  std::memset(&host, 0xa5, sizeof host);
  EXPECT_EQ(minnow_sigfillset(&mine), sigfillset(&host));
  EXPECT_EQ(word(mine), word(host));
  EXPECT_TRUE(rest_clear(mine));
  std::memset(&mine, 0xa5, sizeof mine);
  EXPECT_EQ(minnow_sigemptyset(&mine), sigemptyset(&host));
  EXPECT_EQ(word(mine), word(host));
  EXPECT_TRUE(rest_clear(mine));
}

// Each number added to, tested in and taken from an empty set and a full
// one, as glibc does it: the same results, errno and bits.
TEST(SignalSets, AddDeleteAndMemberAgreeWithGlibcOnEveryNumber) {
  for (bool full : {false, true}) {
    for (const int n : numbers()) {
      SCOPED_TRACE(std::to_string(n) + (full ? " in a full set" : " in an empty set"));
      minnow_sigset_t mine;
      sigset_t host;
      if (full) {
        minnow_sigfillset(&mine);
        sigfillset(&host);
      } else {
        minnow_sigemptyset(&mine);
        sigemptyset(&host);
      }
      int mine_errno, host_errno;
      EXPECT_EQ(minnow_side(mine_errno, [&] { return minnow_sigaddset(&mine, n); }),
                host_side(host_errno, [&] { return sigaddset(&host, n); }));
      EXPECT_EQ(mine_errno, host_errno);
      EXPECT_EQ(word(mine), word(host));
      EXPECT_EQ(minnow_side(mine_errno, [&] { return minnow_sigismember(&mine, n); }),
                host_side(host_errno, [&] { return sigismember(&host, n); }));
      EXPECT_EQ(mine_errno, host_errno);
      EXPECT_EQ(minnow_side(mine_errno, [&] { return minnow_sigdelset(&mine, n); }),
                host_side(host_errno, [&] { return sigdelset(&host, n); }));
      EXPECT_EQ(mine_errno, host_errno);
      EXPECT_EQ(word(mine), word(host));
      EXPECT_EQ(minnow_sigismember(&mine, n), sigismember(&host, n));
      EXPECT_TRUE(rest_clear(mine));
    }
  }
}

std::string text_or_null(const char *text) { return text != nullptr ? text : "(null)"; }

TEST(SignalTexts, EveryNumberGivesGlibcsTextAndName) {
  for (const int n : numbers()) {
    SCOPED_TRACE(n);
    int mine_errno, host_errno;
    const std::string mine = minnow_side(mine_errno, [&] { return std::string(minnow_strsignal(n)); });
    const std::string host = host_side(host_errno, [&] { return std::string(strsignal(n)); });
    EXPECT_EQ(mine, host);
    EXPECT_EQ(mine_errno, host_errno);
    EXPECT_EQ(text_or_null(minnow_sigdescr_np(n)), text_or_null(sigdescr_np(n)));
    EXPECT_EQ(text_or_null(minnow_sigabbrev_np(n)), text_or_null(sigabbrev_np(n)));
  }
}

}  // namespace
