// Runs a freestanding test program under strace and hands back what it did:
// every system call after execve (name, arguments, answer), the bytes it put
// on standard output, the values it reported, and its exit code.
//
// Test programs report values with report() from tests/programs/probe.h,
// which writes the 8 bytes of a long to descriptor 3. Those writes are
// collected in Run::reports and left out of Run::calls, so calls holds
// exactly the system calls of the code under test.
#pragma once

#include <string>
#include <vector>

namespace trace {

struct Call {
  std::string name;
  std::vector<std::string> args;  // as strace printed them, strings hex-escaped
  std::string answer;             // e.g. "3", "0x4c5000", "-1 EBADF (...)", "?"

  long arg(size_t i) const;          // a numeric argument (NULL is 0)
  std::string bytes(size_t i) const; // a string argument, decoded
  long result() const;               // the answer; errors as -errno
};

struct Options {
  std::vector<std::string> args;    // argv[1..] of the program
  std::vector<std::string> strace;  // extra strace options, e.g. -e inject=...
  bool stdout_closed = false;       // start the program with descriptor 1 closed
  long data_limit = -1;             // RLIMIT_DATA for the program, -1 for none
  std::vector<std::string> env;     // NAME=value entries added to the environment
  bool only_env = false;            // the environment is exactly env, in order
};

struct Run {
  int exit_code = -1;               // -1 when killed by a signal
  std::string out;                  // bytes written to descriptor 1
  std::vector<Call> calls;          // system calls after execve, reports excluded
  std::vector<long> reports;        // values passed to report(), in order
  std::vector<size_t> report_at;    // calls.size() when each report was made

  // The calls made before the first report, between the first and the
  // second, and so on: one group per report.
  std::vector<std::vector<Call>> groups() const;

  std::vector<Call> named(const std::string &name) const;
  std::string summary() const;      // one call per line, for failure messages
};

// Path of a test program built next to the tests.
std::string program(const std::string &name);

Run run(const std::string &path, const Options &options = {});

// The raw registers of each system call the program makes (after execve),
// read with ptrace: strace prints int arguments already narrowed to 32 bits.
struct Registers {
  unsigned long number, rdi, rsi, rdx;  // at entry
  long result;                          // rax at exit (none for exit)
};

struct RegisterRun {
  int exit_code = -1;
  std::vector<Registers> calls;  // reports excluded, as in Run
  std::vector<long> reports;
  std::vector<size_t> report_at;
  // The calls made before the first report, between the first and the
  // second, and so on.
  std::vector<std::vector<Registers>> groups() const;
};

RegisterRun registers(const std::string &path, const std::vector<std::string> &args);

}  // namespace trace
