// minnow's small C++ runtime: what compiled C++ code calls beyond the C
// library. It lives in libminnow.a beside minnow.o (never inside it), so a C
// program never pulls it in and minnow.o keeps exactly its exports.
//
//  - operator new and delete on malloc and free. A refused allocation prints
//    a message on standard error and ends the process with status 1, since
//    there are no exceptions to throw.
//  - __cxa_atexit and __dso_handle: the destructors of global and
//    function-local static objects, run in reverse order of registration
//    when main returns (the start-up code calls minnow_run_exit_handlers).
//    exit() stays the bare system call and runs none of them.
//  - __cxa_pure_virtual: a call of a pure virtual function prints a message
//    and ends the process with status 1.

#include "minnow.h"

namespace std {
struct nothrow_t;
}

namespace {

constexpr int failure_status = 1;

[[noreturn]] void fail(const char *message) {
  write(STDERR_FILENO, message, strlen(message));
  exit(failure_status);
}

void *allocate_or_fail(size_t size) {
  void *block = malloc(size);
  if (block == nullptr) fail("minnow: operator new: out of memory\n");
  return block;
}

// Registered destructors, run last first. The table is fixed: a registration
// past its end is refused (__cxa_atexit returns -1) and that object's
// destructor does not run.
constexpr size_t max_exit_handlers = 64;

struct ExitHandler {
  void (*function)(void *);
  void *argument;
};

ExitHandler exit_handlers[max_exit_handlers];
size_t exit_handler_count;

}  // namespace

void *operator new(size_t size) { return allocate_or_fail(size); }
void *operator new[](size_t size) { return allocate_or_fail(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return malloc(size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return malloc(size); }
void operator delete(void *block) noexcept { free(block); }
void operator delete[](void *block) noexcept { free(block); }
void operator delete(void *block, size_t) noexcept { free(block); }
void operator delete[](void *block, size_t) noexcept { free(block); }

extern "C" {

// The address that identifies this program to __cxa_atexit (there are no
// shared objects, so its value never matters).
void *__dso_handle = &__dso_handle;

int __cxa_atexit(void (*function)(void *), void *argument, void *) {
  if (exit_handler_count == max_exit_handlers) return -1;
  exit_handlers[exit_handler_count++] = {function, argument};
  return 0;
}

// Called by the start-up code after main returns. A destructor that
// registers another one has it run too, before the earlier ones.
void minnow_run_exit_handlers(void) {
  while (exit_handler_count > 0) {
    const ExitHandler handler = exit_handlers[--exit_handler_count];
    handler.function(handler.argument);
  }
}

void __cxa_pure_virtual(void) { fail("minnow: pure virtual function called\n"); }

}  // extern "C"
