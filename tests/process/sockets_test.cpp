// SPDX-License-Identifier: MIT
// Sockets through the real kernel: sockets.c built on minnow and on glibc
// (TCP and UDP echoes over 127.0.0.1, sendmsg and recvmsg with a passed
// descriptor over a socketpair, accept4's SOCK_CLOEXEC, poll's POLLIN and
// POLLHUP) must observe the same things, report for report; minnow's
// sockets reach the kernel as glibc's do (send and recv as sendto and
// recvfrom with no address, accept4 with its flags).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/syscall.h>

#include "trace.h"

namespace {

TEST(Sockets, EchoesPassedDescriptorsAndPollMatchGlibc) {
  const trace::Run mine = trace::run(trace::program("sockets"));
  const trace::Run host = trace::run(trace::program("sockets_glibc"));
  ASSERT_EQ(host.exit_code, 0) << "glibc's run";
  ASSERT_EQ(mine.exit_code, 0) << mine.summary();
  EXPECT_EQ(mine.reports, host.reports);

  // accept4 passes SOCK_CLOEXEC; send and recv are sendto and recvfrom with
  // null address registers (r8, r9).
  int accepts = 0, unaddressed_sends = 0, unaddressed_receives = 0;
  for (const trace::Call &call : mine.calls) {
    const bool unaddressed = call.args[4] == 0 && call.args[5] == 0;
    if (call.number == __NR_accept4) {
      accepts++;
      EXPECT_EQ(call.args[3], SOCK_CLOEXEC);
    }
    if (call.number == __NR_sendto && unaddressed) unaddressed_sends++;
    if (call.number == __NR_recvfrom && unaddressed) unaddressed_receives++;
  }
  EXPECT_EQ(accepts, 1);
  EXPECT_EQ(unaddressed_sends, 3);     // TCP's two sends, the connected UDP socket's
  EXPECT_EQ(unaddressed_receives, 7);  // TCP's five, UDP's recvfrom(.., 0, 0) and recv
}

}  // namespace
