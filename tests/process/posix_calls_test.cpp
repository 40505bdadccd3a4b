// SPDX-License-Identifier: MIT
// The POSIX system interface through the real kernel, family by family from
// posix_cases.h: posix_calls.c runs on minnow and on glibc; both must give
// each call's result and errno as its line says, and minnow must make
// exactly the one system call the line gives, with its number and argument
// registers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "posix_cases.h"
#include "scratch.h"
#include "trace.h"

namespace {

constexpr long ANY = LONG_MIN;  // not pinned down by the line

struct Case {
  const char *call;
  long result, error, number;
  long args[4];  // rdi, rsi, rdx, r10
};

using scratch::fresh_folder;

// Runs the family on both libraries; the first report is the fixture's
// descriptor, then each call's result and errno.
struct Runs {
  trace::Run minnow, glibc;
  long fd = -1;
};

Runs run_family(const std::string &family) {
  Runs r;
  trace::Options options;
  options.args = {family, fresh_folder(family + "-minnow")};
  r.minnow = trace::run(trace::program("posix_calls"), options);
  options.args = {family, fresh_folder(family + "-glibc")};
  r.glibc = trace::run(trace::program("posix_calls_glibc"), options);
  EXPECT_EQ(r.minnow.exit_code, 0) << r.minnow.summary();
  EXPECT_EQ(r.glibc.exit_code, 0) << r.glibc.summary();
  if (!r.minnow.reports.empty()) r.fd = r.minnow.reports[0];
  return r;
}

void check(const Runs &r, const std::vector<Case> &cases) {
  const auto groups = r.minnow.groups();
  ASSERT_EQ(r.minnow.reports.size(), 1 + 2 * cases.size()) << r.minnow.summary();
  ASSERT_EQ(r.glibc.reports.size(), 1 + 2 * cases.size());
  for (size_t i = 0; i < cases.size(); i++) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.call);
    const size_t at = 1 + 2 * i;
    for (const trace::Run *run : {&r.minnow, &r.glibc}) {
      if (c.result != ANY) {
        EXPECT_EQ(run->reports[at], c.result) << (run == &r.minnow ? "minnow" : "glibc");
      }
      EXPECT_EQ(run->reports[at + 1], c.error) << (run == &r.minnow ? "minnow" : "glibc");
    }
    std::vector<trace::Call> made;
    for (const trace::Call &call : groups[at])
      if (call.name != "brk") made.push_back(call);
    ASSERT_EQ(made.size(), 1u) << "system calls made\n" << r.minnow.summary();
    EXPECT_EQ(made[0].number, c.number) << made[0].name;
    for (int k = 0; k < 4; k++) {
      if (c.args[k] != ANY) {
        EXPECT_EQ(made[0].args[k], c.args[k]) << "argument " << k;
      }
    }
    EXPECT_TRUE(groups[at + 1].empty()) << "nothing between the call and its report";
  }
}

#define EXPECTATION(call, result, error, number, rdi, rsi, rdx, r10) \
  {#call, static_cast<long>(result), error, number, {static_cast<long>(rdi), static_cast<long>(rsi), static_cast<long>(rdx), static_cast<long>(r10)}},
#define CHECK_FAMILY(name)                                       \
  {                                                              \
    const Runs r = run_family(#name);                            \
    [[maybe_unused]] const long fd = r.fd;                       \
    check(r, {name##_CASES(EXPECTATION)});                       \
  }

TEST(PosixCalls, FilesAndFoldersGivePosixResultsThroughOneCallEach) { CHECK_FAMILY(files) }
TEST(PosixCalls, StatusAndMappingsGivePosixResultsThroughOneCallEach) { CHECK_FAMILY(files_meta) }
TEST(PosixCalls, UnistdCallsGivePosixResultsThroughOneCallEach) { CHECK_FAMILY(unistd) }
TEST(PosixCalls, SocketsAndPollGivePosixResultsThroughOneCallEach) { CHECK_FAMILY(sockets) }
TEST(PosixCalls, SignalCallsGivePosixResultsThroughOneCallEach) { CHECK_FAMILY(signals) }

}  // namespace
