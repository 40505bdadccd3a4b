// SPDX-License-Identifier: MIT
// The system-call wrappers, traced through the real kernel: one call each,
// answers returned unchanged, int parameters sign-extended.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "syscall_cases.h"
#include "trace.h"

namespace {

const std::string prog = trace::program("syscalls");

trace::Run scenario(const std::string &name, const std::string &path = "") {
  trace::Options options;
  options.args = {name};
  if (!path.empty()) options.args.push_back(path);
  return trace::run(prog, options);
}

// A regular file holding the given bytes, removed with the fixture.
class SysCalls : public ::testing::Test {
 protected:
  std::string file = ::testing::TempDir() + "minnow-syscalls-" + std::to_string(getpid());
  void with_file(const std::string &bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  void TearDown() override { std::remove(file.c_str()); }
};

TEST_F(SysCalls, WriteOfAbcIsOneCallThatReturnsThreeAndDeliversTheBytes) {
  const trace::Run r = scenario("write_abc");
  EXPECT_EQ(r.out, "abc");
  EXPECT_EQ(r.reports, std::vector<long>{3});
  ASSERT_EQ(r.calls.size(), 2u) << r.summary();  // the write, then exit(0)
  EXPECT_EQ(r.calls[0].name, "write");
  EXPECT_EQ(r.calls[0].written, "abc");
  EXPECT_EQ(r.calls[0].args[2], 3);
}

TEST_F(SysCalls, ReadReturnsTheBytesAndZeroAtEndOfFile) {
  with_file("xyz");
  const trace::Run bytes = scenario("read_bytes", file);
  EXPECT_EQ(bytes.reports, std::vector<long>{3});
  EXPECT_EQ(bytes.out, "xyz");
  EXPECT_EQ(scenario("read_at_end_of_file", file).reports, (std::vector<long>{3, 0}));
}

TEST_F(SysCalls, GetpidIsPositiveAndStable) {
  const trace::Run r = scenario("getpid_twice");
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_GT(r.reports[0], 0);
  EXPECT_EQ(r.reports[0], r.reports[1]);
  EXPECT_EQ(r.named("getpid").size(), 2u);
}

TEST_F(SysCalls, ExitIsCall60WithTheLowByteOfTheStatusAndNeverReturns) {
  struct Case {
    const char *scenario;
    int code;
    long status_argument;
  } cases[] = {{"exit_3", 3, 3}, {"exit_256", 0, 256}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scenario);
    const trace::Run r = scenario(c.scenario);
    EXPECT_EQ(r.exit_code, c.code);
    EXPECT_TRUE(r.reports.empty());  // nothing after exit ran
    ASSERT_EQ(r.calls.size(), 1u) << r.summary();
    EXPECT_EQ(r.calls[0].name, "exit");
    EXPECT_EQ(r.calls[0].args[0], c.status_argument);
    EXPECT_FALSE(r.calls[0].returned);
    EXPECT_TRUE(r.named("exit_group").empty());
  }
}

constexpr long ANY = LONG_MIN;  // not pinned down by the case

struct Case {
  const char *call;
  long result, number, rdi, rsi, rdx;
};

// Each case of syscall_cases.h must be exactly one system call with its
// number and argument registers, and return its result; counts and offsets
// above 4 GiB reach the kernel whole and come back whole.
TEST_F(SysCalls, EachCaseIsOneCallWithItsRegistersAndItsResult) {
  {
    std::ofstream(file, std::ios::binary) << "minnow";
  }
  ASSERT_EQ(truncate(file.c_str(), sparse_size), 0);
  const trace::Run run = scenario("case_table", file);
  ASSERT_FALSE(run.reports.empty());
  const long fd = run.reports[0];
  const Case cases[] = {
#define EXPECTATION(call, result, nr, rdi, rsi, rdx) {#call, result, nr, rdi, rsi, rdx},
      SYSCALL_CASES(EXPECTATION)};
  const auto groups = run.groups();
  ASSERT_EQ(groups.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); i++) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.call);
    const auto &calls = groups[i + 1];
    ASSERT_EQ(calls.size(), 1u) << "system calls made";
    const trace::Call &made = calls[0];
    EXPECT_EQ(made.number, c.number);
    if (c.rdi != ANY) {
      EXPECT_EQ(made.args[0], c.rdi);
    }
    if (c.rsi != ANY) {
      EXPECT_EQ(made.args[1], c.rsi);
    }
    if (c.rdx != ANY) {
      EXPECT_EQ(made.args[2], c.rdx);
    }
    if (c.result != ANY) {
      EXPECT_EQ(run.reports[i + 1], c.result);
    }
    EXPECT_TRUE(made.returned);
    EXPECT_EQ(run.reports[i + 1], made.result) << "the kernel's answer, unchanged";
  }
  EXPECT_EQ(run.exit_code, 0);
}

}  // namespace
