// SPDX-License-Identifier: MIT
// Directives minnow's printf and sprintf would misread, from C++ beside the
// C++ library's headers: the build must stop.
#include <cstdio>
#include <cstring>

int main() {
  char line[64];
  std::printf("%zu\n", std::strlen("cart"));
  std::sprintf(line, "%x", 255);
  return 0;
}
