/*
 * minnow.h: the whole public interface of minnow, a small C runtime for
 * static x86-64 Linux programs that use no platform C library.
 *
 * Every routine below has its ISO C / POSIX name, parameter list and result
 * type (open alone always takes its mode), so code written for the usual C
 * library builds against minnow with few changes. Where minnow's behaviour is
 * narrower or different, the comment beside the routine says so. Usable from
 * C and C++ alike.
 *
 * Library-wide rules:
 *   - No errno. System calls hand back the kernel's raw answer: a negative
 *     result from -4095 to -1 is a negated error number (-2 missing file,
 *     -9 bad descriptor, -14 bad address, -22 invalid argument, ...).
 *   - No buffering. Console output reaches the kernel before the call returns.
 *   - Pointer arguments are not checked unless a comment says otherwise;
 *     a null or dangling pointer is the caller's fault.
 *   - Not thread-safe and not reentrant: the allocator keeps two plain
 *     globals and holds no lock. minnow assumes a single-threaded process.
 *   - Bytes are unsigned 8-bit values; there is no locale and no multibyte
 *     handling (UTF-8 passes through byte by byte).
 *
 * Programs on minnow are static and start in minnow_start.o, which calls
 * int main(int argc, char **argv, char **envp) (fewer parameters work too)
 * after the program's constructors, and ends the process with exit(main's
 * result). There are no destructors, atexit handlers, stdio streams,
 * operator new or floating-point formatting.
 */
#ifndef MINNOW_H
#define MINNOW_H

#include <stddef.h>

/* The POSIX result types, with the widths the x86-64 Linux ABI gives them. */
typedef long ssize_t;
typedef long off_t;
typedef int pid_t;

#ifdef __cplusplus
extern "C" {
#endif

/* ---- System calls ------------------------------------------------------
 * Each wrapper issues exactly one system call and returns the kernel's answer
 * unchanged (see the errno note above). Signed int parameters reach the
 * kernel sign-extended to 64 bits; nothing is retried, checked or buffered.
 */
ssize_t read(int fd, void *buf, size_t count);
ssize_t write(int fd, const void *buf, size_t count);
/* Unlike POSIX, open always takes its third argument (no variable argument
 * list); the mode word goes to the kernel unchanged and only matters when the
 * flags create a file. */
int open(const char *path, int flags, unsigned long mode);
int close(int fd);
off_t lseek(int fd, off_t offset, int whence);
/* Ends the process through the plain exit system call (60) with the low
 * 8 bits of status as its exit code. No atexit handlers, nothing flushed. */
#ifdef __cplusplus
[[noreturn]] void exit(int status);
#else
_Noreturn void exit(int status);
#endif
pid_t getpid(void);

/* ---- Strings -----------------------------------------------------------
 * Byte loops that never read past a terminator (or past n).
 * strcmp and strncmp return the exact difference of the first unequal pair
 * of unsigned bytes (first minus second, -255..255), not just its sign.
 * strchr never matches the terminator: a search for 0 (or any c whose low
 * 8 bits are 0, such as 256) returns NULL; only the low 8 bits of c count.
 */
size_t strlen(const char *s);
char *strcpy(char *dest, const char *src);
char *strncpy(char *dest, const char *src, size_t n);
char *strcat(char *dest, const char *src);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
char *strchr(const char *s, int c);
char *strstr(const char *haystack, const char *needle);

/* ---- Memory ------------------------------------------------------------
 * Byte loops over exactly n bytes. memcmp returns the exact difference of
 * the first unequal pair of unsigned bytes, like strcmp. memcpy copies
 * forward without looking at overlap; memmove is exact for any overlap.
 */
void *memset(void *dest, int c, size_t n);
void *memcpy(void *dest, const void *src, size_t n);
void *memmove(void *dest, const void *src, size_t n);
int memcmp(const void *a, const void *b, size_t n);

/* ---- Console output (always descriptor 1, unbuffered) ------------------
 * Results are what the call meant to write; what the kernel answered is
 * never looked at, so output to a closed or full descriptor is lost
 * silently and the results are unchanged.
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
 */
int putchar(int c);
int puts(const char *s);
int printf(const char *format, ...);

/* ---- Formatting into memory --------------------------------------------
 * sprintf accepts only %d, %i, %c, %s ("(null)" for NULL) and %%. Every
 * directive spans exactly two bytes: any other byte after '%' (x and l
 * included) is silent, takes no argument, and the bytes after it are
 * ordinary text, so "%ld" stores "d" and "%x" stores nothing. A format
 * ending in a lone '%' ends there. The output is always terminated and the
 * result is the number of bytes stored before the terminator (a %c of 0
 * counts). The destination is unbounded and unchecked; a NULL format stores
 * just the terminator and returns 0.
 */
int sprintf(char *dest, const char *format, ...);

/* ---- Heap: a bump allocator on the program break -----------------------
 * Each allocating call makes one brk request (the first call two: a query
 * and the request). Blocks are rounded up to 16 bytes, carry no header and
 * lie end to end; alignment follows the kernel's initial break. NULL is the
 * only failure result; a failed request changes nothing.
 *
 * free does nothing: memory is never given back or reused.
 * realloc(NULL, n) is malloc(n). realloc(p, 0) returns NULL and changes
 * nothing (p stays valid). Otherwise realloc always takes a new block and
 * copies n bytes, the NEW size, from p, because block sizes are not
 * recorded: when growing, the bytes copied past the old block's end are
 * whatever follows it in the heap. The old block stays valid.
 * calloc zeroes exactly count * size bytes.
 *
 * Requests whose size arithmetic does not fit 64 bits (n + 15, the new
 * break address, or count * size overflowing) return NULL without any brk
 * request beyond the first call's query, so they can never be granted a
 * block smaller than asked for.
 */
void *malloc(size_t size);
void free(void *ptr);
void *realloc(void *ptr, size_t size);
void *calloc(size_t count, size_t size);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_H */
