// SPDX-License-Identifier: MIT
// The start-up code and the C++ runtime through the real kernel: each
// program is built on minnow and, from the same sources, on glibc; the two
// must print the same bytes and end the same way, and minnow's output must be
// what the language promises. Only standard output, standard error and the
// way the process ended are looked at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Ended {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when a signal ended the process
  int signal = 0;   // the signal that ended it, or 0
};

// Runs path with args; a data limit (RLIMIT_DATA) in bytes when not 0; the
// given environment, when there is one, else the test's own.
Ended run(const std::string &path, std::vector<std::string> args = {}, rlim_t data_limit = 0,
          std::vector<std::string> *environment = nullptr) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) abort();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (data_limit != 0) {
      const rlimit limit = {data_limit, data_limit};
      setrlimit(RLIMIT_DATA, &limit);
    }
    std::vector<char *> argv = {const_cast<char *>(path.c_str())};
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (environment != nullptr) {
      std::vector<char *> envp;
      for (std::string &e : *environment) envp.push_back(e.data());
      envp.push_back(nullptr);
      execve(path.c_str(), argv.data(), envp.data());
    } else {
      execv(path.c_str(), argv.data());
    }
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Ended ended;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string *texts[2] = {&ended.out, &ended.err};
  int open_pipes = 2;
  while (open_pipes > 0 && poll(fds, 2, 10000) > 0) {
    for (int i = 0; i < 2; i++) {
      if (fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        open_pipes--;
      }
    }
  }
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  if (WIFEXITED(wstatus)) ended.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) ended.signal = WTERMSIG(wstatus);
  return ended;
}

std::string program(const std::string &name) { return std::string(PROGRAM_DIR) + "/" + name; }

void expect_same_as_glibc(const Ended &minnow, const Ended &glibc) {
  EXPECT_EQ(minnow.out, glibc.out);
  EXPECT_EQ(minnow.status, glibc.status);
  EXPECT_EQ(minnow.signal, glibc.signal);
}

// The objects' constructors and .fini_array entries follow the link order:
// lifecycle.cpp, then lifecycle_c.c.
const char *const life_cycle =
    "preinit: C\n"
    "constructor sees thread-locals: 11 0\n"
    "construct: global one\n"
    "construct: global two\n"
    "constructor: C one\n"
    "constructor: C two\n"
    "main\n"
    "C thread-locals: 7 0 c64, aligned 1\n"
    "C after writes: 8 5\n"
    "thread pointer at %fs:0, above the variables: 1\n"
    "canary: 1\n"
    "C++ thread-locals: 11 0 cxx128, aligned 1\n"
    "C++ after writes: 22 -3\n"
    "construct: thread_local object\n"
    "uses thread_local object\n"
    "construct: function-local static\n"
    "uses function-local static\n"
    "main returns\n"
    "destroy: thread_local object\n"
    "destroy: function-local static\n"
    "destroy: global two\n"
    "destroy: global one\n"
    "destructor: C two\n"
    "destructor: C one\n"
    "destructor: C++\n";

TEST(Startup, PreinitInitMainThenThreadLocalAndStaticDestructorsThenFiniArrayInGlibcsOrder) {
  const Ended minnow = run(program("lifecycle"), {"one"});
  const Ended glibc = run(program("lifecycle_glibc"), {"one"});
  EXPECT_EQ(minnow.out, life_cycle);
  EXPECT_EQ(minnow.status, 42);
  expect_same_as_glibc(minnow, glibc);
}

TEST(Startup, ThreadLocalBlockOfAMebibyteIsZeroedAndAlignedOnTheGrowingStack) {
  const Ended minnow = run(program("tls_large"));
  EXPECT_EQ(minnow.out, "large: zeroed 1, last 5, page aligned 1, after 99\n");
  EXPECT_EQ(minnow.status, 3);
  expect_same_as_glibc(minnow, run(program("tls_large_glibc")));
}

// errors.c, built as plain C and with _GNU_SOURCE: the headers declare the
// strerror_r glibc's declare, and errno reads as on glibc after each call.
TEST(Errors, CProgramsGetGlibcsStrerrorRFormAndErrnoInBothForms) {
  for (const std::string form : {"posix", "gnu"}) {
    SCOPED_TRACE(form);
    const Ended minnow = run(program("errors_" + form));
    EXPECT_EQ(minnow.out.substr(0, minnow.out.find('\n')),
              form == "gnu" ? "strerror_r: GNU form" : "strerror_r: POSIX form");
    EXPECT_EQ(minnow.status, 0);
    expect_same_as_glibc(minnow, run(program("errors_" + form + "_glibc")));
  }
}

