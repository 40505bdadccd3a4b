// SPDX-License-Identifier: MIT
// putchar, puts and printf traced through the real kernel: the exact writes
// (always on descriptor 1, one per ordinary byte, one per directive's text)
// and the results, which never depend on what the kernel answered.
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// The console completes what the kernel accepts only in part: a %s and a
// puts of more than the kernel's one-write limit, into a pipe, arrive whole.
TEST(Console, TextsPastTheKernelsOneWriteLimitArriveWholeThroughAPipe) {
  constexpr size_t length = (2UL << 30) + 4096 + 7;
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const std::string program = trace::program("console");
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[1], 1);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    execl(program.c_str(), program.c_str(), "text_past_one_write_limit", nullptr);
    _exit(127);
  }
  close(pipe_ends[1]);
  size_t received = 0, not_x = 0, last_not_x = 0;
  static char buffer[1 << 20];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    for (ssize_t i = 0; i < n; i++) {
      if (buffer[i] != 'x') {
        not_x++;
        last_not_x = received + static_cast<size_t>(i);
      }
    }
    received += static_cast<size_t>(n);
  }
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(received, 2 * length + 1);  // the text twice, and puts's newline
  EXPECT_EQ(not_x, 1u);
  EXPECT_EQ(last_not_x, 2 * length);
}

}  // namespace
