// SPDX-License-Identifier: MIT
// 100 global objects with destructors, more than any fixed table the runtime
// might start with: every destructor runs, in reverse order of construction.
// The destructor of object 50 uses a function-local static for the first
// time: registered while the handlers run, it is destroyed next, before 49.
#include <stdio.h>

namespace {

int constructed;

struct Counted {
  int id;
  explicit Counted(int i) : id(i) {
    if (i == constructed) constructed++;  // counts only objects made in order
  }
  ~Counted();
};

Counted &late() {
  static Counted object(1000);
  return object;
}

Counted::~Counted() {
  printf("%d\n", id);
  if (id == 50) late();
}

#define ONE(n) Counted object_##n(n);
#define TEN(tens)                                                                                 \
  ONE(tens##0) ONE(tens##1) ONE(tens##2) ONE(tens##3) ONE(tens##4) ONE(tens##5) ONE(tens##6) \
  ONE(tens##7) ONE(tens##8) ONE(tens##9)
TEN() TEN(1) TEN(2) TEN(3) TEN(4) TEN(5) TEN(6) TEN(7) TEN(8) TEN(9)

}  // namespace

int main() {
  printf("constructed %d\n", constructed);
  return 0;
}
