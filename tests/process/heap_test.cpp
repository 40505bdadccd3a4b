// The allocator traced through the real kernel: brk requests, block
// addresses, refusals (injected by strace or made by the kernel under a data
// limit), and the sizes whose arithmetic would overflow.
#include <gtest/gtest.h>

#include "trace.h"

namespace {

trace::Run heap(const std::string &scenario, trace::Options options = {}) {
  options.args = {scenario};
  return trace::run(trace::program("heap"), options);
}

// strace's way of refusing the n-th brk call.
std::vector<std::string> refuse_brk(int n) {
  return {"-e", "inject=brk:error=ENOMEM:when=" + std::to_string(n)};
}

// The brk calls of a run, each as (argument, answer).
std::vector<std::pair<long, long>> brks(const trace::Run &r) {
  std::vector<std::pair<long, long>> out;
  for (const trace::Call &c : r.named("brk")) out.emplace_back(c.arg(0), c.result());
  return out;
}

// The system calls made while one reported value was being computed.
size_t calls_before_report(const trace::Run &r, size_t i) { return r.groups().at(i).size(); }

TEST(Heap, FirstMallocQueriesTheBreakThenMovesItBy32) {
  const trace::Run r = heap("first_malloc");
  const auto b = brks(r);
  ASSERT_EQ(b.size(), 2u) << r.summary();
  const long initial = b[0].second;
  EXPECT_EQ(b[0].first, 0);
  EXPECT_EQ(b[1], std::make_pair(initial + 32, initial + 32));
  EXPECT_EQ(r.reports, std::vector<long>{initial});
  EXPECT_EQ(r.calls.size(), 3u);  // the two brk calls and exit
}

TEST(Heap, BlocksAreRoundedTo16AndAdjacent) {
  const trace::Run r = heap("rounding_and_adjacency");
  ASSERT_EQ(r.reports.size(), 6u);
  const long a = r.reports[0];
  EXPECT_EQ(a, brks(r)[0].second);
  EXPECT_EQ(r.reports[1], a + 16);       // malloc(1) took 16
  EXPECT_EQ(r.reports[2], a + 32);       // malloc(16) took 16
  EXPECT_EQ(r.reports[3], a + 64);       // malloc(17) took 32
  EXPECT_EQ(r.reports[4], a + 64);       // malloc(0) takes nothing
  EXPECT_EQ(r.reports[5], a + 64);       // and the next block starts there
  EXPECT_EQ(brks(r).size(), 7u);         // one request per call, two on the first
}

TEST(Heap, ARefusedRequestReturnsNullAndTheNextOneGetsTheSameAddress) {
  // The very first call refused: the heap is still initialised.
  trace::Run r = heap("refused_then_retried", {.strace = refuse_brk(2)});
  auto b = brks(r);
  ASSERT_EQ(b.size(), 3u) << r.summary();
  EXPECT_EQ(r.reports, (std::vector<long>{0, b[0].second}));
  EXPECT_EQ(b[2].first, b[0].second + 32);  // no new query: same target again

  // A later call refused.
  r = heap("refused_later", {.strace = refuse_brk(3)});
  ASSERT_EQ(r.reports.size(), 3u);
  EXPECT_EQ(r.reports[1], 0);
  EXPECT_EQ(r.reports[2], r.reports[0] + 16);
}

TEST(Heap, AMoveTheKernelRefusesReturnsNullAndChangesNothing) {
  const trace::Run r = heap("refused_by_the_kernel", {.data_limit = 8 << 20});
  const auto b = brks(r);
  ASSERT_EQ(b.size(), 4u) << r.summary();
  EXPECT_NE(b[2].second, b[2].first);  // the kernel answered another break
  ASSERT_EQ(r.reports.size(), 3u);
  EXPECT_EQ(r.reports[1], 0);
  EXPECT_EQ(r.reports[2], r.reports[0] + 16);
}

TEST(Heap, FreeMakesNoCallAndChangesNothing) {
  const trace::Run r = heap("free_does_nothing");
  ASSERT_EQ(r.reports.size(), 3u);
  EXPECT_EQ(calls_before_report(r, 1), 0u);  // three calls of free
  EXPECT_EQ(r.reports[1], 'x');              // the block keeps its content
  EXPECT_EQ(r.reports[2], r.reports[0] + 16);
}

TEST(Heap, ReallocOfNullIsMalloc) {
  const trace::Run r = heap("realloc_of_null_is_malloc");
  const auto b = brks(r);
  ASSERT_EQ(b.size(), 4u) << r.summary();
  EXPECT_EQ(b[0].first, 0);  // it initialises the heap like malloc
  EXPECT_EQ(r.reports, (std::vector<long>{b[0].second, b[0].second + 32, b[0].second + 32}));
}

TEST(Heap, ReallocToZeroReturnsNullWithoutAnyCall) {
  const trace::Run r = heap("realloc_to_zero");
  ASSERT_EQ(r.reports.size(), 5u);
  EXPECT_EQ(r.reports[0], 0);
  EXPECT_EQ(calls_before_report(r, 0), 0u);  // not even the first-use query
  EXPECT_EQ(r.reports[2], 0);
  EXPECT_EQ(calls_before_report(r, 2), 0u);
  EXPECT_EQ(r.reports[3], 'y');
  EXPECT_EQ(r.reports[4], r.reports[1] + 16);
}

TEST(Heap, ReallocAlwaysTakesANewBlockAndCopiesTheNewSize) {
  const trace::Run r = heap("realloc_moves_and_copies");
  ASSERT_EQ(r.reports.size(), 4u);
  EXPECT_EQ(r.reports[1], r.reports[0] + 32);  // smaller, but still a new block
  EXPECT_EQ(r.out.substr(0, 8), "abcdefgh");   // 8 bytes copied...
  EXPECT_EQ(r.out.substr(8, 8), std::string(8, '\0'));  // ...and no more
  EXPECT_EQ(r.reports[3], r.reports[2] + 16);  // growing the last block
  EXPECT_EQ(r.out.substr(16), "ABCDEFGHIJKLMNOPABCDEFGH");
}

TEST(Heap, CallocZeroesExactlyCountTimesSize) {
  const trace::Run r = heap("calloc_zeroes_exactly");
  ASSERT_EQ(r.reports.size(), 6u);
  const long end = r.reports[0] + 16;
  EXPECT_EQ(r.reports[1], end);  // calloc(0, 5)
  EXPECT_EQ(r.reports[2], end);  // calloc(5, 0)
  EXPECT_EQ(r.reports[3], 0xAA);  // ...and neither wrote anything
  EXPECT_EQ(r.reports[4], end);
  EXPECT_EQ(r.out, std::string(15, '\0') + "\xaa");  // the 16th byte is untouched
  EXPECT_EQ(r.reports[5], end + 16);
}

TEST(Heap, SizesThatOverflowAreRefusedWithoutMovingTheBreak) {
  const trace::Run r = heap("overflowing_sizes");
  ASSERT_EQ(r.reports.size(), 8u);
  const long block = r.reports[0];
  for (size_t i = 1; i <= 6; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.reports[i], 0);
    EXPECT_EQ(calls_before_report(r, i), 0u);  // refused without a brk request
  }
  EXPECT_EQ(r.reports[7], block + 16);  // the end of the heap did not move

  const trace::Run first = heap("overflow_as_first_call");
  ASSERT_EQ(first.reports.size(), 2u);
  EXPECT_EQ(first.reports[0], 0);
  ASSERT_EQ(calls_before_report(first, 0), 1u);  // only the first-use query
  EXPECT_EQ(first.reports[1], brks(first)[0].second);
}

}  // namespace
