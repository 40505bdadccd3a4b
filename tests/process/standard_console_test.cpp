// SPDX-License-Identifier: MIT
// Standard mode's console: one program in the default face on
// minnow and on glibc (standard_console.c). Each scenario must write the
// same bytes, and end the same way, in both; minnow's stdout on a pipe is
// fully buffered, so its text leaves in as few writes as the buffer allows.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "trace.h"

namespace {

struct Scenario {
  const char *name;
  const char *env;  // NAME=value for the program, or nullptr
  int exit_code;    // -1 when a signal ends the program
  int signal;
  size_t writes;    // minnow's writes to stdout
  const char *out;  // nullptr: compared with glibc only
  bool as_glibc;    // false where glibc does something else
  const char *input = nullptr;  // standard input, or the test's own
};

// Every normal way out writes out what stdout holds, after the atexit
// handlers and destructors have added theirs, the last destructor's too;
// abort and _exit lose it, on glibc as on minnow. A destructor's exit goes
// on with the destructors not yet run (glibc runs none of them), and none
// runs twice.
const Scenario scenarios[] = {
    {"formats", nullptr, 4, 0, 1, nullptr, true},
    {"exit", nullptr, 3, 0, 1,
     "before exit\nmore\natexit handler\ndestructor\nlast destructor\n", true},
    {"return", nullptr, 4, 0, 1,
     "before return\nmore\natexit handler\ndestructor\nlast destructor\n", true},
    {"abort", nullptr, -1, SIGABRT, 0, "", true},
    {"_exit", nullptr, 5, 0, 0, "", true},
    {"setvbuf", nullptr, 4, 0, 3, "one\ntwo\nthree", true},
    {"stdin", nullptr, 4, 0, 1, "before\nafter y\n", true, "y\n"},
    {"constructor", "CONSTRUCTOR_WRITES=1", 4, 0, 1, "constructor\nmain\n", true},
    {"destructor_exit", nullptr, 6, 0, 1,
     "before return\nmore\natexit handler\ndestructor\nexiting destructor\nlast destructor\n",
     false},
};

size_t writes_to_stdout(const trace::Run &run) {
  size_t n = 0;
  for (const trace::Call &call : run.named("write")) n += call.args[0] == 1;
  return n;
}

TEST(StandardConsole, EachWayOutWritesWhatGlibcWritesFromOneBuffer) {
  for (const Scenario &s : scenarios) {
    SCOPED_TRACE(s.name);
    trace::Options options;
    options.args = {s.name};
    if (s.env != nullptr) options.env = {s.env};
    if (s.input != nullptr) {
      options.has_input = true;
      options.input = s.input;
    }
    const trace::Run minnow = trace::run(trace::program("standard_console"), options);
    EXPECT_EQ(minnow.exit_code, s.exit_code) << minnow.summary();
    EXPECT_EQ(minnow.signal, s.signal);
    if (s.as_glibc) {
      const trace::Run glibc = trace::run(trace::program("standard_console_glibc"), options);
      EXPECT_EQ(glibc.exit_code, s.exit_code);
      EXPECT_EQ(glibc.signal, s.signal);
      EXPECT_EQ(minnow.out, glibc.out);
    }
    if (s.out != nullptr) {
      EXPECT_EQ(minnow.out, s.out);
    }
    // Under BUFSIZ bytes: one write when the program ends, unless the
    // program chose line buffering.
    ASSERT_LT(minnow.out.size(), 8192u);
    EXPECT_EQ(writes_to_stdout(minnow), s.writes) << minnow.summary();
  }
}

TEST(StandardConsole, FormatsEveryConversionAsGlibcDoes) {
  trace::Options options;
  options.args = {"formats"};
  const trace::Run minnow = trace::run(trace::program("standard_console"), options);
  // Spot checks, so that a fault both libraries shared would still show.
  for (const char *line : {"3 items in cart\n= 16\n", "[-1 -2 -3 -4 -5 -6 -7]\n",
                           "[18446744073709551615 9223372036854775808 8]\n",
                           "[3.141590|2.67|    -1.500|0.2       |+2|0|2]\n", "[inf|-inf|nan|-NAN|-0.000000]\n",
                           "[seven|7|    7|5]\n= 18\n", "[0.2|2.5|x|end|x  ]\n",
                           "[No such file or directory|ENOENT]\n[1 a]\n= 6\n6 [2 b]\n[3 c]\n",
                           "put\nputs = 4, xputchar = 120 \xff" "255\n", "fprintf 1\nfputs\nfwrite\n!\n"}) {
    EXPECT_NE(minnow.out.find(line), std::string::npos) << line << "in\n" << minnow.out;
  }
}

// stdio.h's reference alone links stdout's buffering (and printf's the
// floating-point conversions): a program that writes stdout through printf
// alone, or through streams alone, buffers too.
TEST(StandardConsole, StdoutIsBufferedWhateverFunctionsWriteIt) {
  const struct {
    const char *program;
    const char *out;
  } cases[] = {
      {"standard_printf_only", "line 0 of pipe, 0.0\nline 1 of pipe, 0.5\nline 2 of pipe, 1.0\n"},
      {"standard_streams_only", "first line\nsecond line\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.program);
    trace::Options options;
    options.args = {"pipe"};
    const trace::Run run = trace::run(trace::program(c.program), options);
    EXPECT_EQ(run.exit_code, 0) << run.summary();
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(writes_to_stdout(run), 1u) << run.summary();
  }
}

// On a terminal stdout is line-buffered: text up to each newline reaches the
// terminal at once, the rest waits for the next newline, fflush, exit or a
// read of standard input.
TEST(StandardConsole, StdoutOnATerminalIsLineBuffered) {
  trace::Options options;
  options.args = {"tty"};
  const trace::Run minnow = trace::run(trace::program("standard_console"), options);
  const trace::Run glibc = trace::run(trace::program("standard_console_glibc"), options);
  if (glibc.err == "no terminal\n") GTEST_SKIP() << "no pseudo-terminal here";
  EXPECT_EQ(minnow.exit_code, 0) << minnow.summary();
  EXPECT_EQ(minnow.err, glibc.err);
  EXPECT_EQ(minnow.err,
            "after a: \"\"\n"
            "after b\\nc: \"ab\\r\\n\"\n"
            "after puts: \"cd\\r\\n\"\n"
            "after putchar: \"\"\n"
            "after fflush: \"e\"\n"
            "after getchar: \"prompt: \"\n"
            "read y\n");
}

}  // namespace
