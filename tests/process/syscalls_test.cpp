// The system-call wrappers, traced through the real kernel: one call each,
// answers returned unchanged, int parameters sign-extended.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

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
  EXPECT_EQ(r.calls[0].bytes(1), "abc");
  EXPECT_EQ(r.calls[0].arg(2), 3);
}

TEST_F(SysCalls, WriteOfZeroBytesReturnsZeroAndWritesNothing) {
  const trace::Run r = scenario("write_nothing");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.reports, std::vector<long>{0});
}

TEST_F(SysCalls, KernelErrorsComeBackAsNegatedErrorNumbers) {
  EXPECT_EQ(scenario("write_bad_descriptor").reports, std::vector<long>{-9});
  EXPECT_EQ(scenario("open_missing", "/nonexistent/minnow/file").reports, std::vector<long>{-2});
  with_file("12345");
  EXPECT_EQ(scenario("close_twice", file).reports, (std::vector<long>{0, -9}));
}

TEST_F(SysCalls, NullBufferGivesBadAddressAndTheProcessGoesOn) {
  const trace::Run r = scenario("write_null_pointer");
  EXPECT_EQ(r.reports, (std::vector<long>{-14, 2}));
  EXPECT_EQ(r.out, "ok");
  EXPECT_EQ(r.exit_code, 0);
}

TEST_F(SysCalls, ReadReturnsTheBytesAndZeroAtEndOfFile) {
  with_file("xyz");
  const trace::Run bytes = scenario("read_bytes", file);
  EXPECT_EQ(bytes.reports, std::vector<long>{3});
  EXPECT_EQ(bytes.out, "xyz");
  EXPECT_EQ(scenario("read_at_end_of_file", file).reports, (std::vector<long>{3, 0}));
}

TEST_F(SysCalls, LseekFromTheEndGivesTheSizeAndABadOriginGivesEinval) {
  with_file(std::string(1234, 'q'));
  EXPECT_EQ(scenario("lseek_origins", file).reports, (std::vector<long>{1234, -22}));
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
    EXPECT_EQ(r.calls[0].arg(0), c.status_argument);
    EXPECT_TRUE(r.named("exit_group").empty());
  }
}

TEST(SysCallRegisters, EachWrapperIsOneCallWithIntParametersSignExtended) {
  const auto calls = trace::registers(prog, {"negative_ints"});
  const unsigned long all_ones = ~0ul;
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].number, 1u);  // write(-1, ...)
  EXPECT_EQ(calls[0].rdi, all_ones);
  EXPECT_EQ(calls[1].number, 0u);  // read(-1, ...)
  EXPECT_EQ(calls[1].rdi, all_ones);
  EXPECT_EQ(calls[2].number, 2u);  // open(path, -1, mode): mode passed whole
  EXPECT_EQ(calls[2].rsi, all_ones);
  EXPECT_EQ(calls[2].rdx, 0xffffffffful);
  EXPECT_EQ(calls[3].number, 3u);  // close(-1)
  EXPECT_EQ(calls[3].rdi, all_ones);
  EXPECT_EQ(calls[4].number, 8u);  // lseek(-1, -2, -1)
  EXPECT_EQ(calls[4].rdi, all_ones);
  EXPECT_EQ(calls[4].rsi, static_cast<unsigned long>(-2l));
  EXPECT_EQ(calls[4].rdx, all_ones);
  EXPECT_EQ(calls[5].number, 60u);  // exit(-1)
  EXPECT_EQ(calls[5].rdi, all_ones);
}

}  // namespace
