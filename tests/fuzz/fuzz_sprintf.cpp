// SPDX-License-Identifier: MIT
// sprintf against the model: the bytes stored, the terminator, the result.
// The format ends right before an unmapped page, and so does the destination,
// sized for exactly the expected output and its terminator.
#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "minnow_renamed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static Arena format_arena, output_arena;
  FormatCase c;
  if (!decode(data, size, false, c)) return -1;
  const std::string expected = model::sprintf_bytes(c.pieces, c.arguments);

  const char *format = format_arena.place(c.format + '\0');
  char *dest = output_arena.place(std::string(expected.size() + 1, '#'));
  const int result = call_with_slots(
      [&](auto... a) { return minnow_sprintf(dest, format, a...); }, c.slots);

  if (result != static_cast<int>(expected.size()) || std::string(dest, expected.size()) != expected ||
      dest[expected.size()] != 0) {
    std::fprintf(stderr, "sprintf differs from the model: result %d, expected %zu\n", result,
                 expected.size());
    std::abort();
  }
  return 0;
}
