/* SPDX-License-Identifier: MIT */
// The stream object behind FILE, and the primitives every stream function
// is built on (streams.cpp: opening, closing, buffers; stream_io.cpp:
// moving bytes). A stream is in one of three states: idle (neither window
// open), reading (the read window holds bytes read ahead from the
// descriptor) or writing (the write window holds output not yet written).
// Switching state first settles the other window: pending output is
// written, bytes read ahead are given back to the descriptor with a seek.
#pragma once

#include <errno.h>
#include <stddef.h>
#include <stdio.h>

struct __minnow_file {
  unsigned char *rpos, *rend;  // reading: the unread bytes; both null otherwise
  unsigned char *wbase;        // writing: output waiting in [wbase, wpos) with
  unsigned char *wpos, *wend;  //   room up to wend; all null otherwise
  unsigned char *buf;          // the buffer, size bytes, with unget_room bytes of
  size_t size;                 //   room for pushed-back bytes before it
  int fd;
  unsigned flags;              // stream_flag's bits below, the check mark above
  int mode;                    // _IOFBF, _IOLBF or _IONBF
  __minnow_file *next;         // the chain of streams flushed at exit, or of
                               //   spare stream objects
};

namespace minnow {

constexpr size_t unget_room = 8;

namespace stream_flag {
constexpr unsigned read = 1;       // opened for reading
constexpr unsigned write = 2;      // opened for writing
constexpr unsigned eof = 4;        // the end-of-file indicator
constexpr unsigned error = 8;      // the error indicator
constexpr unsigned chained = 16;   // on the chain of streams flushed at exit
constexpr unsigned spare = 32;     // an object of the heap, reused after fclose
constexpr unsigned append = 64;    // every write goes to the end (O_APPEND)
constexpr unsigned undecided = 128;  // standard mode's stdout: line-buffered on a
                                     //   terminal, fully otherwise, told at its
                                     //   first write
// The high half of flags: the check mark, there from the moment a stream opens
// until it closes (fclose clears it with the other flags). It shares the
// word of the flags so that setting it up costs nothing: the standard
// streams' set-up stores the word whole, as stream_new does.
constexpr unsigned mark = 0xf11eu << 16;
}  // namespace stream_flag

// Ends the program loudly for a FILE pointer that is not an open stream
// (never opened, already closed, or no FILE at all): "minnow: NAME(): invalid
// FILE 0x...", then SIGABRT, as glibc and musl end a double fclose.
[[noreturn, gnu::cold]] void invalid_stream(const void *f, const char *name);

// The check every stream function makes of its FILE before touching it: a
// compare of the mark's half word with a constant. (The functions that take
// no FILE, printf, puts, putchar, getchar and scanf, do not check stdin and
// stdout: a closed one fails their calls with EBADF.)
inline void check_stream(const FILE *f, const char *name) {
  if ((f->flags & 0xffff0000u) != stream_flag::mark) invalid_stream(f, name);
}

// Copies n bytes forwards (to may lie below from in the same buffer).
inline void copy_bytes(unsigned char *to, const unsigned char *from, size_t n) {
  for (size_t i = 0; i < n; i++) to[i] = from[i];
}

// Sets the stream's error indicator and errno.
inline void stream_fail(FILE *f, int error) {
  f->flags |= stream_flag::error;
  errno = error;
}

// Writes out the pending output, [wbase, wpos), the last own bytes of which
// are the output of the call in progress (the rest is earlier calls'). When
// a write fails, the error indicator is set and what was not written of the
// earlier output stays pending; of the call's own, if the kernel took none,
// none stays and the result is false: the call failed and left nothing
// behind, so that the caller may write it again whole. If the kernel took
// part of it, the rest stays pending and the result is true: the call's
// output is all written or waiting, and none of it may be written again.
// own is 0 for a flush for no call (fflush, a seek, the way out), whose
// result is true only when everything was written, and begun when the
// call's output had begun to go out before (all of it stays). An
// unbuffered stream that keeps output goes on the chain of streams written
// out when main returns.
constexpr size_t begun = ~size_t{0};
bool stream_flush(FILE *f, size_t own = 0);

// Ends the reading or writing state, leaving the stream idle: pending
// output is written, bytes read ahead are given back with a seek. False on
// failure.
bool stream_settle(FILE *f);

}  // namespace minnow

// The second half of stream_settle, for a stream that has been reading
// (stream_read.cpp): a weak reference, as only the reading functions open a
// read window, and only programs that read link them.
extern "C" [[gnu::weak]] void __minnow_give_back_read_ahead(FILE *f);

