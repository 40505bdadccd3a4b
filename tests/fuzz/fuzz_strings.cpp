// SPDX-License-Identifier: MIT
// The string and memory routines against the model. Every input is placed so
// that it ends right before an unmapped page (strings with their terminator,
// bounded inputs with exactly the bytes the routine may read), and every
// destination has exactly the room the routine may write, so a stray access
// crashes the run.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "minnow_renamed.h"

namespace {

Arena first, second, third;

[[noreturn]] void differs(const char *routine) {
  std::fprintf(stderr, "%s differs from the model\n", routine);
  std::abort();
}

void expect(bool ok, const char *routine) {
  if (!ok) differs(routine);
}

// A string cut at its first zero byte; the model works on these.
std::string cut_at_zero(const std::string &s) { return s.substr(0, s.find('\0')); }

// What a bounded routine may read of s: up to its terminator, or n bytes.
std::string bounded(const std::string &s, size_t n) {
  const std::string t = cut_at_zero(s);
  return t.size() < n ? t + '\0' : t.substr(0, n);
}

std::string resized(std::string s, size_t n) {
  s.resize(n, 'z');
  return s;
}

long offset(const char *found, const char *base) { return found == nullptr ? -1 : found - base; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int routine = in.ConsumeIntegralInRange(0, 12);
  const size_t n = in.ConsumeIntegralInRange<size_t>(0, 96);
  const size_t shift = in.ConsumeIntegralInRange<size_t>(0, 16);
  const int c = in.ConsumeIntegral<int>();
  const bool at_end = in.ConsumeBool();
  const std::string a = in.ConsumeRandomLengthString(512);
  const std::string b = in.ConsumeRemainingBytesAsString();
  const std::string ta = cut_at_zero(a), tb = cut_at_zero(b);

  switch (routine) {
    case 0:
      expect(minnow_strlen(first.place(ta + '\0')) == ta.size(), "strlen");
      break;
    case 1: {
      char *dest = second.place(std::string(ta.size() + 1, '#'));
      expect(minnow_strcpy(dest, first.place(ta + '\0')) == dest, "strcpy");
      expect(std::string(dest, ta.size() + 1) == ta + '\0', "strcpy");
      break;
    }
    case 2: {
      char *dest = second.place(ta + '\0' + std::string(tb.size(), '#'));
      expect(minnow_strcat(dest, first.place(tb + '\0')) == dest, "strcat");
      expect(std::string(dest, ta.size() + tb.size() + 1) == ta + tb + '\0', "strcat");
      break;
    }
    case 3: {
      char *dest = second.place(std::string(n, '#'));
      expect(minnow_strncpy(dest, first.place(bounded(a, n)), n) == dest, "strncpy");
      expect(std::string(dest, n) == model::strncpy(ta, n), "strncpy");
      break;
    }
    case 4:
      expect(minnow_strcmp(first.place(ta + '\0'), second.place(tb + '\0')) == model::strcmp(ta, tb),
             "strcmp");
      break;
    case 5:
      expect(minnow_strncmp(first.place(bounded(a, n)), second.place(bounded(b, n)), n) ==
                 model::strncmp(ta, tb, n),
             "strncmp");
      break;
    case 6: {
      const char *s = first.place(ta + '\0');
      expect(offset(minnow_strchr(s, c), s) == model::strchr(ta, c), "strchr");
      break;
    }
    case 7: {
      const char *h = first.place(ta + '\0');
      expect(offset(minnow_strstr(h, second.place(tb + '\0')), h) == model::strstr(ta, tb), "strstr");
      break;
    }
    case 8: {
      char *dest = first.place(std::string(n, '#'), at_end);
      expect(minnow_memset(dest, c, n) == dest, "memset");
      expect(std::string(dest, n) == std::string(n, static_cast<char>(c)), "memset");
      break;
    }
    case 9: {
      const std::string source = resized(a, n);
      char *dest = second.place(std::string(n, '#'), at_end);
      expect(minnow_memcpy(dest, first.place(source, !at_end), n) == dest, "memcpy");
      expect(std::string(dest, n) == source, "memcpy");
      break;
    }
    case 10: {  // memcpy within one buffer, destination above the source
      const std::string bytes = resized(a, n + shift);
      char *buf = first.place(bytes, at_end);
      minnow_memcpy(buf + shift, buf, n);
      expect(std::string(buf, bytes.size()) == model::memcpy_overlapping(bytes, shift, 0, n), "memcpy");
      break;
    }
    case 11: {
      const std::string bytes = resized(a, n + shift);
      char *buf = first.place(bytes, at_end);
      const size_t to = c & 1 ? shift : 0, from = c & 1 ? 0 : shift;
      expect(minnow_memmove(buf + to, buf + from, n) == buf + to, "memmove");
      expect(std::string(buf, bytes.size()) == model::memmove(bytes, to, from, n), "memmove");
      break;
    }
    case 12: {
      const std::string x = resized(a, n), y = resized(b, n);
      expect(minnow_memcmp(first.place(x), third.place(y), n) == model::memcmp(x, y, n), "memcmp");
      break;
    }
  }
  return 0;
}
