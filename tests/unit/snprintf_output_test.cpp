// SPDX-License-Identifier: MIT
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
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "errno_marker.h"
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

// Counts at and past INT_MAX, on purpose. A count past INT_MAX fails with
// EOVERFLOW, also where the format goes on to a fault of its own: glibc
// stops at the overflow, before the fault (measured once with glibc, whose
// every call here takes seconds to pad 2 GB, so the expectations are
// written out).
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif
#pragma GCC diagnostic ignored "-Wformat"  // formats that end inside a directive
TEST(BoundedBuffer, ACountBeyondIntMaxFailsWithEoverflow) {
  int error;
  EXPECT_EQ(minnow_side(error, [] { return minnow_snprintf(nullptr, 0, "%2147483647d", 1); }), INT_MAX);
  EXPECT_EQ(error, errno_marker) << "a count of INT_MAX itself is no fault";
  EXPECT_EQ(minnow_side(error, [] { return minnow_snprintf(nullptr, 0, "x%2147483647d", 1); }), -1);
  EXPECT_EQ(error, EOVERFLOW);
  char small[8];
  EXPECT_EQ(minnow_side(error, [&] { return minnow_snprintf(small, sizeof small, "%s%2147483647d", "abc", 1); }), -1);
  EXPECT_STREQ(small, "abc    ") << "what fits is still stored";
  EXPECT_EQ(error, EOVERFLOW);
  EXPECT_EQ(minnow_side(error, [] { return minnow_snprintf(nullptr, 0, "%2147483647d%2147483647d%", 1, 2); }), -1);
  EXPECT_EQ(error, EOVERFLOW);
  EXPECT_EQ(minnow_side(error, [] { return minnow_snprintf(nullptr, 0, "%2147483647d%d%lc", 1, 2, 0xe9); }), -1);
  EXPECT_EQ(error, EOVERFLOW);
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

// Failures on descriptors that cannot take the text: result and errno as
// glibc's. A failed write's error wins over a fault of the format (the text
// before the fault is written after it), and a descriptor that is not open
// fails even with nothing to write (glibc asks it for its position first),
// while one without a position (a pipe) does not.
TEST(Dprintf, FailsWithTheKernelsErrorAsGlibc) {
  const int read_only = open("/dev/null", O_RDONLY);
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  int broken[2];
  ASSERT_EQ(pipe(broken), 0);
  close(broken[0]);
  ASSERT_GE(read_only, 0);
  ASSERT_GE(directory, 0);
  const struct {
    const char *what;
    int fd;
  } descriptors[] = {{"not open (-1)", -1}, {"not open (9999)", 9999}, {"read-only", read_only},
                     {"a directory", directory}, {"a pipe without reader", broken[1]}};
  const char *const formats[] = {"", "text", "%d", "abc%", "%", "abc%lc", "%2147483648d",
                                 "%0600d", "%0600d%"};
  void (*const old_handler)(int) = signal(SIGPIPE, SIG_IGN);
  for (const auto &d : descriptors)
    for (const char *format : formats) {
      SCOPED_TRACE(::testing::Message() << d.what << ", \"" << format << "\"");
      int mine_errno, host_errno;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat"
      const int m = minnow_side(mine_errno, [&] { return minnow_dprintf(d.fd, format, 0xe9); });
      const int h = host_side(host_errno, [&] { return dprintf(d.fd, format, 0xe9); });
#pragma GCC diagnostic pop
      EXPECT_EQ(m, h);
      EXPECT_EQ(mine_errno, host_errno);
    }
  signal(SIGPIPE, old_handler);
  close(read_only);
  close(directory);
  close(broken[1]);
}

// A format's fault ends the call with -1 and glibc's errno; the text before
// it still reaches the descriptor, as with glibc; nothing to write on a pipe
// is no fault.
TEST(Dprintf, AFaultOfTheFormatWritesTheTextBeforeItAndSetsErrnoAsGlibc) {
  for (const char *format : {"", "abc%", "abc%5.", "abc%lc", "%0700d%lc", "abc%2147483648d",
                             "abc%.2147483648d"}) {
    SCOPED_TRACE(format);
    int mine_result = 0, host_result = 0, mine_errno = 0, host_errno = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat"
    const string mine = through_pipe(
        [&](int fd) { return minnow_side(mine_errno, [&] { return minnow_dprintf(fd, format, 0xe9); }); },
        mine_result);
    const string host = through_pipe(
        [&](int fd) { return host_side(host_errno, [&] { return dprintf(fd, format, 0xe9); }); },
        host_result);
#pragma GCC diagnostic pop
    EXPECT_EQ(mine, host);
    EXPECT_EQ(mine_result, host_result);
    EXPECT_EQ(mine_errno, host_errno);
  }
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
  int mine_errno, host_errno;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"  // a format that ends inside a directive, on purpose
  EXPECT_EQ(minnow_side(mine_errno, [&] { return minnow_asprintf(&failed, "%"); }), -1);
  char *host = nullptr;
  EXPECT_EQ(host_side(host_errno, [&] { return asprintf(&host, "%"); }), -1);
#pragma GCC diagnostic pop
  EXPECT_EQ(failed, nullptr);
  EXPECT_EQ(mine_errno, host_errno) << "EINVAL";
}

// A full heap fails the call with ENOMEM, as glibc's malloc reports it. The
// heap fills in a child process whose data limit (RLIMIT_DATA) lets no
// break move and no private mapping grow, for minnow's bump allocator and
// glibc's malloc alike; the child sends both results and errnos back.
TEST(Asprintf, AFullHeapFailsWithEnomemAsGlibc) {
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit none = {0, 0};
    int report[5] = {setrlimit(RLIMIT_DATA, &none), 0, 0, 0, 0};
    char *mine = reinterpret_cast<char *>(1), *host = nullptr;
    constexpr int width = 1 << 26;  // beyond any room left in either heap
    report[1] = minnow_side(report[2], [&] { return minnow_asprintf(&mine, "%*d", width, 7); });
    report[3] = host_side(report[4], [&] { return asprintf(&host, "%*d", width, 7); });
    if (mine != nullptr) report[0] = -2;
    _exit(write(channel[1], report, sizeof report) == sizeof report ? 0 : 1);
  }
  close(channel[1]);
  int report[5] = {};
  const ssize_t got = read(channel[0], report, sizeof report);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof report));
  EXPECT_EQ(report[0], 0) << "setrlimit failed (-1), or *strp was not NULL (-2)";
  EXPECT_EQ(report[1], -1);
  EXPECT_EQ(report[2], ENOMEM);
  EXPECT_EQ(report[1], report[3]) << "glibc's result";
  EXPECT_EQ(report[2], report[4]) << "glibc's errno";
}

}  // namespace
