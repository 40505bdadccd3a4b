// SPDX-License-Identifier: MIT
// The real allocator in a program built as users build one (allocator.c,
// in standard mode, the default face), run through the kernel under a 256 MiB
// address-space limit: it must reuse what is freed, never touch the
// program break, and give memory back to the kernel.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "trace.h"

namespace {

constexpr long kAddressSpace = 256L << 20;
constexpr long kPageSize = 4096;

std::map<std::string, long> values(const std::string &out) {
  std::map<std::string, long> found;
  std::istringstream lines(out);
  std::string name;
  long value;
  while (lines >> name >> value) found[name] = value;
  return found;
}

trace::Run run_limited(const std::string &name, const std::vector<std::string> &args = {}) {
  trace::Options options;
  options.address_space_limit = kAddressSpace;
  options.args = args;
  return trace::run(trace::program(name), options);
}

TEST(Allocator, TwoMillionRandomBlocksFitAQuarterGibibyteAndNeverTouchTheBreak) {
  const trace::Run run = run_limited("allocator");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_TRUE(run.named("brk").empty()) << "the program break belongs to the core's heap";
  // Four megabyte chunks, a few of them: far fewer mappings than blocks.
  EXPECT_LT(run.named("mmap").size(), 200u) << run.summary().substr(0, 4000);
}

TEST(Allocator, ResidentMemoryShrinksWhenMostBlocksAreFreed) {
  const trace::Run run = run_limited("allocator");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto v = values(run.out);
  ASSERT_TRUE(v.count("resident_after_churn") && v.count("resident_after_freeing")) << run.out;
  // 2048 blocks of 32 KiB on average: some 16K pages; a sixteenth stays.
  EXPECT_GT(v.at("resident_after_churn"), 12000) << run.out;
  EXPECT_LT(v.at("resident_after_freeing"), v.at("resident_after_churn") / 3) << run.out;
  EXPECT_FALSE(run.named("madvise").empty());
}

TEST(Allocator, BigBlocksFreedAreUnmappedAtOnce) {
  const trace::Run run = run_limited("allocator", {"1000"});
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const auto v = values(run.out);
  const long big_pages = 8 * (1L << 20) / kPageSize;
  EXPECT_GE(v.at("resident_holding_big") - v.at("resident_after_big"), big_pages) << run.out;
  // The munmap calls between the third and the fourth reading of
  // /proc/self/statm: while the big blocks are freed.
  int unmapped = 0, readings = 0;
  for (const trace::Call &call : run.calls) {
    if (call.name == "open") readings++;
    if (readings == 3 && call.name == "munmap" && call.args[1] > (1L << 20)) unmapped++;
  }
  EXPECT_EQ(unmapped, 8) << run.summary().substr(0, 4000);
}

// After a shrink whose pages went back to the kernel, a usage that holds
// steady (17 MiB held, 5 MiB taken and freed again and again: never more
// free memory than memory in use) gives nothing back: the allocator's count
// of the free blocks' dirty bytes came down with the pages it dropped.
TEST(Allocator, AUsageThatHoldsSteadyAfterAShrinkGivesNoPagesBack) {
  const trace::Run run = run_limited("allocator", {"steady"});
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  int phase = 0, shrinking = 0, steady = 0;
  for (const trace::Call &call : run.calls) {
    if (call.name == "write") phase++;
    if (call.name == "madvise" && phase == 0) shrinking++;
    if (call.name == "madvise" && phase == 1) steady++;
  }
  ASSERT_EQ(phase, 2) << run.summary().substr(0, 4000);
  EXPECT_GT(shrinking, 0) << "the shrink gave pages back";
  EXPECT_EQ(steady, 0) << run.summary().substr(0, 8000);
}

TEST(Allocator, TheCoresBumpAllocatorRunsOutOfTheSameChurnEarly) {
  const trace::Run run = run_limited("allocator_bump");
  EXPECT_EQ(run.exit_code, 2) << run.out;
  const auto v = values(run.out);
  ASSERT_TRUE(v.count("failed_at")) << run.out;
  EXPECT_LT(v.at("failed_at"), 20000) << "256 MiB hold some 8000 blocks of 32 KiB";
}

}  // namespace
