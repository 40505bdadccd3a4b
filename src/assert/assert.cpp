// SPDX-License-Identifier: MIT
// __assert_fail, the failing branch of assert: glibc's line on standard
// error, then SIGABRT. program_invocation_name is argv[0], stored by the
// start-up code (a weak reference there: programs without assert have no
// such variable); the line shows its base name, as glibc's does.

#include <unistd.h>

#include "../internal/decimal.h"
#include "../internal/process.h"

extern "C" {
char *program_invocation_name;
}

namespace {

struct Line {
  char text[1024];
  size_t length = 0;

  void add(const char *s) {
    for (; *s != 0 && length < sizeof text; s++) text[length++] = *s;
  }
  void add_number(unsigned value) {
    char digits[10];
    size_t count = minnow::reversed_decimal(value, digits);
    while (count > 0 && length < sizeof text) text[length++] = digits[--count];
  }
};

const char *base_name(const char *path) {
  const char *name = path;
  for (const char *p = path; *p != 0; p++)
    if (*p == '/') name = p + 1;
  return name;
}

}  // namespace

extern "C" [[noreturn]] void __assert_fail(const char *assertion, const char *file, unsigned int line,
                                           const char *function) noexcept {
  Line out;
  const char *program = program_invocation_name != nullptr ? base_name(program_invocation_name) : "";
  out.add(program);
  if (program[0] != 0) out.add(": ");
  out.add(file);
  out.add(":");
  out.add_number(line);
  out.add(": ");
  if (function != nullptr) {
    out.add(function);
    out.add(": ");
  }
  out.add("Assertion `");
  out.add(assertion);
  out.add("' failed.\n");
  write(STDERR_FILENO, out.text, out.length);
  minnow::raise_abort();
}
