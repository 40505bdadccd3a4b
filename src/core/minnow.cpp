// SPDX-License-Identifier: MIT
// minnow: a freestanding subset of the C library for static x86-64 Linux
// programs. One object, no dependencies: every service is a direct system
// call, every routine a plain byte loop. See include/minnow.h for the contract.
//
// Rules this file keeps: general-purpose registers only, no routine calls
// another exported routine (printf and sprintf call the local itoa), and the
// internal helpers below are always inlined so each routine stands alone.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

// The C declarations of strchr and strstr, which this file defines.
#define MINNOW_C_DECLARATIONS
#include "minnow.h"

#define MINNOW_INLINE [[gnu::always_inline]] inline

// The hot byte loops are unrolled eight times in speed builds: every access is
// still one byte, in order, and each byte is checked before the next is read.
#ifdef __OPTIMIZE_SIZE__
#define MINNOW_UNROLL
#else
#define MINNOW_UNROLL _Pragma("GCC unroll 8")
#endif

namespace {

// ---- Kernel door -----------------------------------------------------------
// The x86-64 Linux convention: number in rax, arguments in rdi, rsi, rdx, the
// answer in rax. The syscall instruction overwrites rcx and r11, and the kernel
// reads and writes memory through the pointers it is given, hence "memory".

namespace nr {
constexpr long read = 0;
constexpr long write = 1;
constexpr long open = 2;
constexpr long close = 3;
constexpr long lseek = 8;
constexpr long brk = 12;
constexpr long getpid = 39;
constexpr long exit = 60;  // ends this thread only; never exit_group (231)
}  // namespace nr

constexpr int stdout_fd = 1;

static_assert(sizeof(long) == 8 && sizeof(void *) == 8 && sizeof(size_t) == 8,
              "minnow passes every argument as one 64-bit word");

MINNOW_INLINE long syscall1(long n, long a) {
  long ret;
  asm volatile("syscall" : "=a"(ret) : "a"(n), "D"(a) : "rcx", "r11", "memory");
  return ret;
}

MINNOW_INLINE long syscall3(long n, long a, long b, long c) {
  long ret;
  asm volatile("syscall"
               : "=a"(ret)
               : "a"(n), "D"(a), "S"(b), "d"(c)
               : "rcx", "r11", "memory");
  return ret;
}

// syscall3 for a call repeated in a loop with the same first and third
// arguments. The kernel preserves rdi and rdx, so declaring them as in-out
// operands lets the caller's loop variables stay in those registers instead
// of being reloaded for every call.
MINNOW_INLINE long syscall3_repeated(long n, long &a, long b, long &c) {
  long ret;
  asm volatile("syscall"
               : "=a"(ret), "+D"(a), "+d"(c)
               : "a"(n), "S"(b)
               : "rcx", "r11", "memory");
  return ret;
}

MINNOW_INLINE long word(const void *p) { return reinterpret_cast<long>(p); }

using uchar = unsigned char;

}  // namespace

extern "C" {

// One system call each; int parameters are sign-extended by the conversion to
// long, everything else is passed through unchanged.

ssize_t read(int fd, void *buf, size_t count) {
  return syscall3(nr::read, fd, word(buf), static_cast<long>(count));
}

ssize_t write(int fd, const void *buf, size_t count) {
  return syscall3(nr::write, fd, word(buf), static_cast<long>(count));
}

int open(const char *path, int flags, unsigned long mode) {
  return static_cast<int>(syscall3(nr::open, word(path), flags, static_cast<long>(mode)));
}

int close(int fd) { return static_cast<int>(syscall1(nr::close, fd)); }

off_t lseek(int fd, off_t offset, int whence) {
  return syscall3(nr::lseek, fd, offset, whence);
}

[[noreturn]] void exit(int status) {
  syscall1(nr::exit, status);
  __builtin_unreachable();
}

pid_t getpid(void) { return static_cast<pid_t>(syscall1(nr::getpid, 0)); }

}  // extern "C"

// ---- Strings ---------------------------------------------------------------
// Forward byte loops that read nothing past a terminator (or position n).
// Comparisons return the exact difference of unsigned bytes.

namespace {

// The copy shared by strcpy and strcat: every byte of src up to and including
// its terminator, forward, one at a time.
MINNOW_INLINE void copy_through_terminator(char *dest, const char *src) {
  size_t i = 0;
  char c;
  do {
    c = src[i];
    dest[i] = c;
    i++;
  } while (c != 0);
}

}  // namespace

