// SPDX-License-Identifier: MIT
// Processes through the real kernel: processes.c, built on minnow and on
// glibc, forks, execs, waits and pipes; both must print the same findings,
// and the findings must be the ones POSIX and glibc promise.
#include <gtest/gtest.h>

#include <string>

#include "scratch.h"
#include "trace.h"

namespace {

// The program run on an empty scratch folder, with an environment holding
// only PATH.
trace::Run run_on_scratch(const std::string &name) {
  trace::Options options;
  options.args = {scratch::fresh_folder(name)};
  options.env = {"PATH=/usr/bin:/bin"};
  options.only_env = true;
  return trace::run(trace::program(name), options);
}

TEST(Processes, ForkExecWaitAndPipesMatchGlibc) {
  const trace::Run mine_run = run_on_scratch("processes");
  const trace::Run host_run = run_on_scratch("processes_glibc");
  const std::string &mine = mine_run.out, &host = host_run.out;
  EXPECT_EQ(mine_run.exit_code, 0) << "signal " << mine_run.signal << "\n" << mine;
  EXPECT_EQ(host_run.exit_code, 0) << "signal " << host_run.signal << "\n" << host;
  EXPECT_EQ(mine, host);
  // What each library must find, line by line.
  for (const char *line : {
           "execl /bin/true 0\n", "execv missing 127\n", "execv folder 126\n",
           "execl sh exit 3 3\n", "execlp sh exit 2 2\n", "execvpe env 9\n", "execle env 9\n",
           "execve env 9\n", "execl 100 arguments 100\n", "execvp true 0\n",
           "execvp missing 127\n", "execvp empty name 127\n", "execvp default PATH 0\n",
           "execvp empty PATH entry 0\n", "execvp denied then missing 126\n",
           "execvp denied then found 0\n", "execvp script 2\n", "execvp script by path 2\n",
           "execv script 108\n",  // ENOEXEC: execv runs no shell
           "wait without children -1\nerrno 10\n", "killed WIFSIGNALED 1\nkilled WTERMSIG 15\n"
           "killed WIFEXITED 0\nkilled WIFSTOPPED 0\nkilled WCOREDUMP 0\n",
           "stopped WIFSTOPPED 1\nstopped WSTOPSIG 19\nstopped WIFEXITED 0\nstopped WIFSIGNALED 0\n",
           "kill -CONT 0\ncontinued WIFCONTINUED 1\ncontinued WIFSTOPPED 0\n"
           "continued then exit 5\nrusage times in range 1\n",
           "WNOHANG on a running child 0\nstatus untouched 1\nafter the pipe closes 7\n"
           "waitpid of a reaped child -1\nerrno 10\n",
           "getppid in the child 0\n",
           "pipe bytes 102400\npipe bytes match 1\npipe took several reads 1\n"
           "pipe end of file 0\npipe writer 0\nread after end of file 0\n",
           "echo status 0\necho output matches 1\n",
           "F_DUPFD_CLOEXEC at least 50 1\nF_GETFD of the copy 1\noffset shared 3\n"
           "offset shared by fcntl's copy 3\n"}) {
    EXPECT_NE(mine.find(line), std::string::npos) << "minnow lacks\n" << line << "in\n" << mine;
    EXPECT_NE(host.find(line), std::string::npos) << "glibc lacks\n" << line << "in\n" << host;
  }
}

}  // namespace
