/* sys/types.h: the POSIX types that minnow's routines use, with the widths
 * the x86-64 Linux ABI gives them. */
#ifndef MINNOW_SYS_TYPES_H
#define MINNOW_SYS_TYPES_H

#include <stddef.h>

/* In C++, the C++ library's headers stand on the host's C headers, which
 * expect the host's full sys/types.h under this name. */
#if defined(__cplusplus) && defined(__has_include_next)
#if __has_include_next(<sys/types.h>)
#include_next <sys/types.h>
#endif
#endif

typedef long ssize_t;
typedef long off_t;
typedef int pid_t;

#endif /* MINNOW_SYS_TYPES_H */
