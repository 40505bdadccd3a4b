// The number parsers against glibc's on any text: strtod, strtof, strtold
// (bits and end) and strtol, strtoul, strtoll, strtoull (value and end, the
// base taken from the first byte). The text ends right before an unmapped
// page, so a parser reading past the terminator crashes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static GuardedArea area(1 << 16);
  if (size == 0 || size > 30000) return -1;
  static const int bases[] = {0, 10, 16, 8, 2, 36, 7, 0};
  const int base = bases[data[0] % 8];
  std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  text = text.substr(0, text.find('\0'));
  const char *t = area.place(text + '\0');
  char *me, *he;
  if (!same_bits(minnow_strtod(t, &me), strtod(t, &he)) || me != he) differs("strtod", text);
  if (!same_bits(minnow_strtof(t, &me), strtof(t, &he)) || me != he) differs("strtof", text);
  if (!same_bits(minnow_strtold(t, &me), strtold(t, &he)) || me != he) differs("strtold", text);
  if (minnow_strtol(t, &me, base) != strtol(t, &he, base) || me != he) differs("strtol", text);
  if (minnow_strtoul(t, &me, base) != strtoul(t, &he, base) || me != he) differs("strtoul", text);
  if (minnow_strtoll(t, &me, base) != strtoll(t, &he, base) || me != he) differs("strtoll", text);
  if (minnow_strtoull(t, &me, base) != strtoull(t, &he, base) || me != he) differs("strtoull", text);
  return 0;
}
