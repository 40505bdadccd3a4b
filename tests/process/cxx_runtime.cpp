// SPDX-License-Identifier: MIT
// The C++ runtime's promises, one scenario per run (argv[1]):
//   aligned_new   every std::align_val_t form of new honours the alignment,
//                 new of zero bytes gives distinct pointers, std::nothrow
//   vector_at ... what the C++ library's code does where it would throw, and
//                 abort: a message on standard error, then death by SIGABRT
//   abort_handled a SIGABRT handler that returns does not save the process
//   atexit_without_memory
//                 run with a small data limit: a destructor registration that
//                 finds no memory ends the process loudly
// Built on minnow and on glibc from this one source.
#include <array>
#include <functional>
#include <new>
#include <optional>
#include <variant>
#include <vector>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

extern "C" int __cxa_atexit(void (*)(void *), void *, void *);

namespace {

template <typename T>
int aligned(const T *p, unsigned long alignment) {
  return reinterpret_cast<unsigned long>(p) % alignment == 0;
}

struct alignas(64) Line {
  char bytes[64];
};

struct alignas(4096) Page {
  char bytes[100];
};

void aligned_new() {
  for (int round = 0; round < 3; round++) {
    Line *line = new Line;
    Page *page = new Page;
    Line *lines = new Line[3];
    Page *maybe = new (std::nothrow) Page;
    void *raw = operator new(24, std::align_val_t(256));
    memset(page->bytes, 1, sizeof page->bytes);
    printf("round %d: 64 %d, 4096 %d, new[] %d, nothrow %d, 256 %d\n", round, aligned(line, 64), aligned(page, 4096),
           aligned(lines, 64), maybe != nullptr && aligned(maybe, 4096), aligned(raw, 256));
    operator delete(raw, std::align_val_t(256));
    delete maybe;
    delete[] lines;
    delete page;
    delete line;
  }
  char *a = new char[0];
  char *b = new char[0];
  int *c = static_cast<int *>(operator new(0));
  int *d = static_cast<int *>(operator new(0));
  printf("new of zero bytes: distinct %d %d\n", a != b, c != d);
  int *e = new (std::nothrow) int(5);
  printf("nothrow int: %d\n", e != nullptr ? *e : -1);
  delete e;
  operator delete(d);
  operator delete(c);
  delete[] b;
  delete[] a;
}

volatile int index_out_of_range = 5;

void vector_at() {
  std::vector<int> v(3);
  printf("%d\n", v.at(static_cast<size_t>(index_out_of_range)));
}

void array_at() {
  std::array<int, 3> a{};
  printf("%d\n", a.at(static_cast<size_t>(index_out_of_range) + 2));
}

void vector_reserve() {
  std::vector<int> v;
  v.reserve(v.max_size() + static_cast<size_t>(index_out_of_range));
}

void empty_function() {
  std::function<void()> nothing;
  nothing();
}

void empty_optional() {
  std::optional<int> nothing;
  printf("%d\n", nothing.value());
}

void wrong_variant() {
  std::variant<int, const char *> number = 4;
  printf("%s\n", std::get<const char *>(number));
}

void call_abort() { __builtin_abort(); }

long system_call(long number, long a, long b, long c, long d) {
  long result;
  register long r10 asm("r10") = d;
  asm volatile("syscall" : "=a"(result) : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10) : "rcx", "r11", "memory");
  return result;
}

extern "C" void say_handled(int) { write(1, "handler ran\n", 12); }
extern "C" void return_from_handler();
asm(".text\nreturn_from_handler:\n movl $15, %eax\n syscall\n");

void abort_handled() {
  // struct kernel_sigaction { handler, flags, restorer, mask }, SA_RESTORER
  const unsigned long action[4] = {reinterpret_cast<unsigned long>(say_handled), 0x04000000UL,
                                   reinterpret_cast<unsigned long>(return_from_handler), 0};
  system_call(13, 6, reinterpret_cast<long>(action), 0, 8);  // rt_sigaction(SIGABRT)
  __builtin_abort();
}

void ignore(void *) {}

void atexit_without_memory() {
  for (size_t size = 1UL << 30; size >= 16; size /= 2) {
    while (operator new(size, std::nothrow) != nullptr) {
    }
  }
  for (int i = 0; i < 1000; i++) __cxa_atexit(ignore, nullptr, nullptr);
  puts("every registration was stored");
}

struct Scenario {
  const char *name;
  void (*run)();
};

const Scenario scenarios[] = {
    {"aligned_new", aligned_new},       {"vector_at", vector_at},
    {"array_at", array_at},             {"vector_reserve", vector_reserve},
    {"empty_function", empty_function}, {"empty_optional", empty_optional},
    {"wrong_variant", wrong_variant},   {"abort", call_abort},
    {"abort_handled", abort_handled},   {"atexit_without_memory", atexit_without_memory},
};

}  // namespace

int main(int argc, char **argv) {
  for (const Scenario &s : scenarios) {
    if (argc > 1 && strcmp(s.name, argv[1]) == 0) {
      s.run();
      return 0;
    }
  }
  return 99;
}
