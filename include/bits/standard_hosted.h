/* SPDX-License-Identifier: MIT */
/*
 * bits/standard_hosted.h: standard mode for C++ compiled as a hosted
 * program (MINNOW_HOSTED_CXX), where minnow's headers pass the host's
 * through. bits/minnow.h, which every header of minnow's includes first,
 * includes this, so that these functions' first declarations carry the
 * standard layer's names; the host's declarations that follow take those
 * names over, and every call reaches the standard function. Each
 * declaration has the host C library's own type and noexcept (where glibc
 * says __THROW); exit's noreturn comes with the host's declaration, since
 * C++'s [[noreturn]] must be on a function's first declaration and the host's
 * may come first. With _FILE_OFFSET_BITS=64, where glibc names open and
 * lseek open64 and lseek64, those two are left to the host's names, which
 * the standard layer defines too. (string.h gives strchr and strstr their
 * standard forms after the host's declarations: the host's C++ overloads of
 * the two carry their plain names.)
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
void exit(int status) noexcept __asm__("__minnow_exit");

long read(int fd, void *buf, __SIZE_TYPE__ count) __asm__("__minnow_posix_read");
long write(int fd, const void *buf, __SIZE_TYPE__ count) __asm__("__minnow_posix_write");
int close(int fd) __asm__("__minnow_posix_close");
int getpid(void) noexcept __asm__("__minnow_posix_getpid");
#if !defined(_FILE_OFFSET_BITS) || _FILE_OFFSET_BITS != 64
long lseek(int fd, long offset, int whence) noexcept __asm__("__minnow_posix_lseek");
int open(const char *path, int flags, ...) __asm__("__minnow_posix_open");
#endif
}

#endif /* MINNOW_BITS_STANDARD_HOSTED_H */
