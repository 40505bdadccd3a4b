// SPDX-License-Identifier: MIT
// The standard layer's one formatter: every function that formats (snprintf,
// dprintf, asprintf, fprintf and their v-forms) runs its format through
// format() into a sink. format() writes the text between directives and
// hands each directive to the sink's directive function: the complete one
// (format_directive.cpp, every directive C and glibc know) or, for the
// calls the compiler has found plain formats in, the plain one
// (plain_format.cpp). Each lives in an object of its own, linked by the
// entry points that name it, so that a program whose formats are all plain
// carries none of the complete directives (see bits/format.h).
//
// Programs that format are meant to stay small, so this file is written for
// size first: one routine moves bytes into the sink and one reads integer
// arguments. Speed builds add shortcuts for the commonest directives.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/sink.h"
#include "minnow.h"

namespace minnow {

constexpr char null_string[7] = "(null)";

#ifdef __OPTIMIZE_SIZE__
// Byte by byte: the smallest code.
void sink_emit(Sink &s, const char *bytes, size_t n, size_t stride) {
  for (; n != 0; n--, bytes += stride) {
    if (s.pos == s.end) {
      if (s.counting) break;
      if (!s.drain(s)) s.lost = true;
      if (s.counting) break;
    }
    *s.pos++ = *bytes;
  }
  s.drained += n;
}

[[gnu::noinline]] uint64_t next_word(va_list &ap) { return va_arg(ap, uint64_t); }

char *digits_before(char *end, uint64_t n, unsigned base, unsigned lower) {
  do {
    const unsigned d = static_cast<unsigned>(n % base);
    *--end = static_cast<char>('0' + d + (d > 9 ? 7 + lower : 0));
  } while ((n /= base) != 0);
  return end;
}
#else
void sink_emit(Sink &s, const char *bytes, size_t n, size_t stride) {
  while (!s.counting) {
    const size_t room = static_cast<size_t>(s.end - s.pos);
    const size_t now = n < room ? n : room;
    char *out = s.pos;
    if (stride == 1) {
      for (size_t i = 0; i < now; i++) out[i] = bytes[i];
    } else {
      for (size_t i = 0; i < now; i++) out[i] = bytes[i * stride];
    }
    s.pos += now;
    bytes += now * stride;
    n -= now;
    if (n == 0) return;
    if (!s.drain(s)) s.lost = true;
  }
  s.drained += n;
}
#endif

bool format(Sink &s, const char *p, va_list args) {
  // The directives take the arguments from the caller's list itself, as
  // vsnprintf and kin may use it up (C leaves it indeterminate after the
  // call). The positional pass reads them again from the first: the format
  // and a copy of the list as they came.
  va_list &ap = *reinterpret_cast<va_list *>(args);
  s.format_start = p;
#ifdef __OPTIMIZE_SIZE__
  va_copy(s.first, args);
#else
  // Speed builds copy the list field by field, each load as wide as the
  // store va_start has just made, so that the processor forwards each from
  // its store rather than stalling on a wider load across two of them.
  unsigned char *const to = reinterpret_cast<unsigned char *>(s.first);
  const unsigned char *const from = reinterpret_cast<const unsigned char *>(args);
  uint32_t gp_offset, fp_offset;
  uint64_t overflow_area, save_area;
  __builtin_memcpy(&gp_offset, from, 4);
  __builtin_memcpy(&fp_offset, from + 4, 4);
  __builtin_memcpy(&overflow_area, from + 8, 8);
  __builtin_memcpy(&save_area, from + 16, 8);
  asm("" : "+r"(gp_offset), "+r"(fp_offset), "+r"(overflow_area), "+r"(save_area));
  __builtin_memcpy(to, &gp_offset, 4);
  __builtin_memcpy(to + 4, &fp_offset, 4);
  __builtin_memcpy(to + 8, &overflow_area, 8);
  __builtin_memcpy(to + 16, &save_area, 8);
#endif
  for (;;) {
    const char *run = p;
    while (*p != 0 && *p != '%') p++;
    sink_put(s, run, static_cast<size_t>(p - run));
    if (*p == 0) return true;
    p++;  // past '%'

#ifndef __OPTIMIZE_SIZE__
    // Speed builds: a bare %d or %s, the most common directives, goes
    // straight to the sink.
    if (*p == 'd') {
      p++;
      const int v = static_cast<int>(next_word(ap));
      char digits[12];
      char *const end = digits + sizeof digits;
      char *q = digits_before(end, v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v), 10, 0);
      if (v < 0) *--q = '-';
      sink_put(s, q, static_cast<size_t>(end - q));
      continue;
    }
    if (*p == 's') {
      p++;
      const char *text = reinterpret_cast<const char *>(next_word(ap));
      if (text == nullptr) text = null_string;
      size_t n = 0;
      while (text[n] != 0) n++;
      sink_put(s, text, n);
      continue;
    }
#endif
    p = s.directive(s, p, &ap);
    if (p == nullptr) return false;
  }
}

}  // namespace minnow
