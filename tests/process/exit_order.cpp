// SPDX-License-Identifier: MIT
// atexit handlers and the destructors of static objects on one list: they
// run when main returns, last registered first, a handler registered while
// the list runs goes next, and .fini_array follows. A second scenario fails
// an assertion through the host's assert.h, whose __assert_fail the library
// provides. Built on minnow and on glibc from this one source.
#undef NDEBUG  // assertions on in every build type
#include <assert.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct Noisy {
  const char *name;
  explicit Noisy(const char *n) : name(n) { printf("construct: %s\n", name); }
  ~Noisy() { printf("destroy: %s\n", name); }
};

Noisy global("global");

void handler_one() { puts("atexit: one"); }
void handler_two() { puts("atexit: two"); }
void handler_late() { puts("atexit: registered by a handler"); }
void handler_three() {
  puts("atexit: three");
  atexit(handler_late);
}

Noisy &local() {
  static Noisy object("function-local static");
  return object;
}

[[gnu::destructor]] void fini_entry() { puts("fini_array entry"); }

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1 && strcmp(argv[1], "assert") == 0) {
    assert(argc == 1 && "one argument only");
    return 0;
  }
  atexit(handler_one);
  local();
  atexit(handler_two);
  static Noisy later("static in main");
  atexit(handler_three);
  puts("main returns");
  return 7;
}
