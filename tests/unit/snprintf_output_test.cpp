// SPDX-License-Identifier: MIT
// Where formatted text goes: bounded buffers (sizes 0, 1, exact, short),
// vsprintf, descriptors (through the kernel, several windows' worth) and
// heap strings, each against glibc's function of the same name.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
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

// Entry points the headers name only through asm labels: standard mode's
// sprintf, the integer-only forms of sprintf and fprintf, and the entry
// points stdio.h sends a format it could not check to.
extern "C" {
int minnow___minnow_sprintf(char *dest, const char *format, ...);
int minnow___minnow_sprintf_int(char *dest, const char *format, ...);
int minnow___minnow_fprintf_int(minnow_FILE *stream, const char *format, ...);
int minnow___minnow_snprintf_any(char *dest, size_t size, const char *format, ...);
int minnow___minnow_sprintf_any(char *dest, const char *format, ...);
int minnow___minnow_dprintf_any(int fd, const char *format, ...);
int minnow___minnow_asprintf_any(char **strp, const char *format, ...);
int minnow___minnow_fprintf_any(minnow_FILE *stream, const char *format, ...);
}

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

// A * width of INT_MIN (its negation in int arithmetic is INT_MIN again,
// with the - flag): glibc pads to a field of 2^31 bytes and fails with
// EOVERFLOW, except that it leaves an empty field unpadded; widths near
// INT_MAX from a number of the format or a numbered argument count as in
// the first pass. Measured once with glibc, whose every call here takes
// seconds to pad 2 GB; the rows are the result, errno and the first 7
// bytes stored, each with an 8-byte buffer.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif
TEST(BoundedBuffer, AStarWidthOfIntMinIsAFieldOf2GiBAsGlibc) {
  struct Row {
    const char *format;
    int result, error;
    const char *stored;
  };
  auto check = [](const Row &row, auto... args) {
    char out[8];
    std::memset(out, '#', sizeof out);
    int error;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    const int n = minnow_side(error, [&] { return minnow_snprintf(out, sizeof out, row.format, args...); });
#pragma GCC diagnostic pop
    EXPECT_EQ(n, row.result) << row.format;
    EXPECT_EQ(error, row.error) << row.format;
    EXPECT_STREQ(out, row.stored) << row.format;
  };
  check({"ab%*d|", -1, EOVERFLOW, "ab2    "}, INT_MIN, 2);
  check({"ab%-*d|", -1, EOVERFLOW, "ab2    "}, INT_MIN, 2);
  check({"ab%*s|", -1, EOVERFLOW, "abx    "}, INT_MIN, "x");
  check({"ab%*c|", -1, EOVERFLOW, "abc    "}, INT_MIN, 'c');
  check({"ab%*p|", -1, EOVERFLOW, "ab(nil)"}, INT_MIN, static_cast<void *>(nullptr));
  check({"ab%1$*2$d|", -1, EOVERFLOW, "ab2    "}, 2, INT_MIN);
  check({"ab%*d|", -1, EOVERFLOW, "ab2    "}, INT_MIN + 1, 2);
  check({"%*d", INT_MAX, errno_marker, "2      "}, INT_MIN + 1, 2);
  check({"ab%*.0d|", 3, errno_marker, "ab|"}, INT_MIN, 0);
  check({"ab%-*.0x|", 3, errno_marker, "ab|"}, INT_MIN, 0);
  check({"%1$*2$s|", 1, errno_marker, "|"}, "", INT_MIN);
  check({"%*m", -1, EOVERFLOW, "Unknown"}, INT_MIN);
  check({"%#*m", -1, EOVERFLOW, "28014  "}, INT_MIN);
  check({"%1$2147483647d", INT_MAX, errno_marker, "       "}, 2);
  check({"%1$*2$d", INT_MAX, errno_marker, "       "}, 2, INT_MAX);
  check({"%1$*2$d", INT_MAX - 1, errno_marker, "       "}, 2, INT_MAX - 1);
  check({"ab%1$2147483647d", -1, EOVERFLOW, "ab     "}, 2);
  check({"%*Lf", INT_MAX, errno_marker, "1.00000"}, INT_MIN + 1, 1.0L);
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

// Every formatting function takes positions, *m$ and %m, the integer-only
// entry points and those for formats stdio.h could not check included, each
// writing what glibc's snprintf writes for the same call.
#define POSITIONAL_FORMAT "%3$s|%1$*2$d|%m|%2$d"
#define POSITIONAL_ARGS 7, 5, "x"
#define FLOAT_FORMAT "%3$s|%1$*2$d|%m|%4$.2f|%2$d"
#define FLOAT_ARGS 7, 5, "x", 2.5

int minnow_vsn(char *dest, size_t size, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow_vsnprintf(dest, size, format, args);
  va_end(args);
  return n;
}

int minnow_vd(int fd, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow_vdprintf(fd, format, args);
  va_end(args);
  return n;
}

int minnow_va(char **strp, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow_vasprintf(strp, format, args);
  va_end(args);
  return n;
}

int minnow_vf(minnow_FILE *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow_vfprintf(stream, format, args);
  va_end(args);
  return n;
}

// What a call into a stream wrote: a temporary file read back after it.
string through_stream(const std::function<int(minnow_FILE *)> &call, int &result) {
  minnow_FILE *f = minnow_tmpfile();
  EXPECT_NE(f, nullptr);
  result = call(f);
  minnow_fflush(f);
  string out(256, '\0');
  out.resize(static_cast<size_t>(pread(minnow_fileno(f), &out[0], out.size(), 0)));
  minnow_fclose(f);
  return out;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"  // %m and positions glibc's check may not know
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif
TEST(Positional, EveryFormattingFunctionTakesPositionsAndPercentMAsGlibc) {
  char host_float[128], host_int[128];
  errno = ENOENT;
  const int host_float_n = snprintf(host_float, sizeof host_float, FLOAT_FORMAT, FLOAT_ARGS);
  errno = ENOENT;
  const int host_int_n = snprintf(host_int, sizeof host_int, POSITIONAL_FORMAT, POSITIONAL_ARGS);
  ASSERT_STREQ(host_float, "x|    7|No such file or directory|2.50|5");
  struct Entry {
    const char *name;
    bool floats;
    std::function<int(string &)> call;  // the text written, and the result
  };
  auto bounded = [](auto function, bool with_floats) {
    return [function, with_floats](string &out) {
      char text[128];
      const int n = with_floats ? function(text, FLOAT_FORMAT, FLOAT_ARGS)
                                : function(text, POSITIONAL_FORMAT, POSITIONAL_ARGS);
      out = n < 0 ? "" : text;
      return n;
    };
  };
  auto sized = [](auto function, bool with_floats) {
    return [function, with_floats](string &out) {
      char text[128];
      const int n = with_floats ? function(text, sizeof text, FLOAT_FORMAT, FLOAT_ARGS)
                                : function(text, sizeof text, POSITIONAL_FORMAT, POSITIONAL_ARGS);
      out = n < 0 ? "" : text;
      return n;
    };
  };
  auto descriptor = [](auto function, bool with_floats) {
    return [function, with_floats](string &out) {
      int n = 0;
      out = through_pipe([&](int fd) { return with_floats ? function(fd, FLOAT_FORMAT, FLOAT_ARGS)
                                                          : function(fd, POSITIONAL_FORMAT, POSITIONAL_ARGS); },
                         n);
      return n;
    };
  };
  auto heap = [](auto function, bool with_floats) {
    return [function, with_floats](string &out) {
      char *text = nullptr;
      const int n = with_floats ? function(&text, FLOAT_FORMAT, FLOAT_ARGS)
                                : function(&text, POSITIONAL_FORMAT, POSITIONAL_ARGS);
      out = text == nullptr ? "" : text;
      return n;
    };
  };
  auto stream = [](auto function, bool with_floats) {
    return [function, with_floats](string &out) {
      int n = 0;
      out = through_stream([&](minnow_FILE *f) { return with_floats ? function(f, FLOAT_FORMAT, FLOAT_ARGS)
                                                                    : function(f, POSITIONAL_FORMAT, POSITIONAL_ARGS); },
                           n);
      return n;
    };
  };
  const Entry entries[] = {
      {"snprintf", true, sized(minnow_snprintf, true)},
      {"vsnprintf", true, sized(minnow_vsn, true)},
      {"__minnow_snprintf_any", true, sized(minnow___minnow_snprintf_any, true)},
      {"__minnow_snprintf_int", false, sized(minnow___minnow_snprintf_int, false)},
      {"sprintf", true, bounded(minnow___minnow_sprintf, true)},
      {"vsprintf", true, bounded(minnow_v, true)},
      {"__minnow_sprintf_any", true, bounded(minnow___minnow_sprintf_any, true)},
      {"__minnow_sprintf_int", false, bounded(minnow___minnow_sprintf_int, false)},
      {"dprintf", true, descriptor(minnow_dprintf, true)},
      {"vdprintf", true, descriptor(minnow_vd, true)},
      {"__minnow_dprintf_any", true, descriptor(minnow___minnow_dprintf_any, true)},
      {"__minnow_dprintf_int", false, descriptor(minnow___minnow_dprintf_int, false)},
      {"asprintf", true, heap(minnow_asprintf, true)},
      {"vasprintf", true, heap(minnow_va, true)},
      {"__minnow_asprintf_any", true, heap(minnow___minnow_asprintf_any, true)},
      {"__minnow_asprintf_int", false, heap(minnow___minnow_asprintf_int, false)},
      {"fprintf", true, stream(minnow_fprintf, true)},
      {"vfprintf", true, stream(minnow_vf, true)},
      {"__minnow_fprintf_any", true, stream(minnow___minnow_fprintf_any, true)},
      {"__minnow_fprintf_int", false, stream(minnow___minnow_fprintf_int, false)},
  };
  for (const Entry &e : entries) {
    string out;
    minnow_errno() = ENOENT;
    const int n = e.call(out);
    EXPECT_EQ(n, e.floats ? host_float_n : host_int_n) << e.name;
    EXPECT_EQ(out, e.floats ? host_float : host_int) << e.name;
  }
}

// A floating-point directive, named by its number, that reaches an
// integer-only entry point ends the program as any other does there.
TEST(PositionalDeathTest, AFloatByNumberThroughAnIntegerOnlyEntryPointEndsTheProgram) {
  char out[64];
  EXPECT_EXIT(minnow___minnow_snprintf_int(out, sizeof out, "%2$d %1$f", 1.5, 2),
              ::testing::ExitedWithCode(127), "minnow: %f without a double");
}

// %n by its number stores the count so far where its argument points.
TEST(Positional, CountByNumberStoresWhereItsArgumentPoints) {
  int mine = -1, host = -1;
  char text[16];
  EXPECT_EQ(minnow_snprintf(text, sizeof text, "%2$s%1$n|%3$d", &mine, "abc", 7),
            snprintf(text, sizeof text, "%2$s%1$n|%3$d", &host, "abc", 7));
  EXPECT_EQ(mine, host);
  EXPECT_EQ(mine, 3);
}

// Where minnow differs from glibc, on purpose: a position past NL_ARGMAX
// fails the call with EINVAL before the positional pass writes anything
// (glibc allocates room for that many arguments and fails with ENOMEM only
// when it cannot, then reads them), while NL_ARGMAX itself works; and a
// floating-point conversion with a * width of INT_MIN fails with EOVERFLOW,
// as every other conversion does, where glibc's leaves errno as it was.
TEST(PositionalOwnChoices, PositionsPastNlArgmaxFailAndAFloatOfIntMinWidthOverflows) {
  char out[32];
  int error;
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(minnow_side(error, [&] { return minnow_snprintf(out, sizeof out, "ab%4097$d", 1); }), -1);
  EXPECT_EQ(error, EINVAL);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(minnow_side(error, [&] { return minnow_snprintf(out, sizeof out, "%1$d %2147483647$d", 1); }), -1);
  EXPECT_EQ(error, EINVAL);
  EXPECT_EQ(minnow_side(error, [&] { return minnow_snprintf(out, sizeof out, "%y%4097d", 1); }), 4099)
      << "a width past NL_ARGMAX is no position";
  // The 4096th argument, from a list laid out in memory as the calling
  // convention lays out stack arguments (every register slot taken).
  static uint64_t slots[4096];
  for (uint64_t i = 0; i < 4096; i++) slots[i] = i + 1;
  struct {
    unsigned gp_offset = 48, fp_offset = 176;
    void *overflow_arg_area = slots;
    void *reg_save_area = nullptr;
  } list;
  va_list *args = reinterpret_cast<va_list *>(&list);
  EXPECT_EQ(minnow_vsnprintf(out, sizeof out, "%4096$d %1$d %4095$d", *args), 11);
  EXPECT_STREQ(out, "4096 1 4095");
  EXPECT_EQ(minnow_side(error, [&] { return minnow_snprintf(out, sizeof out, "%*f", INT_MIN, 1.0); }), -1);
  EXPECT_EQ(error, EOVERFLOW);
}
#pragma GCC diagnostic pop

}  // namespace
