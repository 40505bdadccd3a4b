/* SPDX-License-Identifier: MIT */
/* The POSIX system interface through the real kernel: for each family, a
 * table with one line per call giving the call, its POSIX result, the errno
 * it leaves (0 where it must leave errno alone), and the one system call
 * minnow makes for it: the number and the four argument registers rdi, rsi,
 * rdx, r10 (ANY where a register is not pinned down, as for addresses).
 *
 * posix_calls.c runs a family's calls in order in one process, on minnow and
 * on glibc; posix_calls_test.cpp checks the results and errno of both
 * against the table, and minnow's system calls against it through the
 * register tracer. The numbers and constants of the last columns are only
 * read by the test, against the host's headers. */
#pragma once

#include "posix/files_cases.h"
#include "posix/files_meta_cases.h"
#include "posix/signals_cases.h"
#include "posix/sockets_cases.h"
#include "posix/unistd_cases.h"

/* The families, each with its own table NAME_CASES. */
#define POSIX_FAMILIES(X) X(files) X(files_meta) X(unistd) X(sockets) X(signals)