extern "C" {

size_t strlen(const char *s) {
  size_t n = 0;
  MINNOW_UNROLL
  while (s[n] != 0) n++;
  return n;
}

char *strcpy(char *dest, const char *src) {
  copy_through_terminator(dest, src);
  return dest;
}

char *strncpy(char *dest, const char *src, size_t n) {
  size_t i = 0;
  for (; i < n; i++) {
    char c = src[i];
    dest[i] = c;
    if (c == 0) break;
  }
  // A terminator copied at i < n: pad the rest of the n bytes with zeros.
  for (i++; i < n; i++) dest[i] = 0;
  return dest;
}

char *strcat(char *dest, const char *src) {
  char *end = dest;
  while (*end != 0) end++;
  copy_through_terminator(end, src);
  return dest;
}

int strcmp(const char *a, const char *b) {
  const uchar *p = reinterpret_cast<const uchar *>(a);
  const uchar *q = reinterpret_cast<const uchar *>(b);
#ifndef __OPTIMIZE_SIZE__
  // Four positions per trip (the compiler will not unroll a loop with two
  // exits); each position is tested before the next one is read.
  for (;; p += 4, q += 4) {
    if (p[0] == 0 || p[0] != q[0]) return p[0] - q[0];
    if (p[1] == 0 || p[1] != q[1]) return p[1] - q[1];
    if (p[2] == 0 || p[2] != q[2]) return p[2] - q[2];
    if (p[3] == 0 || p[3] != q[3]) return p[3] - q[3];
  }
#else
  while (*p != 0 && *p == *q) {
    p++;
    q++;
  }
  return *p - *q;
#endif
}

int strncmp(const char *a, const char *b, size_t n) {
  const uchar *p = reinterpret_cast<const uchar *>(a);
  const uchar *q = reinterpret_cast<const uchar *>(b);
  for (size_t k = 0; k < n; k++) {
    if (p[k] == 0 || p[k] != q[k]) return p[k] - q[k];
  }
  return 0;
}

char *strchr(const char *s, int c) {
  const uchar want = static_cast<uchar>(c);
  for (; *s != 0; s++) {
    if (static_cast<uchar>(*s) == want) return const_cast<char *>(s);
  }
  return nullptr;
}

char *strstr(const char *haystack, const char *needle) {
  if (needle[0] == 0) return const_cast<char *>(haystack);
  size_t len = 0;
  while (needle[len] != 0) len++;
  for (const char *h = haystack; *h != 0; h++) {
    // Needle bytes before len are non-zero, so a haystack terminator is
    // always an unequal pair and ends the comparison.
    size_t j = 0;
    while (j < len && h[j] == needle[j]) j++;
    if (j == len) return const_cast<char *>(h);
  }
  return nullptr;
}

// ---- Memory ----------------------------------------------------------------
// Byte loops over exactly n positions; zero bytes are ordinary bytes.

void *memset(void *dest, int c, size_t n) {
  uchar *d = static_cast<uchar *>(dest);
  const uchar byte = static_cast<uchar>(c);
  MINNOW_UNROLL
  for (size_t i = 0; i < n; i++) d[i] = byte;
  return dest;
}

void *memcpy(void *dest, const void *src, size_t n) {
  uchar *d = static_cast<uchar *>(dest);
  const uchar *s = static_cast<const uchar *>(src);
  MINNOW_UNROLL
  for (size_t i = 0; i < n; i++) d[i] = s[i];
  return dest;
}

void *memmove(void *dest, const void *src, size_t n) {
  uchar *d = static_cast<uchar *>(dest);
  const uchar *s = static_cast<const uchar *>(src);
  // Copy away from the overlap: forward when the destination is lower,
  // backward otherwise, so every source byte is read before it is overwritten.
  if (reinterpret_cast<uintptr_t>(d) < reinterpret_cast<uintptr_t>(s)) {
    for (size_t i = 0; i < n; i++) d[i] = s[i];
  } else {
    for (size_t i = n; i > 0; i--) d[i - 1] = s[i - 1];
  }
  return dest;
}

int memcmp(const void *a, const void *b, size_t n) {
  const uchar *p = static_cast<const uchar *>(a);
  const uchar *q = static_cast<const uchar *>(b);
  MINNOW_UNROLL
  for (size_t k = 0; k < n; k++) {
    if (p[k] != q[k]) return p[k] - q[k];
  }
  return 0;
}

}  // extern "C"

// ---- Number text -----------------------------------------------------------
// itoa writes a value in base 10 (with '-' when negative) or base 16
// (lowercase, never signed) followed by a terminator; at most 21 bytes.

