// SPDX-License-Identifier: MIT
// minnow's small C++ runtime: what compiled C++ code calls beyond the C
// library. It lives in libminnow.a beside minnow.o (never inside it), so a C
// program never pulls it in and minnow.o keeps exactly its exports.
//
//  - operator new and delete on malloc and free, in every form the language
//    has: plain, array, nothrow (with the object std::nothrow), sized, and
//    the std::align_val_t forms, which honour any alignment by taking a
//    larger block and keeping the block's start just below the aligned
//    address. new of zero bytes gives distinct pointers like any other
//    size. A refused allocation prints a message on standard error and ends
//    the process with status 1, since there are no exceptions to throw (the
//    nothrow forms return NULL instead).
//  - the std::__throw_* functions that the C++ library's header-only code
//    calls where it would throw (exceptions are off): each prints what
//    failed on standard error and ends the process with SIGABRT, as an
//    uncaught exception would. (__cxa_atexit, __dso_handle and
//    __cxa_thread_atexit live with atexit in src/stdlib/atexit.cpp, on one
//    list; abort in src/stdlib/abort.cpp.)
//  - memchr, which the C++ library's std::string and std::string_view call
//    for find; minnow.o has no memchr. It is weak, so a memchr of the C
//    library's own takes its place (the standard layer's, in a program
//    that links it).
//  - __cxa_pure_virtual and __cxa_deleted_virtual: a call of a pure virtual
//    or deleted virtual function prints a message and ends the process with
//    status 1.

// The C declaration of memchr, which this file defines (C++ code sees a
// const and a non-const overload).
#define MINNOW_C_DECLARATIONS
#include "minnow.h"

#include "../internal/process.h"
#include "../internal/allocate.h"
#include "../internal/decimal.h"

namespace std {
enum class align_val_t : size_t {};
struct nothrow_t {
  explicit nothrow_t() = default;
};
extern const nothrow_t nothrow;
const nothrow_t nothrow{};
}  // namespace std

namespace {

constexpr int failure_status = 1;

void print_error(const char *text) { write(STDERR_FILENO, text, strlen(text)); }

[[noreturn]] void fail(const char *message) {
  print_error(message);
  exit(failure_status);
}

using minnow::raise_abort;

[[noreturn]] void fail_with_abort(const char *what, const char *detail) {
  print_error("minnow: ");
  print_error(what);
  if (detail != nullptr) {
    print_error(": ");
    print_error(detail);
  }
  print_error("\n");
  raise_abort();
}

// Allocation.

void *allocate_or_fail(size_t size) {
  void *block = minnow::allocate(size == 0 ? 1 : size);
  if (block == nullptr) fail("minnow: operator new: out of memory\n");
  return block;
}

// An aligned block: the start of the block malloc gave is kept in the word
// just below the address returned, for delete.
void *allocate_aligned(size_t size, std::align_val_t align) noexcept {
  const size_t alignment = static_cast<size_t>(align);
  const size_t extra = alignment + sizeof(void *);
  if (alignment == 0 || size > static_cast<size_t>(-1) - extra) return nullptr;
  void *block = minnow::allocate(size + extra);
  if (block == nullptr) return nullptr;
  const size_t start = reinterpret_cast<size_t>(block) + sizeof(void *);
  void **aligned = reinterpret_cast<void **>((start + alignment - 1) & ~(alignment - 1));
  aligned[-1] = block;
  return aligned;
}

void *allocate_aligned_or_fail(size_t size, std::align_val_t align) {
  void *block = allocate_aligned(size, align);
  if (block == nullptr) fail("minnow: operator new: out of memory\n");
  return block;
}

void free_aligned(void *block) noexcept {
  if (block != nullptr) minnow::release(static_cast<void **>(block)[-1]);
}


}  // namespace

