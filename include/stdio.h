/* SPDX-License-Identifier: MIT */
/*
 * stdio.h: minnow's console output (always descriptor 1, unbuffered) and
 * formatting into memory.
 *
 * Console results are what the call meant to write, whatever the kernel
 * answered: output to a closed or full descriptor is lost silently and the
 * results are unchanged (a write to a closed pipe raises SIGPIPE, which ends
 * the process unless the program ignores it). A failed write is never
 * retried (EAGAIN on a non-blocking descriptor is a failure too). When the
 * kernel takes only part of a text (a pipe past its one-write limit of
 * 2,147,479,552 bytes, a signal arriving mid-way), the rest goes out in
 * further writes until all of it is taken or a write fails.
 *
 * putchar writes the low 8 bits of c in one write and returns c unchanged.
 * puts writes the string in one write (even when empty), then "\n" in a
 * second, and returns strlen(s) + 1. A NULL s is written as "(null)".
 *
 * printf writes each byte of ordinary text in its own one-byte write and the
 * text of each directive in one write. Directives (no flags, widths or
 * precisions; '%' and one byte, except "%ld"):
 *   %d %i  int, decimal         %x   int as unsigned 32-bit, lowercase hex
 *   %ld    long, decimal        %c   int, low 8 bits as one byte (0 too)
 *   %s     string; NULL prints "(null)"             %%   a '%'
 * Every other byte after '%' is a silent directive: it writes nothing and
 * takes no argument (so "%u%d" with 7 prints 7). "%l" followed by anything
 * but 'd' is silent too and spans three bytes: "%lu" prints nothing and
 * "%lld" prints "d". A format ending in a lone '%' or in "%l" ends there:
 * the dangling bytes contribute nothing and nothing past the terminator is
 * read. A NULL format writes nothing and returns 0. The result counts what
 * was meant to be written, accumulated modulo 2^32 in an int.
 *
 * sprintf acts on %d, %i, %c, %s ("(null)" for NULL) and %% only. Every
 * directive spans exactly two bytes: any other byte after '%' (x and l
 * included) is silent, takes no argument, and the bytes after it are
 * ordinary text, so "%ld" stores "d" and "%x" stores nothing. A format
 * ending in a lone '%' ends there. The output is always terminated and the
 * result is the number of bytes stored before the terminator (a %c of 0
 * counts). The destination is unbounded and unchecked; a NULL format stores
 * just the terminator and returns 0.
 *
 * Both carry the compiler's printf format check, so an argument of the wrong
 * type warns under -Wall (-Wformat).
 *
 * snprintf, vsnprintf, vsprintf, dprintf, vdprintf, asprintf and vasprintf
 * belong to the standard layer: complete C formatting, glibc's output byte
 * for byte (bits/format.h says what they do and how an integer-only program
 * leaves the floating-point conversions out).
 *
 * Standard mode (the default face: every file compiled without MINNOW_CORE;
 * the console described above is the exact core's): printf,
 * sprintf, puts and putchar are C's. printf and sprintf format completely
 * (bits/format.h), and every function that writes to stdout shares its
 * buffer, as on glibc: stdout is line-buffered on a terminal and fully
 * buffered otherwise (told at its first write), stderr unbuffered. stdin's
 * reads first write out a line-buffered stdout's pending text. The pending
 * output goes out when main returns and on exit (stdlib.h); _exit, _Exit,
 * abort and a fatal signal lose it, as on glibc. putchar returns the byte
 * written (0 to 255), puts a count, EOF on failure. A program that formats
 * integers only links with -Wl,--wrap=__minnow_printf,--wrap=__minnow_sprintf
 * to leave the floating-point conversions out. Nothing below about the
 * console, stdout's buffering or exit applies to such a program.
 *
 * Streams (FILE, fopen, fprintf, fgets, scanf, ...) belong to the standard
 * layer too, and follow C and POSIX (failures set errno), except:
 *  - stdout and stderr start unbuffered, like the console functions above:
 *    each call's text goes out in one write (more only past BUFSIZ bytes of
 *    formatted text), in order with printf, puts, putchar and write, and
 *    nothing waits in a buffer. stdin reads in blocks of BUFSIZ bytes.
 *    setvbuf can buffer any stream; printf, puts and putchar always write at
 *    once, whatever stdout's mode.
 *  - Streams on files are fully buffered. Their output is written when the
 *    buffer fills, on fflush, fclose or a seek, before the stream reads, and
 *    when main returns. exit is the bare system call: it writes out nothing,
 *    so output still buffered in a file stream is lost (fflush(NULL) first).
 *  - vprintf formats completely (as fprintf(stdout, ...)); printf does not.
 *  - fputs returns 1 on success, as glibc's does.
 *  - A stream opened for update on a pipe or socket drops bytes it read
 *    ahead when it starts writing (C asks for a seek between the two).
 *  - fclose keeps the stream's object and buffer for the next stream
 *    opened, in either face (the exact core's heap never takes memory
 *    back).
 *  - A write that fails (EINTR, EAGAIN, ...) leaves exactly what the call
 *    reports unwritten: a failed call leaves none of its text behind, and
 *    a call whose text the kernel took in part succeeds with the rest
 *    pending (fwrite counts whole elements, keeping the rest of one the
 *    kernel cut), so that writing again what was reported unwritten
 *    repeats and loses nothing; only a text longer than the buffer, from a
 *    call that reports all or nothing, can be cut. What a stream holds
 *    stays pending after a failed flush, where glibc drops its buffer. The
 *    way out writes through EINTR and EAGAIN, waiting for room.
 *  - A FILE pointer that is no open stream (closed already, or no stream
 *    at all) handed to a stream function writes "minnow: NAME(): invalid
 *    FILE 0x..." to descriptor 2 and ends the program with SIGABRT; the
 *    functions that take no FILE (printf, puts, putchar, getchar, scanf)
 *    do not check stdin and stdout.
 */
