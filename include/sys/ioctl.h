/* SPDX-License-Identifier: MIT */
/*
 * sys/ioctl.h: ioctl (the standard layer) with the terminal and descriptor
 * requests programs use most, Linux x86-64's values, and struct winsize.
 *
 * ioctl passes its third argument to the kernel as one machine word, an int
 * or a pointer, as glibc does, and gives POSIX's result: -1 with errno on
 * failure.
 */
#ifndef MINNOW_SYS_IOCTL_H
#define MINNOW_SYS_IOCTL_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/ioctl.h>)
#define MINNOW_SYS_IOCTL_H_FROM_HOST 1
#include_next <sys/ioctl.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_IOCTL_H_FROM_HOST

/* Terminal settings, sizes, process groups and sessions. */
#define TCGETS 0x5401
#define TCSETS 0x5402
#define TCSETSW 0x5403
#define TCSETSF 0x5404
#define TIOCSCTTY 0x540E
#define TIOCGPGRP 0x540F
#define TIOCSPGRP 0x5410
#define TIOCOUTQ 0x5411
#define TIOCGWINSZ 0x5413
#define TIOCSWINSZ 0x5414
#define TIOCINQ 0x541B
#define TIOCNOTTY 0x5422
#define TIOCGSID 0x5429
/* Pseudo-terminals: the number of the one /dev/ptmx opened (its other end
 * is /dev/pts/N), and its lock, which must be cleared before that opens. */
#define TIOCGPTN 0x80045430
#define TIOCSPTLCK 0x40045431
/* Any descriptor: bytes ready to read, non-blocking and close-on-exec. */
#define FIONREAD 0x541B
#define FIONBIO 0x5421
#define FIONCLEX 0x5450
#define FIOCLEX 0x5451
#define FIOASYNC 0x5452

struct winsize {
  unsigned short ws_row;
  unsigned short ws_col;
  unsigned short ws_xpixel;
  unsigned short ws_ypixel;
};

#ifdef __cplusplus
extern "C" {
#endif

int ioctl(int fd, unsigned long request, ...);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_SYS_IOCTL_H_FROM_HOST */

#endif /* MINNOW_SYS_IOCTL_H */