TEST(CxxRuntime, HundredGlobalDestructorsAllRunInReverseOrderWithOneRegisteredOnTheWay) {
  std::string expected = "constructed 100\n";
  for (int id = 99; id >= 0; id--) {
    expected += std::to_string(id) + "\n";
    if (id == 50) expected += "1000\n";
  }
  const Ended minnow = run(program("destructors"));
  EXPECT_EQ(minnow.out, expected);
  EXPECT_EQ(minnow.status, 0);
  expect_same_as_glibc(minnow, run(program("destructors_glibc")));
}

TEST(CxxRuntime, AlignedNewHonoursEveryAlignmentAndZeroByteNewGivesDistinctPointers) {
  std::string expected;
  for (int round = 0; round < 3; round++) {
    expected += "round " + std::to_string(round) + ": 64 1, 4096 1, new[] 1, nothrow 1, 256 1\n";
  }
  expected += "new of zero bytes: distinct 1 1\nnothrow int: 5\n";
  const Ended minnow = run(program("cxx_runtime"), {"aligned_new"});
  EXPECT_EQ(minnow.out, expected);
  EXPECT_EQ(minnow.err, "");
  EXPECT_EQ(minnow.status, 0);
  expect_same_as_glibc(minnow, run(program("cxx_runtime_glibc"), {"aligned_new"}));
}

// What the program prints on standard error before dying of SIGABRT; glibc
// dies of SIGABRT too (an uncaught exception, or abort).
struct Failure {
  const char *scenario;
  const char *out;
  const char *err;
};

const Failure failures[] = {
    {"vector_at", "",
     "minnow: std::out_of_range: vector::_M_range_check: __n (which is 5) >= this->size() (which is 3)\n"},
    {"array_at", "", "minnow: std::out_of_range: array::at: __n (which is 7) >= _Nm (which is 3)\n"},
    {"vector_reserve", "", "minnow: std::length_error: vector::reserve\n"},
    {"empty_function", "", "minnow: std::bad_function_call\n"},
    {"empty_optional", "", ""},
    {"wrong_variant", "", ""},
    {"abort", "", ""},
    {"abort_handled", "handler ran\n", ""},
};

TEST(CxxRuntime, WhereTheLibraryWouldThrowItSaysWhatFailedAndDiesOfSigabrt) {
  for (const Failure &f : failures) {
    SCOPED_TRACE(f.scenario);
    const Ended minnow = run(program("cxx_runtime"), {f.scenario});
    EXPECT_EQ(minnow.out, f.out);
    EXPECT_EQ(minnow.err, f.err);
    EXPECT_EQ(minnow.signal, SIGABRT);
    const Ended glibc = run(program("cxx_runtime_glibc"), {f.scenario});
    EXPECT_EQ(glibc.signal, SIGABRT);
    EXPECT_EQ(glibc.out, f.out);
  }
}

TEST(CxxRuntime, DestructorRegistrationWithoutMemoryEndsTheProcessLoudly) {
  const Ended minnow = run(program("cxx_runtime"), {"atexit_without_memory"}, 16 << 20);
  EXPECT_EQ(minnow.out, "");
  EXPECT_EQ(minnow.err, "minnow: __cxa_atexit: out of memory: a destructor cannot be registered\n");
  EXPECT_EQ(minnow.signal, SIGABRT);
}

// atexit and the destructors of static objects share one list, as glibc's.
TEST(ExitHandlers, AtexitHandlersAndStaticDestructorsRunInReverseOrderOfRegistrationThenFiniArray) {
  const char *const expected =
      "construct: global\n"
      "construct: function-local static\n"
      "construct: static in main\n"
      "main returns\n"
      "atexit: three\n"
      "atexit: registered by a handler\n"
      "destroy: static in main\n"
      "atexit: two\n"
      "destroy: function-local static\n"
      "atexit: one\n"
      "destroy: global\n"
      "fini_array entry\n";
  const Ended minnow = run(program("exit_order"));
  EXPECT_EQ(minnow.out, expected);
  EXPECT_EQ(minnow.status, 7);
  expect_same_as_glibc(minnow, run(program("exit_order_glibc")));
}

TEST(ExitHandlers, CProgramsAtexitHandlersRunLastFirstAndUnderscoreExitRunsNone) {
  const Ended minnow = run(program("stdlib_scenarios"), {"atexit"});
  EXPECT_EQ(minnow.out,
            "main returns\nhandler: third\nhandler: registered while exiting\nhandler: second\n"
            "handler: first\nfini_array entry\n");
  EXPECT_EQ(minnow.status, 4);
  expect_same_as_glibc(minnow, run(program("stdlib_scenarios_glibc"), {"atexit"}));

  const Ended quick = run(program("stdlib_scenarios"), {"quick_exit"});
  EXPECT_EQ(quick.out, "before _Exit\n");
  EXPECT_EQ(quick.status, 9);
  expect_same_as_glibc(quick, run(program("stdlib_scenarios_glibc"), {"quick_exit"}));
}

