/* SPDX-License-Identifier: MIT */
/* bits/stream.h: the standard layer's streams, declared by stdio.h (which
 * says where they differ from ISO C). Members of libminnow.a beside
 * minnow.o. With _LARGEFILE64_SOURCE or _GNU_SOURCE, as in glibc, the
 * large-file names fopen64, freopen64, tmpfile64, fseeko64, ftello64,
 * fgetpos64 and fsetpos64: the same functions as their plain names, every
 * offset having 64 bits already. _FILE_OFFSET_BITS=64 changes nothing. */
#ifndef MINNOW_BITS_STREAM_H
#define MINNOW_BITS_STREAM_H
#pragma GCC system_header

#include <stddef.h>
#include <sys/types.h>
#include "file.h"
#include "format.h"

/* These are the values for setvbuf's mode argument: full, line and no buffering, numbered as in
   glibc. */
#define _IOFBF 0
#define _IOLBF 1
#define _IONBF 2

#ifdef __cplusplus
extern "C" {
#endif

extern FILE *stdin;
extern FILE *stdout;
extern FILE *stderr;
/* C requires these three names to be macros; each expands to itself, so #ifdef finds it while uses
   still reach the variable. */
#define stdin stdin
#define stdout stdout
#define stderr stderr

FILE *fopen(const char *path, const char *mode);
FILE *fdopen(int fd, const char *mode);
FILE *freopen(const char *path, const char *mode, FILE *stream);
FILE *tmpfile(void);
int fclose(FILE *stream);
int fileno(FILE *stream);
int fflush(FILE *stream);
int setvbuf(FILE *stream, char *buffer, int mode, size_t size);
void setbuf(FILE *stream, char *buffer);

size_t fread(void *dest, size_t size, size_t count, FILE *stream);
size_t fwrite(const void *src, size_t size, size_t count, FILE *stream);
int fgetc(FILE *stream);
int getc(FILE *stream);
int getchar(void);
int ungetc(int c, FILE *stream);
char *fgets(char *s, int size, FILE *stream);
ssize_t getline(char **line, size_t *capacity, FILE *stream);
ssize_t getdelim(char **line, size_t *capacity, int delim, FILE *stream);
int fputc(int c, FILE *stream);
int putc(int c, FILE *stream);
int fputs(const char *s, FILE *stream);
int fprintf(FILE *stream, const char *format, ...) __MINNOW_UNCHECKED_AS("__minnow_fprintf_any")
    __attribute__((__format__(__printf__, 2, 3)));
int vfprintf(FILE *stream, const char *format, __builtin_va_list args)
    __attribute__((__format__(__printf__, 2, 0)));
int vprintf(const char *format, __builtin_va_list args) __attribute__((__format__(__printf__, 1, 0)));

int feof(FILE *stream);
int ferror(FILE *stream);
void clearerr(FILE *stream);
int fseek(FILE *stream, long offset, int whence);
long ftell(FILE *stream);
int fseeko(FILE *stream, off_t offset, int whence);
off_t ftello(FILE *stream);
void rewind(FILE *stream);
int fgetpos(FILE *stream, fpos_t *position);
int fsetpos(FILE *stream, const fpos_t *position);

#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
FILE *fopen64(const char *path, const char *mode);
FILE *freopen64(const char *path, const char *mode, FILE *stream);
FILE *tmpfile64(void);
int fseeko64(FILE *stream, off64_t offset, int whence);
off64_t ftello64(FILE *stream);
int fgetpos64(FILE *stream, fpos64_t *position);
int fsetpos64(FILE *stream, const fpos64_t *position);
#endif

int remove(const char *path);
int rename(const char *from, const char *to);
int renameat(int fromfd, const char *from, int tofd, const char *to);
void perror(const char *s);

/* A call of fprintf whose format stdio.h has read and checked goes to
 * fprintf itself, any other to the entry point that links the positional
 * pass (bits/format.h). */
#if defined(__MINNOW_ROUTES_FORMATS) && defined(__clang__)
int fprintf(FILE *stream, const char *format, ...)
    __attribute__((__overloadable__, __format__(__printf__, 2, 3), __MINNOW_IF_CHECKED(format)))
    __asm__("fprintf");
#elif defined(__MINNOW_ROUTES_FORMATS) && defined(__GNUC__) && defined(__OPTIMIZE__)
int __minnow_fprintf_call(FILE *stream, const char *format, ...) __asm__("fprintf");
int __minnow_fprintf_any_call(FILE *stream, const char *format, ...) __asm__("__minnow_fprintf_any");
extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int fprintf(
    FILE *stream, const char *format, ...) {
  int __minnow_checked = __minnow_checked_format(format);
  if (__builtin_constant_p(__minnow_checked) && __minnow_checked)
    return __minnow_fprintf_call(stream, format, __builtin_va_arg_pack());
  return __minnow_fprintf_any_call(stream, format, __builtin_va_arg_pack());
}
#endif

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_STREAM_H */
