// SPDX-License-Identifier: MIT
// The start-up code, run through the real kernel: the program's constructors
// in order, then main(argc, argv, envp), then exit with main's result.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "trace.h"

namespace {

// An empty line stays as an empty entry, which the empty argument needs: "one\n\n--\n" gives
// "one", "", "--". The final newline adds no entry.
std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(Startup, ConstructorsRunInOrderThenMainGetsArgcArgvEnvpAndItsResultIsTheStatus) {
  trace::Options options;
  options.args = {"one", "two three", ""};
  options.env = {"MINNOW_FIRST=1", "MINNOW_SECOND=two words", "EMPTY="};
  // The last check compares all of envp, so a variable inherited from the test would fail it.
  options.only_env = true;
  const std::string program = trace::program("startup");
  const trace::Run r = trace::run(program, options);

  EXPECT_EQ(r.reports, (std::vector<long>{123, 4, 1}));  // order, argc, argv[argc] == NULL
  // 40 + argc, where argc counts the program's name and the three arguments.
  EXPECT_EQ(r.exit_code, 44);

  const std::vector<std::string> out = lines(r.out);
  const std::vector<std::string> argv = {program, "one", "two three", ""};
  // At least five entries, or the iterators and out[4] below would run past the end.
  ASSERT_GE(out.size(), argv.size() + 1);
  EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 4), argv);
  EXPECT_EQ(out[4], "--");
  EXPECT_EQ(std::vector<std::string>(out.begin() + 5, out.end()), options.env);
}

TEST(Startup, ExitStatusIsMainsResultWithNoArguments) {
  const trace::Run r = trace::run(trace::program("startup"));
  EXPECT_EQ(r.reports, (std::vector<long>{123, 1, 1}));
  // 40 + 1: argv holds the program's name alone.
  EXPECT_EQ(r.exit_code, 41);
  EXPECT_EQ(r.calls.back().name, "exit");
}

}  // namespace
