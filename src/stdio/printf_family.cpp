// snprintf, vsnprintf, vsprintf, dprintf, vdprintf, asprintf, vasprintf: the
// one formatter (format.cpp) into a bounded buffer, a descriptor or the heap.
// Every result is the number of bytes the whole output has, or -1 when the
// formatter refuses the format, output was lost, or the count passes INT_MAX
// (where C asks for errno EOVERFLOW, which minnow does not have: -1 alone
// says it).

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/sink.h"
#include "minnow.h"

namespace minnow {
namespace {

// A buffer that stores what fits and counts the rest: once it is full, the
// sink only counts.
bool count_only(Sink &s) {
  s.drained += static_cast<size_t>(s.pos - s.start);
  s.start = s.pos = s.end;
  s.counting = true;
  return true;
}

int result_of(bool ok, const Sink &s) {
  const size_t n = s.count();
  return ok && !s.lost && n <= INT32_MAX ? static_cast<int>(n) : -1;
}

// A descriptor: text gathers in a window that is written out when full and at
// the end, each write repeated until the kernel took all of it.
struct DescriptorSink : Sink {
  int fd;
  char window[512];
};

bool write_out(Sink &s) {
  DescriptorSink &d = static_cast<DescriptorSink &>(s);
  bool ok = true;
  for (const char *p = d.start; p < d.pos;) {
    const ssize_t n = write(d.fd, p, static_cast<size_t>(d.pos - p));
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
  }
  d.drained += static_cast<size_t>(d.pos - d.start);
  d.pos = d.start;
  return ok;
}

}  // namespace
}  // namespace minnow

using namespace minnow;

extern "C" {

int vsnprintf(char *dest, size_t size, const char *fmt, va_list args) {
  Sink s;
  s.drained = 0;
  s.drain = count_only;
  s.lost = false;
  s.counting = size == 0;
  s.start = s.pos = dest;
  s.end = size == 0 ? dest : dest + (size - 1);  // room for the terminator
  const bool ok = format(s, fmt, args);
  if (size != 0) {
    const size_t n = s.count();
    dest[n < size - 1 ? n : size - 1] = 0;
  }
  return result_of(ok, s);
}

int snprintf(char *dest, size_t size, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = vsnprintf(dest, size, fmt, args);
  va_end(args);
  return n;
}

// No bound: the window reaches far past any output an int can count.
int vsprintf(char *dest, const char *fmt, va_list args) {
  return vsnprintf(dest, size_t{1} << 40, fmt, args);
}

int vdprintf(int fd, const char *fmt, va_list args) {
  DescriptorSink s;
  s.fd = fd;
  s.start = s.pos = s.window;
  s.end = s.window + sizeof s.window;
  s.drained = 0;
  s.drain = write_out;
  s.lost = false;
  s.counting = false;
  const bool ok = format(s, fmt, args);
  if (!write_out(s)) s.lost = true;
  return result_of(ok, s);
}

int dprintf(int fd, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = vdprintf(fd, fmt, args);
  va_end(args);
  return n;
}

// Formats once into a stack buffer; output that does not fit is formatted a
// second time straight into a block of its exact size, so the heap (which
// never takes memory back) holds no more than the text.
int vasprintf(char **result, const char *fmt, va_list args) {
  char first[256];
  va_list again;
  va_copy(again, args);
  int n = vsnprintf(first, sizeof first, fmt, args);
  char *text = nullptr;
  if (n >= 0) text = static_cast<char *>(malloc(static_cast<size_t>(n) + 1));
  if (text == nullptr) {
    n = -1;
  } else if (static_cast<size_t>(n) < sizeof first) {
    memcpy(text, first, static_cast<size_t>(n) + 1);
  } else {
    vsnprintf(text, static_cast<size_t>(n) + 1, fmt, again);
  }
  va_end(again);
  *result = text;
  return n;
}

int asprintf(char **result, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = vasprintf(result, fmt, args);
  va_end(args);
  return n;
}

}  // extern "C"
