// SPDX-License-Identifier: MIT
// C++ on minnow: globals with constructors and destructors, a virtual
// destructor through a base pointer, new[] and delete[], a function-local
// static, a lambda, and header-only parts of the C++ library.
#include <stdio.h>

#include <algorithm>
#include <array>

namespace {

struct Noisy {
  const char *name;
  explicit Noisy(const char *n) : name(n) { printf("construct %s\n", name); }
  ~Noisy() { printf("destroy %s\n", name); }
};

Noisy first("first");
Noisy second("second");

struct Shape {
  virtual ~Shape() { printf("~Shape\n"); }
  virtual int sides() const = 0;
};

struct Square : Shape {
  ~Square() override { printf("~Square\n"); }
  int sides() const override { return 4; }
};

int counter() {
  static Noisy local("local");
  static int calls = 0;
  return ++calls;
}

}  // namespace

int main(int argc, char **) {
  Shape *shape = new Square;
  printf("sides %d\n", shape->sides());
  delete shape;

  int *squares = new int[4];
  for (int i = 0; i < 4; i++) squares[i] = i * i;
  printf("squares %d %d\n", squares[2], squares[3]);
  delete[] squares;

  std::array<int, 5> values{5, 3, 9, 1, 7};
  std::sort(values.begin(), values.end(), [](int a, int b) { return a > b; });
  printf("sorted %d %d %d %d %d\n", values[0], values[1], values[2], values[3], values[4]);

  counter();
  printf("calls %d\n", counter());
  return 40 + argc;
}
