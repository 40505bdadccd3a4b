// SPDX-License-Identifier: MIT
// The heap faults of heap_misuse_cases.h, each in a process of its own
// (heap_misuse.c, standard mode) through the real kernel: a fault that the
// allocator survives leaves every later block apart from every live one,
// and one that it cannot survive ends the process with SIGABRT after a line
// on standard error naming the call and the pointer it was given.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "heap_misuse_cases.h"
#include "trace.h"

namespace {

struct Outcome {
  bool aborts;
  const char *message;  // for an abort: the text before the address
};
#define SURVIVES {false, nullptr}
#define ABORTS(text) {true, text}

struct Case {
  const char *name;
  Outcome outcome;
};

#define TABLE_CASE(name, scenario, outcome) {#name, outcome},
const Case kCases[] = {HEAP_MISUSE_CASES(TABLE_CASE)};
#undef TABLE_CASE

// The last line the program printed: the pointer of the faulty call.
std::string last_line(const std::string &out) {
  const std::string text = out.size() > 0 && out.back() == '\n' ? out.substr(0, out.size() - 1) : out;
  return text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
}

class HeapMisuse : public testing::TestWithParam<Case> {};

TEST_P(HeapMisuse, EndsTheProcessNamingTheCallOrLeavesEveryLiveBlockApart) {
  const Case &c = GetParam();
  trace::Options options;
  options.args = {c.name};
  const trace::Run run = trace::run(trace::program("heap_misuse"), options);
  if (!c.outcome.aborts) {
    EXPECT_EQ(run.signal, 0) << run.err;
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    return;
  }
  EXPECT_EQ(run.signal, SIGABRT) << "exit code " << run.exit_code << "\n" << run.out << run.err;
  const std::string expected = std::string("minnow: ") + c.outcome.message + " 0x";
  ASSERT_EQ(run.err.substr(0, expected.size()), expected) << run.err;
  // The address: the pointer the program printed before the call, where
  // the message names the call's argument.
  const std::string named = run.err.substr(expected.size() - 2);
  const std::string message = c.outcome.message;
  if (message.find("invalid pointer") != std::string::npos ||
      message.find("double free") != std::string::npos ||
      message.find("corrupted heap after") != std::string::npos) {
    EXPECT_EQ(named, last_line(run.out) + "\n");
  } else {
    EXPECT_EQ(named.find('\n'), named.size() - 1) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, HeapMisuse, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) {
                           return std::string(info.param.name);
                         });

}  // namespace
