// SPDX-License-Identifier: MIT
// The one scanner (scan.cpp, scan_directives.h) reading a stream: the body
// of fscanf, vfscanf, scanf and vscanf (whose public functions sit beside
// the floating-point conversions, in scan_float.cpp and vscanf.cpp), and
// their integer-only entry points.
//
// The scanner reads the stream's read window in place and refills it block
// by block; the one byte of pushback it needs is always the byte it just
// read, still in the window, so the byte that ended the last conversion
// stays unread in the stream, as C asks.

#include <stdarg.h>
#include <stdio.h>

#include "../internal/scanner.h"
#include "../internal/stream.h"

namespace minnow {
namespace {

struct StreamSource : Source {
  FILE *f;
};

bool refill_from_stream(Source &s) {
  FILE *f = static_cast<StreamSource &>(s).f;
  s.before += static_cast<size_t>(s.pos - s.start);
  if (f->rpos != nullptr) f->rpos = f->rend;  // the whole window is read
  const bool more = stream_refill(f);
  s.start = s.pos = f->rpos;
  s.end = f->rend;
  if (!more) s.failed = (f->flags & stream_flag::error) != 0;
  return more;
}

}  // namespace

int stream_scan(FILE *f, const char *format, va_list args, FloatScanner *floats) {
  StreamSource s;
  s.f = f;
  s.start = s.pos = s.end = f->rpos;  // empty when the stream is not reading yet
  if (f->rpos != nullptr) s.end = f->rend;
  s.before = 0;
  s.refill = refill_from_stream;
  s.failed = false;
  const int n = scan_with(s, format, args, floats);
  if (f->rpos != nullptr) f->rpos = const_cast<unsigned char *>(s.pos);
  return n;
}

}  // namespace minnow

// The integer-only entry points, which a program that scans integers only
// links in place of scanf and fscanf with -Wl,--wrap=scanf,--wrap=fscanf (see
// bits/scan.h).
extern "C" {

[[gnu::target("general-regs-only")]] int __minnow_fscanf_int(FILE *f, const char *format, ...) {
  minnow::check_stream(f, "fscanf");
  va_list args;
  va_start(args, format);
  const int n = minnow::stream_scan(f, format, args, nullptr);
  va_end(args);
  return n;
}

[[gnu::target("general-regs-only")]] int __minnow_scanf_int(const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow::stream_scan(stdin, format, args, nullptr);
  va_end(args);
  return n;
}

int __wrap_fscanf(FILE *f, const char *format, ...) __attribute__((alias("__minnow_fscanf_int")));
int __wrap_scanf(const char *format, ...) __attribute__((alias("__minnow_scanf_int")));

}  // extern "C"
