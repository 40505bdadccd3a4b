// SPDX-License-Identifier: MIT
// arpa/inet.h against glibc on any input: the input's text (up to its first
// zero byte) read by inet_aton, inet_addr and inet_pton of each family, and
// its first 16 bytes written as an address by inet_ntop at every buffer size
// and by inet_ntoa; results, bytes and errno must match glibc's. The text
// ends right before an unmapped page, so a reader going past the
// terminator crashes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "guard.h"
#include "inet_compare.h"

namespace {

void require(const std::string &difference) {
  if (difference.empty()) return;
  std::fprintf(stderr, "%s\n", difference.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static GuardedArea area(1 << 16);
  if (size > 30000) return -1;
  if (size >= 16) {
    unsigned char address[16];
    std::memcpy(address, data, sizeof address);
    require(inet_compare::writing(address));
  }
  std::string text(reinterpret_cast<const char *>(data), size);
  text = text.substr(0, text.find('\0'));
  require(inet_compare::reading(area.place(text + '\0')));
  return 0;
}