void *operator new(size_t size) { return allocate_or_fail(size); }
void *operator new[](size_t size) { return allocate_or_fail(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return minnow::allocate(size == 0 ? 1 : size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return minnow::allocate(size == 0 ? 1 : size); }
void *operator new(size_t size, std::align_val_t align) { return allocate_aligned_or_fail(size, align); }
void *operator new[](size_t size, std::align_val_t align) { return allocate_aligned_or_fail(size, align); }
void *operator new(size_t size, std::align_val_t align, const std::nothrow_t &) noexcept {
  return allocate_aligned(size, align);
}
void *operator new[](size_t size, std::align_val_t align, const std::nothrow_t &) noexcept {
  return allocate_aligned(size, align);
}

void operator delete(void *block) noexcept { minnow::release(block); }
void operator delete[](void *block) noexcept { minnow::release(block); }
void operator delete(void *block, size_t) noexcept { minnow::release(block); }
void operator delete[](void *block, size_t) noexcept { minnow::release(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { minnow::release(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { minnow::release(block); }
void operator delete(void *block, std::align_val_t) noexcept { free_aligned(block); }
void operator delete[](void *block, std::align_val_t) noexcept { free_aligned(block); }
void operator delete(void *block, size_t, std::align_val_t) noexcept { free_aligned(block); }
void operator delete[](void *block, size_t, std::align_val_t) noexcept { free_aligned(block); }
void operator delete(void *block, std::align_val_t, const std::nothrow_t &) noexcept { free_aligned(block); }
void operator delete[](void *block, std::align_val_t, const std::nothrow_t &) noexcept { free_aligned(block); }

extern "C" {

void __cxa_pure_virtual(void) { fail("minnow: pure virtual function called\n"); }
void __cxa_deleted_virtual(void) { fail("minnow: deleted virtual function called\n"); }

// One byte at a time, in order, never past n, like every minnow routine.
[[gnu::weak]] void *memchr(const void *block, int c, size_t n) {
  const unsigned char *p = static_cast<const unsigned char *>(block);
  for (; n > 0; n--, p++) {
    if (*p == static_cast<unsigned char>(c)) return const_cast<unsigned char *>(p);
  }
  return nullptr;
}

// The size computation of a new[] expression overflowed.
[[noreturn]] void __cxa_throw_bad_array_new_length(void) {
  fail_with_abort("std::bad_array_new_length", "array size too large");
}

}  // extern "C"

// What the C++ library's inline code calls where it would throw. Each names
// the exception and its message.
namespace std {

[[noreturn]] void __throw_bad_exception() { fail_with_abort("std::bad_exception", nullptr); }
[[noreturn]] void __throw_bad_alloc() { fail_with_abort("std::bad_alloc", nullptr); }
[[noreturn]] void __throw_bad_array_new_length() { fail_with_abort("std::bad_array_new_length", nullptr); }
[[noreturn]] void __throw_bad_cast() { fail_with_abort("std::bad_cast", nullptr); }
[[noreturn]] void __throw_bad_typeid() { fail_with_abort("std::bad_typeid", nullptr); }
[[noreturn]] void __throw_bad_function_call() { fail_with_abort("std::bad_function_call", nullptr); }
[[noreturn]] void __throw_logic_error(const char *what) { fail_with_abort("std::logic_error", what); }
[[noreturn]] void __throw_domain_error(const char *what) { fail_with_abort("std::domain_error", what); }
[[noreturn]] void __throw_invalid_argument(const char *what) { fail_with_abort("std::invalid_argument", what); }
[[noreturn]] void __throw_length_error(const char *what) { fail_with_abort("std::length_error", what); }
[[noreturn]] void __throw_out_of_range(const char *what) { fail_with_abort("std::out_of_range", what); }
[[noreturn]] void __throw_runtime_error(const char *what) { fail_with_abort("std::runtime_error", what); }
[[noreturn]] void __throw_range_error(const char *what) { fail_with_abort("std::range_error", what); }
[[noreturn]] void __throw_overflow_error(const char *what) { fail_with_abort("std::overflow_error", what); }
[[noreturn]] void __throw_underflow_error(const char *what) { fail_with_abort("std::underflow_error", what); }
[[noreturn]] void __throw_ios_failure(const char *what) { fail_with_abort("std::ios_base::failure", what); }
[[noreturn]] void __throw_ios_failure(const char *what, int) { fail_with_abort("std::ios_base::failure", what); }
[[noreturn]] void __throw_system_error(int) { fail_with_abort("std::system_error", nullptr); }
[[noreturn]] void __throw_future_error(int) { fail_with_abort("std::future_error", nullptr); }

// The format has the C library's directives; the C++ library uses %s, %zu
// and %%. Those, and %d, %u, %lu, %ld and %zd, are formatted; any other
// directive is copied as it stands. The message is cut at 511 bytes.
[[noreturn]] void __throw_out_of_range_fmt(const char *format, ...) {
  char text[512];
  size_t length = 0;
  auto put = [&](char c) {
    if (length < sizeof text - 1) text[length++] = c;
  };
  __builtin_va_list arguments;
  __builtin_va_start(arguments, format);
  for (const char *p = format; *p != 0; p++) {
    if (*p != '%') {
      put(*p);
      continue;
    }
    const char *directive = p;
    bool is_long = false;
    if (p[1] == 'z' || p[1] == 'l') {
      is_long = true;
      p++;
    }
    const char conversion = p[1];
    if (conversion == 's' && !is_long) {
      const char *s = __builtin_va_arg(arguments, const char *);
      for (s = s != nullptr ? s : "(null)"; *s != 0; s++) put(*s);
    } else if (conversion == '%' && !is_long) {
      put('%');
    } else if (conversion == 'u' || conversion == 'd' || conversion == 'i') {
      unsigned long magnitude;
      if (conversion == 'u') {
        magnitude = is_long ? __builtin_va_arg(arguments, unsigned long) : __builtin_va_arg(arguments, unsigned);
      } else {
        const long value = is_long ? __builtin_va_arg(arguments, long) : __builtin_va_arg(arguments, int);
        if (value < 0) put('-');
        magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
      }
      char digits[20];
      size_t count = minnow::reversed_decimal(magnitude, digits);
      while (count > 0) put(digits[--count]);
    } else {
      for (p = directive; p <= directive + (is_long ? 1 : 0); p++) put(*p);
      p--;
      continue;
    }
    p++;
  }
  __builtin_va_end(arguments);
  text[length] = 0;
  fail_with_abort("std::out_of_range", text);
}

}  // namespace std
