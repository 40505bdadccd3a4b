// Where formatted text goes: bounded buffers (sizes 0, 1, exact, short),
// vsprintf, descriptors (through the kernel, several windows' worth) and
// heap strings, each against glibc's function of the same name.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>

#include "guard.h"
#include "minnow_renamed.h"

namespace {

using std::string;

const char *const long_format = "%s|%0300d|%.40f|%-20s|%x";
#define LONG_ARGS "text", -7, 0.1, "left", 0xbeef

TEST(BoundedBuffer, StoresWhatFitsTerminatesAndCountsTheWhole) {
  char host_text[1024];
  const int whole = snprintf(host_text, sizeof host_text, long_format, LONG_ARGS);
  for (size_t size = 0; size <= static_cast<size_t>(whole) + 2; size++) {
    SCOPED_TRACE(size);
    // The destination ends right before an unmapped page.
    GuardedArea area(size + 1);
    char *dest = area.place(string(size, '#'));
    EXPECT_EQ(minnow_snprintf(size == 0 ? nullptr : dest, size, long_format, LONG_ARGS), whole);
    if (size > 0) {
      const size_t stored = size - 1 < static_cast<size_t>(whole) ? size - 1 : whole;
      EXPECT_EQ(string(dest, stored), string(host_text, stored));
      EXPECT_EQ(dest[stored], '\0');
    }
  }
}

// Counts at and past INT_MAX, on purpose.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif
TEST(BoundedBuffer, ACountBeyondIntMaxFails) {
  EXPECT_EQ(minnow_snprintf(nullptr, 0, "%2147483647d", 1), INT_MAX);
  EXPECT_EQ(minnow_snprintf(nullptr, 0, "x%2147483647d", 1), -1);
  char small[8];
  EXPECT_EQ(minnow_snprintf(small, sizeof small, "%s%2147483647d", "abc", 1), -1);
  EXPECT_STREQ(small, "abc    ") << "what fits is still stored";
}
#pragma GCC diagnostic pop

int minnow_v(char *dest, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow_vsprintf(dest, format, args);
  va_end(args);
  return n;
}

TEST(Vsprintf, WritesTheWholeTextUnbounded) {
  char mine[2048], host[2048];
  std::memset(mine, '#', sizeof mine);
  std::memset(host, '#', sizeof host);
  EXPECT_EQ(minnow_v(mine, long_format, LONG_ARGS), sprintf(host, long_format, LONG_ARGS));
  EXPECT_EQ(0, std::memcmp(mine, host, sizeof mine));
}

// The bytes a descriptor received: a pipe read after the call.
string through_pipe(const std::function<int(int)> &call, int &result) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  result = call(fds[1]);
  close(fds[1]);
  string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(fds[0]);
  return out;
}

TEST(Dprintf, WritesTheSameBytesAsGlibcInWindowSizedWrites) {
  for (int repeat : {0, 1, 5, 40}) {  // from nothing to many 512-byte windows
    const string text(static_cast<size_t>(repeat) * 37, 'q');
    int mine_result = 0, host_result = 0;
    const string mine = through_pipe(
        [&](int fd) { return minnow_dprintf(fd, "%s|%d|%.3e|%%", text.c_str(), repeat, 1e100); },
        mine_result);
    const string host = through_pipe(
        [&](int fd) { return dprintf(fd, "%s|%d|%.3e|%%", text.c_str(), repeat, 1e100); },
        host_result);
    EXPECT_EQ(mine, host);
    EXPECT_EQ(mine_result, host_result);
  }
}

// A string cut by its precision is read no further than the precision,
// also where its text crosses from one 512-byte window into the next: its
// last byte sits right before an unmapped page, with no terminator.
TEST(Dprintf, ReadsAPrecisionCutStringNoFurtherAcrossAWindow) {
  const string text(100, 'r');
  GuardedArea area(text.size());
  const char *const unterminated = area.place(text);
  for (int lead : {0, 412, 500, 511, 512}) {
    int mine_result = 0, host_result = 0;
    const string mine = through_pipe(
        [&](int fd) { return minnow_dprintf(fd, "%*s%.100s", lead, "", unterminated); }, mine_result);
    const string host = through_pipe(
        [&](int fd) { return dprintf(fd, "%*s%.100s", lead, "", unterminated); }, host_result);
    EXPECT_EQ(mine, host) << lead;
    EXPECT_EQ(mine_result, host_result) << lead;
  }
}

TEST(Dprintf, FailsOnABadDescriptor) {
  EXPECT_EQ(minnow_dprintf(-1, "%d", 5), -1);
  EXPECT_EQ(minnow_dprintf(9999, "text"), -1);
}

TEST(Asprintf, AllocatesExactlyTheText) {
  for (int width : {0, 10, 255, 256, 257, 5000}) {
    char *mine = nullptr, *host = nullptr;
    const int m = minnow_asprintf(&mine, "<%*d>%s", width, width, "end");
    const int h = asprintf(&host, "<%*d>%s", width, width, "end");
    EXPECT_EQ(m, h);
    ASSERT_NE(mine, nullptr);
    EXPECT_STREQ(mine, host);
    free(host);  // minnow's block stays: its free gives nothing back
  }
  char *failed = reinterpret_cast<char *>(1);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"  // a format that ends inside a directive, on purpose
  EXPECT_EQ(minnow_asprintf(&failed, "%"), -1);
#pragma GCC diagnostic pop
  EXPECT_EQ(failed, nullptr);
}

}  // namespace
