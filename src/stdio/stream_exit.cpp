// The chain of streams that may hold output, flushed by fflush(NULL) and
// when main returns, and fflush. Only programs that open a stream or buffer one carry
// it: the standard streams start unbuffered and off the chain.

#include <stdio.h>

#include "../internal/stream.h"

namespace {

FILE *chain = nullptr;

// Runs after main returns, after the exit handlers and every other
// destructor (the lowest priority runs last), so output they write to a
// stream is flushed too.
[[gnu::destructor(101)]] void flush_at_exit() { minnow::flush_all(); }

}  // namespace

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
    if (f->wpos != f->wbase && !stream_flush(f)) ok = false;
  return ok;
}

}  // namespace minnow

// fflush(NULL) writes out every chained stream; on one stream, fflush writes
// its output or gives back the bytes it read ahead.
extern "C" int fflush(FILE *f) {
  if (f == nullptr) return minnow::flush_all() ? 0 : EOF;
  if (f->wbase != nullptr) return minnow::stream_flush(f) ? 0 : EOF;
  return minnow::stream_settle(f) ? 0 : EOF;
}
