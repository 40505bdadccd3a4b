// SPDX-License-Identifier: MIT
// The allocator traced through the real kernel, case by case from
// heap_cases.h: block addresses, the exact brk requests, refusals (made by
// the tracer or by the kernel under a data limit), and the sizes whose
// arithmetic would overflow.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "heap_cases.h"
#include "trace.h"

namespace {

// A case's value: the initial break plus an offset, or a plain number.
struct Value {
  bool relative;
  long v;
  Value(long plain) : relative(false), v(plain) {}
  Value(bool r, long x) : relative(r), v(x) {}
};
Value AT(long offset) { return Value(true, offset); }

// A system call a case makes.
struct Call {
  enum Kind { query, move, write } kind;
  long n;
};
const Call Q{Call::query, 0};
Call MOVE(long offset) { return {Call::move, offset}; }
Call WRITE(long n) { return {Call::write, n}; }

struct Case {
  const char *expression;
  Value value;
  std::vector<Call> calls;
};

#define EXPECTATION(expression, value, ...) {#expression, value, {__VA_ARGS__}},

trace::Run heap(const std::string &scenario, trace::Options options = {}) {
  options.args = {scenario};
  return trace::run(trace::program("heap"), options);
}

// Checks each case of a run against its row: its value, and exactly the
// system calls it made. The initial break is the answer of the first query.
void expect_cases(const trace::Run &r, const std::vector<Case> &cases) {
  long initial = 0;
  for (const trace::Call &c : r.calls)
    if (c.name == "brk" && c.args[0] == 0) {
      initial = c.result;
      break;
    }
  ASSERT_NE(initial, 0) << r.summary();
  const auto groups = r.groups();
  ASSERT_EQ(groups.size(), cases.size()) << r.summary();
  for (size_t i = 0; i < cases.size(); i++) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(r.reports[i], c.value.relative ? initial + c.value.v : c.value.v);
    ASSERT_EQ(groups[i].size(), c.calls.size()) << r.summary();
    for (size_t k = 0; k < c.calls.size(); k++) {
      const trace::Call &made = groups[i][k];
      switch (c.calls[k].kind) {
        case Call::query:
          EXPECT_EQ(made.name, "brk");
          EXPECT_EQ(made.args[0], 0);
          break;
        case Call::move:
          EXPECT_EQ(made.name, "brk");
          EXPECT_EQ(made.args[0], initial + c.calls[k].n);
          break;
        case Call::write:
          EXPECT_EQ(made.name, "write");
          EXPECT_EQ(made.args[0], 1);
          EXPECT_EQ(made.args[2], c.calls[k].n);
          break;
      }
    }
  }
}

#define RUN_SCENARIO(name, ...) \
  [&] { \
    const trace::Run r = heap(#name, ##__VA_ARGS__); \
    expect_cases(r, {name##_CASES(EXPECTATION)}); \
    return r; \
  }()

TEST(Heap, FirstMallocQueriesTheBreakThenMovesItBy32) {
  const trace::Run r = RUN_SCENARIO(first_malloc);
  EXPECT_EQ(r.calls.size(), 3u);  // the two brk calls and exit
}

TEST(Heap, BlocksAreRoundedTo16AndAdjacent) { RUN_SCENARIO(rounding_and_adjacency); }

TEST(Heap, ARefusedRequestReturnsNullAndTheNextOneGetsTheSameAddress) {
  const struct {
    trace::Run run;
    size_t refused;  // the refused brk call, from 0
  } runs[] = {{RUN_SCENARIO(refused_then_retried, {.refuse_brk = 2}), 1},
              {RUN_SCENARIO(refused_later, {.refuse_brk = 3}), 2}};
  for (const auto &[run, refused] : runs) {
    const auto brks = run.named("brk");
    ASSERT_GT(brks.size(), refused) << run.summary();
    EXPECT_EQ(brks[refused].result, -ENOMEM) << run.summary();  // the refusal took place
  }
}

TEST(Heap, AMoveTheKernelRefusesReturnsNullAndChangesNothing) {
  const trace::Run r = RUN_SCENARIO(refused_by_the_kernel, {.data_limit = 8 << 20});
  const auto brks = r.named("brk");
  ASSERT_EQ(brks.size(), 4u);
  EXPECT_NE(brks[2].result, brks[2].args[0]);  // the kernel answered another break
}

TEST(Heap, FreeMakesNoCallAndChangesNothing) { RUN_SCENARIO(free_does_nothing); }

TEST(Heap, ReallocOfNullIsMalloc) { RUN_SCENARIO(realloc_of_null_is_malloc); }

TEST(Heap, ReallocToZeroReturnsNullWithoutAnyCall) { RUN_SCENARIO(realloc_to_zero); }

TEST(Heap, ReallocAlwaysTakesANewBlockAndCopiesTheNewSize) {
  const trace::Run r = RUN_SCENARIO(realloc_moves_and_copies);
  EXPECT_EQ(r.out.substr(0, 8), "abcdefgh");             // 8 bytes copied...
  EXPECT_EQ(r.out.substr(8, 8), std::string(8, '\0'));  // ...and no more
  EXPECT_EQ(r.out.substr(16), "ABCDEFGHIJKLMNOPABCDEFGH");
}

TEST(Heap, CallocZeroesExactlyCountTimesSize) {
  const trace::Run r = RUN_SCENARIO(calloc_zeroes_exactly);
  EXPECT_EQ(r.out, std::string(15, '\0') + "\xaa");  // the 16th byte is untouched
}

TEST(Heap, SizesThatOverflowAreRefusedWithoutMovingTheBreak) {
  RUN_SCENARIO(overflowing_sizes);
  RUN_SCENARIO(overflow_as_first_call);
}

}  // namespace
