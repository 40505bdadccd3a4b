// SPDX-License-Identifier: MIT
// A C++ program on minnow: a local struct, a constructed global, the header,
// argc and argv.
#include <minnow.h>

namespace {

struct Line {
  int index;
  const char *text;

  void print() const {
    char buf[64];
    sprintf(buf, "argv[%d]=", index);
    printf("%s%s\n", buf, text);
  }
};

// A global with a constructor: the start-up code runs it before main.
struct Offset {
  int value = 0;
  Offset() { value = getpid() > 0 ? 40 : 0; }  // not foldable at build time
} offset;

}  // namespace

int main(int argc, char **argv) {
  for (int i = 0; i < argc; i++) Line{i, argv[i]}.print();
  return offset.value + 2 * argc;
}
