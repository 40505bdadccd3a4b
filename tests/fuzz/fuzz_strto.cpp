// SPDX-License-Identifier: MIT
// The number parsers against glibc's on any text: strtod, strtof, strtold
// (bits, end and errno) and strtol, strtoul, strtoll, strtoull (value, end
// and errno, the base taken from the first byte). The text ends right before
// an unmapped page, so a parser reading past the terminator crashes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "errno_marker.h"
#include "guard.h"
#include "minnow_renamed.h"

namespace {

template <class T>
bool same_bits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T) == 16 ? 10 : sizeof(T)) == 0;
}

[[noreturn]] void differs(const char *what, const std::string &text) {
  std::fprintf(stderr, "%s differs from glibc on \"%s\"\n", what, text.c_str());
  std::abort();
}

// One parser of each library on the text: the same bits, end and errno.
template <class T, class... Base>
void compare(const char *what, T (*mine)(const char *, char **, Base...),
             T (*host)(const char *, char **, Base...), const char *t, const std::string &text,
             Base... base) {
  char *me, *he;
  int mine_errno, host_errno;
  const T m = minnow_side(mine_errno, [&] { return mine(t, &me, base...); });
  const T h = host_side(host_errno, [&] { return host(t, &he, base...); });
  if (!same_bits(m, h) || me != he || mine_errno != host_errno) differs(what, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static GuardedArea area(1 << 16);
  if (size == 0 || size > 30000) return -1;
  static const int bases[] = {0, 10, 16, 8, 2, 36, 7, 0};
  const int base = bases[data[0] % 8];
  std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  text = text.substr(0, text.find('\0'));
  const char *t = area.place(text + '\0');
  compare("strtod", minnow_strtod, strtod, t, text);
  compare("strtof", minnow_strtof, strtof, t, text);
  compare("strtold", minnow_strtold, strtold, t, text);
  compare("strtol", minnow_strtol, strtol, t, text, base);
  compare("strtoul", minnow_strtoul, strtoul, t, text, base);
  compare("strtoll", minnow_strtoll, strtoll, t, text, base);
  compare("strtoull", minnow_strtoull, strtoull, t, text, base);
  return 0;
}
