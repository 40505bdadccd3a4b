// putchar, puts and printf traced through the real kernel: the exact writes
// (always on descriptor 1, one per ordinary byte, one per directive's text)
// and the results, which never depend on what the kernel answered.
#include <gtest/gtest.h>

#include <cerrno>

#include "console_cases.h"
#include "trace.h"

namespace {

// The bytes of each write, in order.
using Payloads = std::vector<std::string>;

struct Expected {
  const char *call;  // what the program called, for failure messages
  Payloads writes;
  long result;
};

// Checks one group of calls per expectation.
void expect_calls(const trace::Run &run, const std::vector<Expected> &expected) {
  const auto groups = run.groups();
  ASSERT_EQ(groups.size(), expected.size()) << run.summary();
  for (size_t i = 0; i < expected.size(); i++) {
    SCOPED_TRACE(expected[i].call);
    Payloads writes;
    for (const trace::Call &c : groups[i]) {
      ASSERT_EQ(c.name, "write");
      EXPECT_EQ(c.args[0], 1);
      EXPECT_EQ(static_cast<size_t>(c.args[2]), c.written.size());
      writes.push_back(c.written);
    }
    EXPECT_EQ(writes, expected[i].writes);
    EXPECT_EQ(run.reports[i], expected[i].result);
  }
}

// T("text"): one one-byte write per byte of ordinary text; W("text"): one
// write of the whole text.
Payloads T(const std::string &text) {
  Payloads w;
  for (char c : text) w.push_back(std::string(1, c));
  return w;
}

Payloads W(const std::string &text) { return {text}; }

Payloads concat(std::initializer_list<Payloads> parts) {
  Payloads all;
  for (const Payloads &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

#define EXPECTATION(call, result, ...) {#call, concat({__VA_ARGS__}), result},

const std::vector<Expected> worked_examples = {CONSOLE_WORKED_EXAMPLES(EXPECTATION)};

TEST(Console, WorkedExamplesIssueExactlyTheseWrites) {
  const trace::Run run = trace::run(trace::program("console"), {.args = {"worked_examples"}});
  expect_calls(run, worked_examples);
  EXPECT_EQ(run.exit_code, 0);
}

TEST(Console, ClosedStandardOutputChangesNeitherTheWritesNorTheResults) {
  const trace::Run run =
      trace::run(trace::program("console"), {.args = {"worked_examples"}, .stdout_closed = true});
  expect_calls(run, worked_examples);
  for (const trace::Call &c : run.calls) {
    if (c.name == "write") {
      EXPECT_EQ(c.result, -EBADF);  // every write failed...
    }
  }
  EXPECT_EQ(run.exit_code, 0);  // ...and nothing noticed
}

TEST(Printf, DirectiveTableEdgesAndLongStrings) {
  const trace::Run run = trace::run(trace::program("console"), {.args = {"printf_cases"}});
  expect_calls(run, {CONSOLE_PRINTF_CASES(EXPECTATION)});
}

}  // namespace
