// SPDX-License-Identifier: MIT
// The system-call wrappers: the case table of syscall_cases.h, and scenarios
// for what a table row cannot show (the bytes delivered, a stable process
// number, exit codes). Paths come from argv[2].
#include "probe.h"
#include "syscall_cases.h"

namespace {

char **arguments;

void write_abc() { report(write(1, "abc", 3)); }
void read_at_end_of_file() {
  const int fd = open(arguments[2], 0, 0);
  char buf[8];
  report(read(fd, buf, sizeof buf));
  report(read(fd, buf, sizeof buf));
}
void read_bytes() {
  const int fd = open(arguments[2], 0, 0);
  char buf[4];
  report(read(fd, buf, 3));
  write(1, buf, 3);
}
void getpid_twice() {
  report(getpid());
  report(getpid());
}
void exit_3() {
  exit(3);
  report(1);  // never reached
}
void exit_256() { exit(256); }
// Every case of syscall_cases.h in order, each followed by a report of its
// result; the descriptor of the sparse file argv[2] is reported first.
void case_table() {
  const int fd = open(arguments[2], O_RDWR);
  report(fd);
  char buffer[8];
#define CALL_AND_REPORT(call, ...) report(call);
  SYSCALL_CASES(CALL_AND_REPORT)
}

const Scenario scenarios[] = {
    {"write_abc", write_abc},
    {"read_at_end_of_file", read_at_end_of_file},
    {"read_bytes", read_bytes},
    {"getpid_twice", getpid_twice},
    {"exit_3", exit_3},
    {"exit_256", exit_256},
    {"case_table", case_table},
};

}  // namespace

extern "C" int main(int argc, char **argv) {
  arguments = argv;
  return run_scenario(argc, argv, scenarios);
}
