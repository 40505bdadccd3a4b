// SPDX-License-Identifier: MIT
// The sigset_t functions on glibc's 1024-bit set. Numbers outside 1 to 64
// are refused with EINVAL; so are 32 and 33 wherever a set is changed, as
// glibc refuses them (see signal.h); sigfillset leaves them out.

#include <errno.h>
#include <signal.h>

#include "../internal/process.h"

namespace {

constexpr unsigned words = sizeof(sigset_t) / sizeof(unsigned long);

int refuse() {
  errno = EINVAL;
  return -1;
}

void fill(sigset_t *set, unsigned long first) {
  set->__val[0] = first;
  for (unsigned i = 1; i < words; i++) set->__val[i] = 0;
}

}  // namespace

extern "C" int sigemptyset(sigset_t *set) {
  fill(set, 0);
  return 0;
}

extern "C" int sigfillset(sigset_t *set) {
  fill(set, ~(minnow::sig::bit(32) | minnow::sig::bit(33)));
  return 0;
}

extern "C" int sigaddset(sigset_t *set, int sig) {
  if (!minnow::sig::settable(sig)) return refuse();
  set->__val[0] |= minnow::sig::bit(sig);
  return 0;
}

extern "C" int sigdelset(sigset_t *set, int sig) {
  if (!minnow::sig::settable(sig)) return refuse();
  set->__val[0] &= ~minnow::sig::bit(sig);
  return 0;
}

extern "C" int sigismember(const sigset_t *set, int sig) {
  if (!minnow::sig::valid(sig)) return refuse();
  return (set->__val[0] & minnow::sig::bit(sig)) != 0 ? 1 : 0;
}
