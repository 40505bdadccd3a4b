// SPDX-License-Identifier: MIT
// The start-up code's whole life cycle, built on minnow and on glibc from the
// same sources (with lifecycle_c.c) so that the hosted test can compare them:
// .preinit_array, constructors, main, then thread_local destructors, the
// destructors of static objects in reverse order of construction, and
// .fini_array in reverse; and thread-local storage in C and C++, before any
// constructor runs.
#include <stdio.h>

extern "C" void c_thread_locals(void);

namespace {

struct Noisy {
  const char *name;
  explicit Noisy(const char *n) : name(n) { printf("construct: %s\n", name); }
  ~Noisy() { printf("destroy: %s\n", name); }
};

struct alignas(128) Aligned {
  char text[8];
};

thread_local int cxx_initialised = 11;
thread_local long cxx_zeroed;
thread_local Aligned cxx_aligned = {{'c', 'x', 'x', '1', '2', '8', 0, 0}};

// Read in a constructor: thread-local storage is ready before any runs.
struct ReadsThreadLocals {
  ReadsThreadLocals() { printf("constructor sees thread-locals: %d %d\n", cxx_initialised, (int)cxx_zeroed); }
} reads_thread_locals;

Noisy first_global("global one");
Noisy second_global("global two");

// Constructed on first use in the thread, destroyed when the thread ends.
thread_local Noisy thread_object("thread_local object");

[[gnu::destructor]] void cxx_destructor() { puts("destructor: C++"); }

Noisy &function_static() {
  static Noisy local("function-local static");
  return local;
}

}  // namespace

int main(int argc, char **) {
  puts("main");
  c_thread_locals();
  printf("C++ thread-locals: %d %d %s, aligned %d\n", cxx_initialised, (int)cxx_zeroed, cxx_aligned.text,
         reinterpret_cast<unsigned long>(&cxx_aligned) % 128 == 0);
  cxx_initialised *= 2;
  cxx_zeroed -= 3;
  printf("C++ after writes: %d %d\n", cxx_initialised, (int)cxx_zeroed);
  printf("uses %s\n", thread_object.name);
  printf("uses %s\n", function_static().name);
  puts("main returns");
  return 40 + argc;
}
