// SPDX-License-Identifier: MIT
// sscanf against glibc's on formats and inputs built from the fuzz input:
// the bytes pick up to four directives (conversions with random flags,
// widths and lengths, ordinary text, white space) and an input made of the
// pieces of numbers and words, or taken raw from the fuzz input. The result
// and every byte of six pre-filled destinations must be glibc's, and so
// must the count of a %n after the format. Format and input end right
// before unmapped pages.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "guard.h"
#include "scan_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static GuardedArea formats(1 << 12), inputs(1 << 12);
  auto next = [&]() -> uint8_t {
    if (size == 0) return 0;
    size--;
    return *data++;
  };
  scan_cases::Maker<decltype(next)> make{next};
  const std::string format = make.format();
  std::string input;
  if (next() % 4 == 0) {  // raw bytes up to a terminator, 40 at most
    for (uint8_t c; input.size() < 40 && (c = next()) != 0;) input += static_cast<char>(c);
  } else {
    input = make.input();
  }
  const std::string d = scan_cases::guarded_difference(formats, inputs, format, input);
  if (!d.empty()) {
    std::fprintf(stderr, "sscanf differs from glibc on %s\n", d.c_str());
    std::abort();
  }
  return 0;
}