// glibc's line names the program by argv[0]'s base name: the two builds'
// names differ by "_glibc".
std::string without_glibc_suffix(std::string text) {
  for (size_t at; (at = text.find("_glibc")) != std::string::npos;) text.erase(at, 6);
  return text;
}

TEST(Assert, AFalseAssertionWritesGlibcsLineAndDiesOfSigabrtInCAndCxx) {
  const Ended c = run(program("stdlib_scenarios"), {"assert"});
  EXPECT_EQ(c.out, "assert with NDEBUG: 2\n");
  EXPECT_EQ(c.signal, SIGABRT);
  EXPECT_NE(c.err.find("stdlib_scenarios: "), std::string::npos) << c.err;
  // The function's name is the compiler's __PRETTY_FUNCTION__ ("main" from
  // gcc, "int main(int, char **)" from clang), as in glibc's assert.h.
  EXPECT_NE(c.err.find("main"), std::string::npos) << c.err;
  EXPECT_NE(c.err.find(": Assertion `argc == 12345' failed.\n"), std::string::npos) << c.err;
  const Ended c_glibc = run(program("stdlib_scenarios_glibc"), {"assert"});
  EXPECT_EQ(c.err, without_glibc_suffix(c_glibc.err));
  expect_same_as_glibc(c, c_glibc);

  // C++ compiled against the host's assert.h: the full signature as the
  // function's name.
  const Ended cxx = run(program("exit_order"), {"assert"});
  EXPECT_EQ(cxx.out, "construct: global\n");
  EXPECT_NE(cxx.err.find("exit_order: "), std::string::npos) << cxx.err;
  EXPECT_NE(cxx.err.find(": int main(int, char"), std::string::npos) << cxx.err;
  EXPECT_NE(cxx.err.find("): Assertion `argc == 1 && \"one argument only\"' failed.\n"), std::string::npos)
      << cxx.err;
  EXPECT_EQ(cxx.signal, SIGABRT);
  // glibc's standard output is buffered and lost with the process.
  const Ended cxx_glibc = run(program("exit_order_glibc"), {"assert"});
  EXPECT_EQ(cxx.err, without_glibc_suffix(cxx_glibc.err));
  EXPECT_EQ(cxx_glibc.signal, SIGABRT);
}

// abort writes nothing of its own, as glibc's: what the program wrote on
// standard error before it is all there is (that it flushes nothing either
// is StandardConsole.EachWayOutWritesWhatGlibcWritesFromOneBuffer).
TEST(Abort, CProgramsAbortDiesOfSigabrtSilentlyAsGlibcs) {
  const Ended minnow = run(program("stdlib_scenarios"), {"abort"});
  EXPECT_EQ(minnow.signal, SIGABRT);
  EXPECT_EQ(minnow.err, "about to abort\n");
  const Ended glibc = run(program("stdlib_scenarios_glibc"), {"abort"});
  EXPECT_EQ(glibc.err, "about to abort\n");
  expect_same_as_glibc(minnow, glibc);
}

TEST(Environment, GetenvSetenvUnsetenvAndPutenvEditTheEnvironmentAsGlibcs) {
  std::vector<std::string> environment = {"KEEP=kept", "GONE=one", "OTHER=x", "GONE=two", "REPLACE=old", "=odd"};
  const Ended minnow = run(program("stdlib_scenarios"), {"environment"}, 0, &environment);
  const Ended glibc = run(program("stdlib_scenarios_glibc"), {"environment"}, 0, &environment);
  EXPECT_NE(minnow.out.find("OWN=later\n"), std::string::npos) << minnow.out;
  EXPECT_NE(minnow.out.find("entry: MANY39=1521\n"), std::string::npos) << minnow.out;
  EXPECT_EQ(minnow.out.find("entry: GONE"), std::string::npos) << "unsetenv removes every GONE";
  expect_same_as_glibc(minnow, glibc);
  EXPECT_EQ(minnow.status, 0);
}

TEST(System, CProgramsSystemReturnsTheWaitStatusesGlibcsDoes) {
  std::vector<std::string> environment = {"KEEP=passed on", "PATH=/usr/bin:/bin"};
  const Ended minnow = run(program("stdlib_scenarios"), {"system"}, 0, &environment);
  EXPECT_NE(minnow.out.find("system(\"exit 3\"): 768\n"), std::string::npos) << minnow.out;
  EXPECT_NE(minnow.out.find("from the shell: passed on\n"), std::string::npos) << minnow.out;
  EXPECT_NE(minnow.out.find("system(NULL): 1\n"), std::string::npos) << minnow.out;
  expect_same_as_glibc(minnow, run(program("stdlib_scenarios_glibc"), {"system"}, 0, &environment));
}

}  // namespace
