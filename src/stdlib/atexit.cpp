// SPDX-License-Identifier: MIT
// atexit, and the C++ runtime's registrations beside it: __cxa_atexit (the
// destructors of global and function-local static objects), its
// __dso_handle, and __cxa_thread_atexit (those of thread_local objects).
// atexit's handlers and static destructors share one list, so that they run
// interleaved, last registered first, as glibc runs them; thread_local ones
// run first, as the thread's end comes before the process's.
//
// They run when main returns (the start-up code calls
// __minnow_run_exit_handlers) and, in standard mode, on exit (exit.cpp); the
// exact core's exit is the bare system call and runs none of them. There is
// no limit: a fixed table holds the first registrations, then blocks taken
// from the heap; a registration that finds no memory ends the process
// loudly (SIGABRT, with a message) rather than dropping a handler.
#include <string.h>
#include <unistd.h>

#include "../internal/allocate.h"
#include "../internal/process.h"

namespace {

struct ExitHandler {
  void (*function)(void *);
  void *argument;
};

constexpr size_t handlers_per_block = 32;

struct HandlerBlock {
  HandlerBlock *older;
  size_t count;
  ExitHandler handlers[handlers_per_block];
};

[[noreturn]] void out_of_memory() {
  static const char message[] =
      "minnow: __cxa_atexit: out of memory: a destructor cannot be registered\n";
  write(STDERR_FILENO, message, sizeof message - 1);
  minnow::raise_abort();
}

// A list of blocks, the newest first. The first block of each list is
// static, so that most programs never allocate here.
struct HandlerList {
  HandlerBlock first;
  HandlerBlock *newest;  // nullptr: the first block

  HandlerBlock &top() { return newest != nullptr ? *newest : first; }

  void add(void (*function)(void *), void *argument) {
    HandlerBlock *block = &top();
    if (block->count == handlers_per_block) {
      HandlerBlock *more = static_cast<HandlerBlock *>(minnow::allocate(sizeof(HandlerBlock)));
      if (more == nullptr) out_of_memory();
      more->older = block;
      more->count = 0;
      newest = more;
      block = more;
    }
    block->handlers[block->count++] = {function, argument};
  }

  // Last registered first. A handler that registers another has it run
  // next, before the older ones.
  void run() {
    for (;;) {
      HandlerBlock &block = top();
      if (block.count == 0) {
        if (block.older == nullptr) return;
        newest = block.older == &first ? nullptr : block.older;
        minnow::release(&block);
        continue;
      }
      const ExitHandler handler = block.handlers[--block.count];
      handler.function(handler.argument);
    }
  }
};

HandlerList thread_handlers;
HandlerList process_handlers;

// A handler of atexit, called through the list's function-and-argument
// form.
void call_plain_handler(void *function) { reinterpret_cast<void (*)(void)>(function)(); }

}  // namespace

extern "C" {

// The address that identifies this program to __cxa_atexit (there are no
// shared objects, so its value never matters).
void *__dso_handle = &__dso_handle;

int __cxa_atexit(void (*function)(void *), void *argument, void *) {
  process_handlers.add(function, argument);
  return 0;
}

int __cxa_thread_atexit(void (*function)(void *), void *argument, void *) {
  thread_handlers.add(function, argument);
  return 0;
}

int atexit(void (*function)(void)) {
  process_handlers.add(call_plain_handler, reinterpret_cast<void *>(function));
  return 0;
}

// Called by the start-up code after main returns, and by standard mode's
// exit: thread_local objects first, then static ones and atexit's handlers.
void __minnow_run_exit_handlers(void) {
  thread_handlers.run();
  process_handlers.run();
}

}  // extern "C"