namespace {

constexpr size_t conversion_buffer_size = 32;
static_assert(conversion_buffer_size >= 21, "room for '-', 19 digits and the terminator");

// Digits least significant first. Called with a constant base, the loop is
// compiled with the division turned into a multiplication; builds optimised
// for size share one loop that divides by the base at run time.
MINNOW_INLINE size_t reversed_digits(unsigned long magnitude, char *dest, unsigned long base) {
  size_t n = 0;
  do {
    const unsigned long digit = magnitude % base;
    magnitude /= base;
    dest[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
  } while (magnitude != 0);
  return n;
}

// Any base other than 16 is treated as 10; only printf and sprintf call this,
// always with 10 or 16.
[[gnu::noinline]] void itoa(long value, char *dest, int base) {
  const bool negative = value < 0 && base != 16;
  unsigned long magnitude = static_cast<unsigned long>(value);
  if (negative) magnitude = 0 - magnitude;  // exact for LONG_MIN too

#ifdef __OPTIMIZE_SIZE__
  size_t n = reversed_digits(magnitude, dest, base == 16 ? 16 : 10);
#else
  size_t n = base == 16 ? reversed_digits(magnitude, dest, 16)
                        : reversed_digits(magnitude, dest, 10);
#endif
  if (negative) dest[n++] = '-';
  dest[n] = 0;
  for (size_t i = 0, j = n - 1; i < j; i++, j--) {
    const char t = dest[i];
    dest[i] = dest[j];
    dest[j] = t;
  }
}

constexpr char null_text[] = "(null)";

}  // namespace

// ---- Console ---------------------------------------------------------------
// Unbuffered output on descriptor 1 through in-line write calls. Results say
// what was meant to be written; a failed write is never retried.

namespace {

// A write of one byte on descriptor 1, whose answer is deliberately ignored:
// the kernel takes the byte whole or not at all.
MINNOW_INLINE void emit_byte(const char *byte) {
  syscall3(nr::write, stdout_fd, word(byte), 1);
}

// The console's output primitive for texts: one write on descriptor 1 (even
// of nothing), then, while the kernel takes only part of the text (a pipe
// past its one-write limit, a signal arriving mid-way), further writes of the
// rest. An error or a write of nothing ends it: nothing is retried.
MINNOW_INLINE void emit(const char *bytes, size_t n) {
  long left = static_cast<long>(n);  // a text is never longer than memory
  for (;;) {
    const long written = syscall3(nr::write, stdout_fd, word(bytes), left);
    if (written <= 0) return;
    bytes += written;
    left -= written;
    if (left <= 0) return;
  }
}

// Writes the ordinary bytes from p up to the next '%' or terminator, each in
// its own write of length 1, and returns where it stopped: printf's hot path.
MINNOW_INLINE const char *emit_ordinary_bytes(const char *p) {
  long fd = stdout_fd, length = 1;
  for (;; p++) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // Only the terminator and '%' end a run. Both sort at or below '%', so
    // most bytes (letters, digits, UTF-8) need a single comparison.
    if (c <= '%' && (c == '%' || c == 0)) return p;
    syscall3_repeated(nr::write, fd, word(p), length);
  }
}

// The length of a string, for the console and formatting code, which must not
// call the exported strlen.
MINNOW_INLINE size_t text_length(const char *s) {
  size_t n = 0;
  while (s[n] != 0) n++;
  return n;
}

}  // namespace

