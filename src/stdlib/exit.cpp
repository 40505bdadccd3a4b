// SPDX-License-Identifier: MIT
// exit in standard mode, the default face (stdlib.h gives a program there
// this name for exit): the way out that returning from main takes (the
// start-up code takes this one when the program links it). The handlers
// of atexit and __cxa_atexit run, last registered first, then .fini_array
// in reverse, then every stream that holds output is written out; then the
// process ends with exit_group. A handler or destructor that calls exit
// again goes on with those not yet run: none runs twice.

#include <stdlib.h>

namespace {
void (*const *next_fini)(void) = nullptr;  // the next entry of .fini_array to run, from the end
}

extern "C" {

[[gnu::weak]] void __minnow_run_exit_handlers(void);
[[gnu::weak]] void __minnow_flush_streams(void);

// The linker's bounds of .fini_array.
[[gnu::visibility("hidden")]] extern void (*const __fini_array_start[])(void);
[[gnu::visibility("hidden")]] extern void (*const __fini_array_end[])(void);

[[noreturn]] void __minnow_exit(int status) {
  if (__minnow_run_exit_handlers != nullptr) __minnow_run_exit_handlers();
  if (next_fini == nullptr) next_fini = __fini_array_end;
  while (next_fini != __fini_array_start) (*--next_fini)();
  if (__minnow_flush_streams != nullptr) __minnow_flush_streams();
  _Exit(status);
}

}  // extern "C"
