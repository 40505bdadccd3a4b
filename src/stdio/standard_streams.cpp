// SPDX-License-Identifier: MIT
// Standard mode's console (stdio.h in the default face): stdout
// buffered as glibc buffers it, line by line on a terminal and fully
// otherwise, and puts and putchar writing through that buffer, as printf and
// every stream function do. stdio.h names __minnow_standard_streams in such
// a program, which links this object; its constructor sets stdout up before
// main. stderr stays unbuffered and stdin reads in blocks.
//
// stdout goes on the chain of streams flushed when main returns and by exit
// (stream_exit.cpp), so that nothing it holds is lost on a normal way out;
// _exit, _Exit and a signal that ends the process lose what it holds, as on
// glibc.

#include <stdio.h>
#include <string.h>

#include "../internal/stream.h"

namespace {

// Before every constructor of the program's (priorities up to 100 are the
// C library's, and none of the library's writes to stdout), so that the
// choice is made at the first write the program makes.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wprio-ctor-dtor"  // this is the C library
#endif
[[gnu::constructor(100)]] void buffer_stdout() {
  stdout->flags |= minnow::stream_flag::undecided;
  minnow::stream_chain(stdout);
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace

// What stdio.h's standard mode refers to, so that the linker takes this
// object (and its constructor) even into a program that calls only printf.
// extern: a const object of namespace scope would otherwise have internal
// linkage, and the symbol would never reach the archive's index.
extern "C" const char __minnow_standard_streams = 1;

extern "C" {

// A program waiting for input shows what it wrote to a line-buffered stdout
// first (a prompt without its newline), as glibc does. stdin is a weak
// reference: a program that never names it cannot be reading it, and links
// no stdin for this test.
#pragma weak stdin
void __minnow_before_stdin_reads(FILE *f) {
  if (&stdin != nullptr && f == stdin && stdout->mode == _IOLBF) minnow::stream_flush(stdout);
}

// C's puts and putchar, on stdout's buffer: puts gives strlen(s) + 1 (at
// most INT_MAX, as glibc), putchar the byte written; both EOF when a write
// fails, and then none of the call's output is written or pending. The line
// and its newline are one call's output.
int __minnow_puts(const char *s) {
  const size_t n = strlen(s);
  if (minnow::stream_put(stdout, s, n, 0, true) != n + 1) return EOF;
  return n < 0x7fffffff ? static_cast<int>(n + 1) : 0x7fffffff;
}

int __minnow_putchar(int c) { return minnow::put_char(c, stdout); }

}  // extern "C"
