// SPDX-License-Identifier: MIT
// strchr as C gives it, for programs compiled in standard mode (string.h
// names it so there): the first byte equal to (char)c, the terminator
// included, so that strchr(s, 0) is the end of s. The core's strchr never
// matches the terminator.
#include <stddef.h>

extern "C" char *__minnow_strchr(const char *s, int c);

char *__minnow_strchr(const char *s, int c) {
  const char wanted = static_cast<char>(c);
  for (;; s++) {
    if (*s == wanted) return const_cast<char *>(s);
    if (*s == '\0') return nullptr;
  }
}
