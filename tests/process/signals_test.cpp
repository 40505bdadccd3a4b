// SPDX-License-Identifier: MIT
// Signals through the real kernel: signals.c built on minnow and on glibc
// must print the same lines (handlers, siginfo, restarted and interrupted
// reads, masks, sigsuspend, SA_RESETHAND, SA_NODEFER, SA_NOCLDWAIT, alarm and
// pause, signal's old handlers, actions read back, sets, texts), and lines
// whose values are known are checked as such, so that a fault shared by both
// libraries still shows. minnow's system calls are checked scenario by
// scenario: the scenarios mark their start on the report channel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace.h"

namespace {

constexpr long rt_sigaction = 13, rt_sigprocmask = 14, rt_sigreturn = 15, read_call = 0, gettid = 186, getpid = 39,
               tgkill = 234, restart_sys = -512;  // ERESTARTSYS, seen at the call's exit

struct Runs {
  trace::Run minnow, glibc;
};

const Runs &runs() {
  static const Runs r = {trace::run(trace::program("signals")),
                         trace::run(trace::program("signals_glibc"))};
  return r;
}

// The calls of scenario n (1 = the first): those after its mark.
std::vector<trace::Call> scenario(int n) {
  const auto groups = runs().minnow.groups();
  return static_cast<size_t>(n) < groups.size() ? groups[static_cast<size_t>(n)]
                                                : std::vector<trace::Call>{};
}

TEST(Signals, MinnowPrintsWhatGlibcPrints) {
  const Runs &r = runs();
  EXPECT_EQ(r.minnow.exit_code, 0) << r.minnow.summary();
  EXPECT_EQ(r.glibc.exit_code, 0);
  EXPECT_EQ(r.minnow.out, r.glibc.out);
  EXPECT_EQ(r.minnow.err, r.glibc.err);
  EXPECT_EQ(r.minnow.reports.size(), 13u);
}

TEST(Signals, EachScenarioFindsWhatTheKernelPromises) {
  // glibc's raise sends with tgkill as minnow's does: SI_TKILL (-6); kill
  // gives SI_USER (0); a child's exit CLD_EXITED (1).
  const char *const lines[] = {
      "signal: old handler is SIG_DFL 1\n",
      "raise: result 0 caught 1 signal 10 blocked inside 1\n",
      "kill from a child: caught 2 status 0\n",
      "raise(99): -1 errno 22\n",
      "raise: si_signo 12 si_code -6 si_errno 0 from self 1\n",
      "raise: si_uid is getuid 1\n",
      "kill self: si_signo 12 si_code 0 from self 1\n",
      "kill from a child: si_signo 12 si_code 0 from the child 1\n",
      "SIGCHLD: si_signo 17 si_code 1 si_status 7 from the child 1\n",
      "SA_RESTART: read 4 errno 0 caught 1 then 0 \"data\"\n",
      "no SA_RESTART: read -1 errno 4 caught 1 then 4 \"data\"\n",
      "block: 0 mask 0x200 caught 0 sigpending 0 pending 0x200\n",
      "unblock: 0 old mask 0x200 caught 1 pending 0\n",
      "before sigsuspend: caught 0\n",
      "sigsuspend: -1 errno 4 caught 1 mask after 0x200\n",
      "SA_RESETHAND: caught 1 blocked inside 1 other blocked inside 1 then SIG_DFL 1\n",
      "SA_NODEFER: caught 2 blocked inside 0 other blocked inside 0\n",
      "SA_NOCLDWAIT: wait4 -10\n",
      "alarm 0 pause -1 errno 4 caught 1 signal 14 alarm(0) 0\n",
      "signal: 1 1 1 1 1\n",
      "signal(9): SIG_ERR 1 errno 22\n",
      "signal(32): SIG_ERR 1 errno 22\n",
      "signal(SIGUSR1, SIG_ERR): SIG_ERR 1 errno 22\n",
      // signal: SA_RESTART and the signal itself in the mask; the kernel's
      // SA_RESTORER (0x4000000) shows in the flags read back.
      "after signal: handler 1 flags 0x14000000 mask 0x200 restorer set 1\n",
      "read back 0 0: flags 0x4000000 mask 0 same handler 1 restorer set 1\n",
      "read back 0 0: flags 0x44000004 mask 0x8000000200000001 same handler 1 restorer set 1\n",
      "read back 0 0: flags 0x8c000000 mask 0x200 same handler 1 restorer set 1\n",
      "read back 0 0: flags 0xdc000007 mask 0x400 same handler 1 restorer set 1\n",
      "sigaction(32): -1 errno 22\n",
      "sigaction(9): -1 errno 22\n",
      "sigfillset 0xfffffffe7fffffff\n",
      "32: sigaddset -1/22 sigismember 0/0 sigdelset -1/22 then member 0\n",
      "65: sigaddset -1/22 sigismember -1/22 sigdelset -1/22 then member -1\n",
      "34 Real-time signal 0 errno 0\n",
      "33 Unknown signal 33 errno 0\n",
      "SIGRTMIN 34 SIGRTMAX 64 NSIG 65\n",
  };
  for (const char *line : lines) EXPECT_NE(runs().minnow.out.find(line), std::string::npos) << line;
  EXPECT_EQ(runs().minnow.err,
            "prefix: Interrupt\nSegmentation fault\nUnknown signal 34\nhigh: Unknown signal 99\n");
}

TEST(Signals, RaiseSendsToTheThreadAndHandlersReturnThroughRtSigreturn) {
  std::vector<long> numbers;
  for (const trace::Call &c : scenario(1)) numbers.push_back(c.number);
  for (size_t i = 0; i + 2 < numbers.size(); i++) {
    if (numbers[i] != gettid) continue;
    const std::vector<trace::Call> calls = scenario(1);
    EXPECT_EQ(numbers[i + 1], getpid);
    ASSERT_EQ(numbers[i + 2], tgkill);
    EXPECT_EQ(calls[i + 2].args[0], calls[i + 1].result);  // the process
    EXPECT_EQ(calls[i + 2].args[1], calls[i].result);      // the thread
    EXPECT_EQ(calls[i + 2].args[2], 10);
    // The handler (which reads the mask) runs at once and returns.
    ASSERT_GT(numbers.size(), i + 4);
    EXPECT_EQ(numbers[i + 3], rt_sigprocmask);
    EXPECT_EQ(numbers[i + 4], rt_sigreturn);
    return;
  }
  ADD_FAILURE() << "no gettid, getpid, tgkill\n" << runs().minnow.summary();
}

TEST(Signals, EveryActionIsSetWithTheKernelsEightByteSet) {
  size_t count = 0;
  for (const trace::Call &c : runs().minnow.calls) {
    if (c.number != rt_sigaction) continue;
    count++;
    EXPECT_EQ(c.args[3], 8) << runs().minnow.summary();
  }
  EXPECT_GT(count, 20u);
}

// The read on the data pipe is cut by the handler (ERESTARTSYS at its exit),
// the handler returns through minnow's restorer, and then: with SA_RESTART
// the same read runs again and gets the data; without, rt_sigreturn hands
// back EINTR and the program reads again.
TEST(Signals, AnInterruptedReadRestartsOnlyWithSaRestart) {
  for (int n : {3, 4}) {
    SCOPED_TRACE(n == 3 ? "SA_RESTART" : "no SA_RESTART");
    const std::vector<trace::Call> calls = scenario(n);
    size_t cut = calls.size();
    for (size_t i = 0; i < calls.size(); i++) {
      if (calls[i].number == read_call && calls[i].result == restart_sys) {
        cut = i;
        break;
      }
    }
    ASSERT_LT(cut, calls.size()) << runs().minnow.summary();
    size_t back = cut;
    while (back < calls.size() && calls[back].number != rt_sigreturn) back++;
    ASSERT_LT(back, calls.size());
    // What rt_sigreturn restores in rax: read's number, for the kernel to
    // make the call again, or EINTR.
    EXPECT_EQ(calls[back].result, n == 3 ? read_call : -4);
    size_t again = back;
    while (again < calls.size() && calls[again].number != read_call) again++;
    ASSERT_LT(again, calls.size());
    EXPECT_EQ(calls[again].args[0], calls[cut].args[0]);
    EXPECT_EQ(calls[again].result, 4);
  }
}

}  // namespace
