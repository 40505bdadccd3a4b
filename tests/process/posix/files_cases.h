/* SPDX-License-Identifier: MIT */
/* Files and folders: one line per call. Available to the calls:
 *   dir     the run's scratch folder (argv[2]), holding a file "f" of 6 bytes
 *           ("minnow") and nothing else
 *   at(n)   dir "/" n (two such paths are live at a time)
 *   fd      a read-write descriptor on "f", reported before the first case */
#pragma once

/* clang-format off */
#define files_CASES(CASE)                                                                         \
  /*   call                                    result  errno    system call  rdi  rsi  rdx  r10 */ \
  CASE(rename(at("missing"), at("other")),     -1,     ENOENT,  __NR_rename, ANY, ANY, ANY, ANY)   \
  CASE(rename(at("f"), at("g")),               0,      0,       __NR_rename, ANY, ANY, ANY, ANY)   \
  CASE(rename(at("g"), at("f")),               0,      0,       __NR_rename, ANY, ANY, ANY, ANY)
/* clang-format on */