namespace minnow {

// Opens the write window (settling a read first). False, with the error
// indicator set and errno EBADF, when the stream is not open for writing.
bool stream_start_writing(FILE *f);

// Appends n bytes (and a newline after them, with newline) to the stream
// under its buffering mode, as one call's output, taken in whole units of
// unit bytes (fwrite's elements; 0: the output is one unit). Returns how
// many bytes the stream took, written or pending; the others are neither,
// so that a caller that writes them again after a failure duplicates and
// loses nothing. When a write fails after the kernel took part of a unit,
// the rest of the unit is kept pending; only a unit the buffer cannot hold
// (a text longer than the buffer, written straight from the caller) may be
// left cut, and the count then says what the kernel took.
size_t stream_put(FILE *f, const void *bytes, size_t n, size_t unit = 0, bool newline = false);

// One byte out, as fputc, putc and putchar write it: straight into the
// buffer of a fully buffered stream with room.
inline int put_char(int c, FILE *f) {
  const unsigned char byte = static_cast<unsigned char>(c);
  if (f->wpos != f->wend && f->mode == _IOFBF) {  // the common case: no call
    *f->wpos++ = byte;
    return byte;
  }
  return stream_put(f, &byte, 1) == 1 ? byte : EOF;
}

// "prefix: message\n", or the message alone when prefix is null or empty,
// in one piece on stderr (one write while stderr is unbuffered): perror's
// and psignal's line.
void put_message_line(const char *prefix, const char *message);

// Finishes a call whose text went straight into the write window and ends
// at wpos (the formatter's): an unbuffered stream writes everything out, a
// line-buffered one everything through the last newline after first, where
// the text still in the window starts. own is the text's length in what is
// pending, or begun once part of it has gone out, as stream_flush takes it.
// False when a write failed and none of the text is left.
bool stream_end_text(FILE *f, const unsigned char *first, size_t own);

// Fills in a standard stream's object at start-up (MINNOW_STANDARD_STREAM).
inline void set_up_standard_stream(FILE *&name, __minnow_file &f, unsigned char *buffer, int fd,
                                   unsigned flags, int mode) {
  f.buf = buffer + unget_room;
  f.size = BUFSIZ;
  f.fd = fd;
  f.flags = flags | stream_flag::mark;
  f.mode = mode;
  name = &f;
}

// In standard mode (standard_streams.cpp): before stdin reads, stdout's
// pending output goes out when stdout is line-buffered, so that a prompt
// shows before the program waits. A weak reference: null in other programs.
extern "C" [[gnu::weak]] void __minnow_before_stdin_reads(FILE *f);

// Called when the read window is empty: reads the next block. True when the
// window now holds at least one byte; false at end of file (the end-of-file
// indicator set) or on a read error (the error indicator set).
bool stream_refill(FILE *f);

// One byte in, as fgetc, getc and getchar read it.
inline int get_char(FILE *f) {
  if (f->rpos == f->rend && !stream_refill(f)) return EOF;
  return *f->rpos++;
}

// Puts f on the chain of streams whose output is flushed when main returns
// (stream_exit.cpp), or takes it off.
void stream_chain(FILE *f);
void stream_unchain(FILE *f);

// Flushes every chained stream; false when any flush failed.
bool flush_all();

// The flags a mode string of fopen gives open(2), or -1 (errno EINVAL) for an
// invalid mode; *access receives the stream's read/write flags.
int open_flags(const char *mode, unsigned *access);

// Makes a stream on fd: a spare object reused, or a new one with its
// buffer. Null (errno ENOMEM) when the heap is exhausted.
FILE *stream_new(int fd, unsigned access);

}  // namespace minnow

// Defines the standard stream NAME on descriptor FD (stdin.cpp, stdout.cpp,
// stderr.cpp): its object and its buffer (unget_room + BUFSIZ bytes) are
// zero-initialised memory, which costs a program file nothing, filled in by
// a constructor of the C library's own priority, which runs before any of
// the program's (and before standard mode's choice of stdout's buffering,
// at 100). Each stream is an object of its own, so that a program links
// only the streams it names.
#if defined(__clang__)
#define MINNOW_STANDARD_STREAM_PRIORITY
#else
// gcc warns of the priority, which is reserved for the C library: this is it.
#define MINNOW_STANDARD_STREAM_PRIORITY _Pragma("GCC diagnostic ignored \"-Wprio-ctor-dtor\"")
#endif
#define MINNOW_STANDARD_STREAM(name, fd, flags, mode)                                    \
  namespace {                                                                            \
  unsigned char buffer[minnow::unget_room + BUFSIZ];                                     \
  __minnow_file file;                                                                    \
  MINNOW_STANDARD_STREAM_PRIORITY [[gnu::constructor(50)]] void set_up() {               \
    minnow::set_up_standard_stream(name, file, buffer, fd, minnow::stream_flag::flags, mode); \
  }                                                                                      \
  }                                                                                      \
  FILE *name
