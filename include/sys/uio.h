/* SPDX-License-Identifier: MIT */
/*
 * sys/uio.h: readv and writev (the standard layer), one system call each,
 * with POSIX's results (-1 and errno), and struct iovec.
 */
#ifndef MINNOW_SYS_UIO_H
#define MINNOW_SYS_UIO_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/uio.h>)
#define MINNOW_SYS_UIO_H_FROM_HOST 1
#include_next <sys/uio.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_UIO_H_FROM_HOST

#include <stddef.h>
#include <sys/types.h>

/* The most buffers one call takes (Linux's IOV_MAX). */
#define UIO_MAXIOV 1024

#include "bits/iovec.h"

#ifdef __cplusplus
extern "C" {
#endif

ssize_t readv(int fd, const struct iovec *iov, int count);
ssize_t writev(int fd, const struct iovec *iov, int count);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_SYS_UIO_H_FROM_HOST */

#endif /* MINNOW_SYS_UIO_H */
