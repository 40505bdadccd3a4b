// SPDX-License-Identifier: MIT
// The start-up code as a program sees it: constructors run in order before
// main, main gets argc, argv and envp, and its result is the exit status.
// Prints argv, then "--", then envp, one entry per line.
#include "probe.h"

namespace {

int order[3];
int constructed;

[[gnu::constructor(101)]] void first() { order[constructed++] = 1; }
[[gnu::constructor(102)]] void second() { order[constructed++] = 2; }

// A constructor of default priority: runs after the numbered ones.
struct Global {
  Global() { order[constructed++] = 3; }
} global;

}  // namespace

extern "C" int main(int argc, char **argv, char **envp) {
  report(constructed == 3 ? order[0] * 100 + order[1] * 10 + order[2] : -constructed);
  report(argc);
  report(argv[argc] == nullptr);
  for (int i = 0; i < argc; i++) puts(argv[i]);
  puts("--");
  for (char **entry = envp; *entry != nullptr; entry++) puts(*entry);
  return 40 + argc;
}
