/* SPDX-License-Identifier: MIT */
// Runs a freestanding test program under a small ptrace tracer and hands back
// what it did: every system call after its exec (number, the argument
// registers whole, the kernel's answer, and for a write the bytes it passed),
// the bytes it put on standard output, the values it reported, and how it
// ended. The call that ends the process (exit) is the last call recorded; it
// has no answer.
//
// The freestanding programs beside the process tests (tests/process) report
// values with report() from tests/process/probe.h, over the channel of
// report_channel.h. Those writes are collected in Run::reports and left out
// of Run::calls, so calls holds exactly the system calls of the code under
// test.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace trace {

struct Call {
  long number = -1;              // orig_rax at entry
  std::string name;              // for messages: "write", "brk", ... or "syscall_N"
  std::array<long, 6> args = {};  // rdi, rsi, rdx, r10, r8, r9 at entry, all 64 bits
  long result = 0;               // rax at exit: the answer, errors as -errno
  bool returned = false;         // false for the call that ended the process
  std::string written;           // for write: the bytes at args[1], args[2] of them
                                 // (fewer only where readable memory ends)
};

struct Options {
  std::vector<std::string> args;  // argv[1..] of the program
  int refuse_brk = 0;             // the n-th brk call (from 1) is skipped and answers
                                  // -ENOMEM; 0 refuses none
  bool stdout_closed = false;     // start the program with descriptor 1 closed
  long data_limit = -1;           // RLIMIT_DATA for the program, -1 for none
  long address_space_limit = -1;  // RLIMIT_AS for the program, -1 for none
  std::vector<std::string> env;   // NAME=value entries added to the environment
  bool only_env = false;          // the environment is exactly env, in order
  bool has_input = false;         // standard input is input (else the test's own)
  std::string input;              //   in a regular file, or, when dribbled, a pipe
  bool dribbled = false;          //   that receives one byte before each read of
                                  //   descriptor 0, and end of file after the last
};

struct Run {
  int exit_code = -1;             // -1 when a signal ended the program
  int signal = 0;                 // the signal that ended it, 0 when it exited
  std::string out;                // bytes written to descriptor 1
  std::string err;                // bytes written to descriptor 2
  std::vector<Call> calls;        // system calls after the exec, reports excluded
  std::vector<long> reports;      // values passed to report(), in order
  std::vector<size_t> report_at;  // calls.size() when each report was made

  // The calls made before the first report, between the first and the
  // second, and so on: one group per report.
  std::vector<std::vector<Call>> groups() const;

  std::vector<Call> named(const std::string &name) const;
  std::string summary() const;    // one call per line, for failure messages
};

// Path of a test program built next to the tests.
std::string program(const std::string &name);

Run run(const std::string &path, const Options &options = {});

}  // namespace trace
