// exit in standard mode (stdlib.h gives a program compiled with
// MINNOW_STANDARD this name for exit): the way out that returning from main
// takes. The handlers of atexit and __cxa_atexit run, last registered first,
// then .fini_array in reverse, whose last entry flushes every stream that
// holds output; then the process ends with exit_group. A handler that calls
// exit again goes on with the handlers and destructors not yet run: none
// runs twice.

#include <stdlib.h>

namespace {
void (*const *next_fini)(void) = nullptr;  // the next entry of .fini_array to run, from the end
}

extern "C" {

[[gnu::weak]] void minnow_run_exit_handlers(void);

// The linker's bounds of .fini_array.
[[gnu::visibility("hidden")]] extern void (*const __fini_array_start[])(void);
[[gnu::visibility("hidden")]] extern void (*const __fini_array_end[])(void);

[[noreturn]] void __minnow_exit(int status) {
  if (minnow_run_exit_handlers != nullptr) minnow_run_exit_handlers();
  if (next_fini == nullptr) next_fini = __fini_array_end;
  while (next_fini != __fini_array_start) (*--next_fini)();
  _Exit(status);
}

}  // extern "C"
