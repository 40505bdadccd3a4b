/*
 * bits/standard_hosted.h: standard mode for C++ compiled as a hosted
 * program (MINNOW_HOSTED_CXX), where minnow's headers pass the host's
 * through. Each of stdio.h, stdlib.h, unistd.h and fcntl.h includes this
 * ahead of the host's header, so that these functions' first declarations
 * carry the standard layer's names; the host's declarations that follow
 * take those names over, and every call reaches the standard function.
 * Each declaration has the host C library's own type and exception
 * specification. (string.h gives strchr its standard form after the host's
 * declarations.)
 */
#ifndef MINNOW_BITS_STANDARD_HOSTED_H
#define MINNOW_BITS_STANDARD_HOSTED_H
#pragma GCC system_header

extern "C" {
int printf(const char *__restrict format, ...) __asm__("__minnow_printf");
int sprintf(char *__restrict dest, const char *__restrict format, ...) noexcept
    __asm__("__minnow_sprintf");
int puts(const char *s) __asm__("__minnow_puts");
int putchar(int c) __asm__("__minnow_putchar");

void *malloc(__SIZE_TYPE__ size) noexcept __asm__("__minnow_malloc");
void *calloc(__SIZE_TYPE__ count, __SIZE_TYPE__ size) noexcept __asm__("__minnow_calloc");
void *realloc(void *block, __SIZE_TYPE__ size) noexcept __asm__("__minnow_realloc");
void free(void *block) noexcept __asm__("__minnow_free");
[[noreturn]] void exit(int status) noexcept __asm__("__minnow_exit");

long read(int fd, void *buf, __SIZE_TYPE__ count) __asm__("__minnow_posix_read");
long write(int fd, const void *buf, __SIZE_TYPE__ count) __asm__("__minnow_posix_write");
int close(int fd) __asm__("__minnow_posix_close");
long lseek(int fd, long offset, int whence) noexcept __asm__("__minnow_posix_lseek");
int getpid(void) noexcept __asm__("__minnow_posix_getpid");
int open(const char *path, int flags, ...) __asm__("__minnow_posix_open");
}

#endif /* MINNOW_BITS_STANDARD_HOSTED_H */
