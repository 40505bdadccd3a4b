// SPDX-License-Identifier: MIT
// The chain of streams that may hold output, flushed by fflush(NULL) and
// at the end of the process, and fflush. Only programs that open a stream
// or buffer one carry it: the standard streams start unbuffered and off the
// chain (except stdout in standard mode).

#include <errno.h>
#include <poll.h>
#include <stdio.h>

#include "../internal/stream.h"
#include "../internal/syscall.h"

namespace {

FILE *chain = nullptr;

}  // namespace

// The last step of the way out, after the exit handlers and the whole of
// .fini_array, so that output they write to a stream is written out too:
// the start-up code calls it when main returns, and so does standard
// mode's exit (both through a weak reference, so a program without
// streams links none of this). Nothing can write the output again after
// this, so a write a signal interrupted (EINTR) or a full non-blocking
// descriptor refused (EAGAIN) is tried again once the descriptor has room,
// as a blocking write would wait for it; any other failure loses what is
// left, as on glibc.
extern "C" void __minnow_flush_streams(void) {
  for (FILE *f = chain; f != nullptr; f = f->next)
    while (!minnow::stream_flush(f) && (errno == EINTR || errno == EAGAIN)) {
      struct pollfd room = {f->fd, POLLOUT, 0};
      minnow::syscall3(minnow::nr::poll, minnow::word(&room), 1, -1);
    }
}

namespace minnow {

void stream_chain(FILE *f) {
  if (f->flags & stream_flag::chained) return;
  f->flags |= stream_flag::chained;
  f->next = chain;
  chain = f;
}

void stream_unchain(FILE *f) {
  for (FILE **link = &chain; *link != nullptr; link = &(*link)->next)
    if (*link == f) {
      *link = f->next;
      break;
    }
  f->flags &= ~stream_flag::chained;
  f->next = nullptr;
}

bool flush_all() {
  bool ok = true;
  for (FILE *f = chain; f != nullptr; f = f->next)
    if (!stream_flush(f)) ok = false;
  return ok;
}

}  // namespace minnow

// fflush(NULL) writes out every chained stream; on one stream, fflush writes
// its output or gives back the bytes it read ahead.
extern "C" int fflush(FILE *f) {
  if (f == nullptr) return minnow::flush_all() ? 0 : EOF;
  minnow::check_stream(f, "fflush");
  if (f->wbase != nullptr) return minnow::stream_flush(f) ? 0 : EOF;
  return minnow::stream_settle(f) ? 0 : EOF;
}
