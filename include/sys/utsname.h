/* SPDX-License-Identifier: MIT */
/*
 * sys/utsname.h: uname (the standard layer, one system call, -1 and errno on
 * failure) and struct utsname with glibc's layout: six fields of 65 bytes.
 * The last is domainname with _GNU_SOURCE and __domainname without, as in
 * glibc.
 */
#ifndef MINNOW_SYS_UTSNAME_H
#define MINNOW_SYS_UTSNAME_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/utsname.h>)
#define MINNOW_SYS_UTSNAME_H_FROM_HOST 1
#include_next <sys/utsname.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_UTSNAME_H_FROM_HOST

#define SYS_NMLN 65

struct utsname {
  char sysname[65];
  char nodename[65];
  char release[65];
  char version[65];
  char machine[65];
#ifdef _GNU_SOURCE
  char domainname[65];
#else
  char __domainname[65];
#endif
};

#ifdef __cplusplus
extern "C" {
#endif

int uname(struct utsname *name);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_SYS_UTSNAME_H_FROM_HOST */

#endif /* MINNOW_SYS_UTSNAME_H */
