/* SPDX-License-Identifier: MIT */
/*
 * minnow.h: the whole public interface of minnow, a small C runtime for
 * static x86-64 Linux programs that use no platform C library.
 *
 * This header declares everything minnow has. The standard headers beside it
 * declare minnow's part of each, and nothing more:
 *   string.h     strings and memory            stdio.h   console, sprintf
 *   strings.h    strcasecmp, bzero, ffs        ctype.h   isalpha, toupper, ...
 *   stdlib.h     heap, exit, EXIT_*            unistd.h  read, write, close,
 *   fcntl.h      open, O_*                               lseek, getpid,
 *   errno.h      E* (Linux's numbers)                    STD*_FILENO, SEEK_*
 *   sys/types.h  ssize_t, off_t, pid_t       time.h    clocks, sleeping, dates,
 *   sys/time.h   gettimeofday                          time zones, strftime
 *   sys/stat.h   stat, fstat, lstat, fstatat,  dirent.h  opendir, readdir,
 *                S_IS*, S_I*, mkdir, chmod,                closedir, DIR
 *                umask
 *   sys/mman.h   mmap, munmap, mprotect, madvise, mremap, PROT_*, MAP_*
 *   sys/wait.h   wait, waitpid, W*
 *   sys/uio.h    readv, writev             sys/ioctl.h ioctl, TIOC*, FIO*
 *   sys/utsname.h  uname                   sys/resource.h  struct rusage
 *   sys/socket.h sockets, send, recv, msghdr   poll.h    poll, POLL*
 *   netinet/in.h sockaddr_in(6), htons, ...    sys/un.h  sockaddr_un
 *   arpa/inet.h  inet_pton, inet_ntop, ...     netinet/tcp.h  TCP_NODELAY
 *   malloc.h     memalign, malloc_usable_size (the real allocator)
 *   signal.h     sigaction, signal, raise, kill, masks and sets, psignal
 * unistd.h also has fork, exec*, dup*, pipe*, access, getcwd, the *at
 * calls, pause, alarm, ...; fcntl.h also fcntl and openat; stdio.h also
 * renameat; string.h also strsignal.
 * The comment in each of them says where minnow differs from ISO C and POSIX.
 *
 * Every routine has its ISO C / POSIX name, parameter list and result type
 * (open alone always takes its mode), so code written for the usual C
 * library builds against minnow with few changes. Usable from C and C++.
 *
 * Library-wide rules (of the exact core, MINNOW_CORE; standard mode, below,
 * the default face, lifts them):
 *   - The core sets no errno. System calls hand back the kernel's raw
 *     answer: a negative result from -4095 to -1 is a negated error number
 *     (-ENOENT missing file, -EBADF bad descriptor, -EFAULT bad address,
 *     -EINVAL invalid argument, ...). errno belongs to the standard layer
 *     (errno.h), whose functions set it as glibc's do.
 *   - No buffering. Console output reaches the kernel before the call returns.
 *   - Pointer arguments are not checked unless a comment says otherwise;
 *     a null or dangling pointer is the caller's fault.
 *   - Not thread-safe and not reentrant: the allocator keeps two plain
 *     globals and holds no lock. minnow assumes a single-threaded process.
 *   - Bytes are unsigned 8-bit values; there is no locale and no multibyte
 *     handling (UTF-8 passes through byte by byte).
 *
 * Programs on minnow are static and start in minnow's start-up code, which
 * calls int main(int argc, char **argv, char **envp) (fewer parameters work
 * too) after the program's constructors; when main returns, the atexit
 * handlers and the destructors of C++ globals run, last registered first,
 * then .fini_array, and the process ends with exit(main's result).
 *
 * Standard mode, the default face (every file of the program compiled
 * without MINNOW_CORE; MINNOW_STANDARD is its older name) sees ISO C and POSIX where the rules
 * above and the core's headers say otherwise: complete printf and sprintf,
 * a buffered stdout shared by every function that writes to it, -1 and
 * errno from the core's system calls, strchr finding the terminator, the
 * real allocator, and an exit that runs the handlers and writes out every
 * stream. Each header's comment says what the face changes there. Files of
 * both faces refuse to link together (bits/minnow.h).
 */
#ifndef MINNOW_H
#define MINNOW_H
#pragma GCC system_header

#include "bits/minnow.h"

#include <sys/types.h>
#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <arpa/inet.h>
#include <poll.h>

#endif /* MINNOW_H */