#ifndef MINNOW_STDIO_H
#define MINNOW_STDIO_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<stdio.h>)
#define MINNOW_STDIO_H_FROM_HOST 1
#include_next <stdio.h>
#endif
#endif
#endif

#ifndef MINNOW_STDIO_H_FROM_HOST

#include <stddef.h>

#include "bits/seek.h"
#include "bits/format.h"
#include "bits/stream.h"
#include "bits/scan.h"

/* The standard's stdio constants, with glibc's values. */
#define EOF (-1)
#define BUFSIZ 8192
#define FILENAME_MAX 4096
#define FOPEN_MAX 16
#define TMP_MAX 238328

#ifdef __cplusplus
extern "C" {
#endif

#ifdef MINNOW_STANDARD
int putchar(int c) __asm__("__minnow_putchar");
int puts(const char *s) __asm__("__minnow_puts");
/* printf and sprintf: bits/format.h. */
#else
int putchar(int c);
int puts(const char *s);
int printf(const char *format, ...) __attribute__((__format__(__printf__, 1, 2)));
int sprintf(char *dest, const char *format, ...) __attribute__((__format__(__printf__, 2, 3)));
#endif

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_STDIO_H_FROM_HOST */

#if defined(MINNOW_STDIO_H_FROM_HOST) && !defined(__MINNOW_LIBRARY_BUILD)
/* A hosted C++ program calls the formatting functions by the host's
 * declarations, which read no format: it links the positional pass. */
__asm__(".globl __minnow_rare_directive");
#endif

#ifdef MINNOW_STANDARD
/* Links the standard streams' set-up (stdout buffered as above). */
__asm__(".globl __minnow_standard_streams");
#else
/* printf and sprintf refuse, at compile time, a literal format that minnow
 * would misread. */
#include "bits/directive_check.h"
#endif

#endif /* MINNOW_STDIO_H */