extern "C" {

int putchar(int c) {
  const char byte = static_cast<char>(c);
  emit_byte(&byte);
  return c;
}

int puts(const char *s) {
  if (s == nullptr) s = null_text;
  const size_t n = text_length(s);
  emit(s, n);
  emit_byte("\n");
  return static_cast<int>(n + 1);
}

int printf(const char *format, ...) {
  if (format == nullptr) return 0;
  va_list args;
  va_start(args, format);
  char buffer[conversion_buffer_size];
  unsigned count = 0;  // wraps modulo 2^32 instead of overflowing
  const char *p = format;
  for (;;) {
    // Ordinary text, counted once the run ends.
    const char *run = p;
    p = emit_ordinary_bytes(p);
    count += static_cast<unsigned>(p - run);
    if (*p == 0) break;
    const char directive = p[1];
    if (directive == 0) break;  // a lone '%' ends the format
    p += 2;
    const char *text = buffer;
    switch (directive) {
      case '%':
        text = "%";
        break;
      case 'c':
      case 'd':
      case 'i':
      case 'x': {
        const int value = va_arg(args, int);
        if (directive == 'c') {
          buffer[0] = static_cast<char>(value);
          emit_byte(buffer);  // a zero byte goes out like any other
          count++;
          continue;
        }
        if (directive == 'x')
          itoa(static_cast<unsigned>(value), buffer, 16);
        else
          itoa(value, buffer, 10);
        break;
      }
      case 's':
        text = va_arg(args, const char *);
        if (text == nullptr) text = null_text;
        break;
      case 'l': {
        const char next = *p;
        if (next == 0) goto done;  // "%l" at the end ends the format
        p++;
        if (next != 'd') continue;  // %lx, %lu, %li, %ll...: silent
        itoa(va_arg(args, long), buffer, 10);
        break;
      }
      default:
        continue;  // silent: writes nothing, takes no argument
    }
    const size_t n = text_length(text);
    emit(text, n);
    count += static_cast<unsigned>(n);
  }
done:
  va_end(args);
  return static_cast<int>(count);
}

// ---- Formatting into memory ------------------------------------------------
// sprintf stores into an unbounded caller buffer: %d %i %c %s %% only, every
// directive two bytes wide, output always terminated.

int sprintf(char *dest, const char *format, ...) {
  va_list args;
  va_start(args, format);
  char buffer[conversion_buffer_size];
  char *out = dest;
  const char *p = format == nullptr ? "" : format;
  while (*p != 0) {
    if (*p != '%') {
      *out++ = *p++;
      continue;
    }
    const char directive = p[1];
    if (directive == 0) break;  // a lone '%' ends the format
    p += 2;
    const char *text;
    switch (directive) {
      case '%':
        *out++ = '%';
        continue;
      case 'c':
      case 'd':
      case 'i': {
        const int value = va_arg(args, int);
        if (directive == 'c') {
          *out++ = static_cast<char>(value);  // a zero byte is stored and counted
          continue;
        }
        itoa(value, buffer, 10);
        text = buffer;
        break;
      }
      case 's':
        text = va_arg(args, const char *);
        if (text == nullptr) text = null_text;
        break;
      default:
        continue;  // silent: stores nothing, takes no argument
    }
    while (*text != 0) *out++ = *text++;
  }
  *out = 0;
  va_end(args);
  return static_cast<int>(out - dest);
}

}  // extern "C"

// ---- Heap ------------------------------------------------------------------
// A bump allocator on the program break: blocks of n rounded up to 16 bytes,
// end to end, never given back. The break always equals heap_end.

namespace {

uintptr_t heap_start;  // the initial break once initialised; 0 before
uintptr_t heap_end;    // just past the last block handed out

constexpr uintptr_t block_align = 16;

MINNOW_INLINE uintptr_t brk(uintptr_t address) {
  return static_cast<uintptr_t>(syscall1(nr::brk, static_cast<long>(address)));
}

// The allocation step shared by malloc, calloc and realloc. The first call
// asks the kernel for the break (brk(0) moves nothing). A size whose rounding
// or end address does not fit 64 bits is refused without a brk request.
MINNOW_INLINE void *allocate(size_t n) {
  if (heap_start == 0) heap_start = heap_end = brk(0);
  if (n > SIZE_MAX - (block_align - 1)) return nullptr;
  const uintptr_t rounded = (n + block_align - 1) & ~(block_align - 1);
  const uintptr_t target = heap_end + rounded;
  if (target < heap_end) return nullptr;
  if (brk(target) != target) return nullptr;
  void *block = reinterpret_cast<void *>(heap_end);
  heap_end = target;
  return block;
}

}  // namespace

extern "C" {

void *malloc(size_t size) { return allocate(size); }

void free(void *) {}

void *realloc(void *ptr, size_t size) {
  if (ptr != nullptr && size == 0) return nullptr;  // nothing to do, no system call
  uchar *block = static_cast<uchar *>(allocate(size));
  if (block == nullptr || ptr == nullptr) return block;  // realloc(NULL, n) is malloc(n)
  // Forward, byte by byte: the new block lies above ptr, so when growing the
  // last block the copy re-reads bytes it has just stored.
  const uchar *from = static_cast<const uchar *>(ptr);
  for (size_t i = 0; i < size; i++) block[i] = from[i];
  return block;
}

void *calloc(size_t count, size_t size) {
  size_t total;
  // An overflowing product becomes SIZE_MAX, which allocate refuses.
  if (__builtin_mul_overflow(count, size, &total)) total = SIZE_MAX;
  uchar *block = static_cast<uchar *>(allocate(total));
  if (block == nullptr) return nullptr;
  for (size_t i = 0; i < total; i++) block[i] = 0;
  return block;
}

}  // extern "C"
