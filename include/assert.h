/* SPDX-License-Identifier: MIT */
/*
 * assert.h: assert, and static_assert in C11.
 *
 * This header has no include guard for assert itself: each inclusion
 * defines assert afresh by whether NDEBUG is defined at that point, as C
 * requires. With NDEBUG, assert(e) is ((void)0) and e is not evaluated.
 * Without it, a false e writes on standard error the line glibc writes,
 *     prog: file:line: function: Assertion `e' failed.
 * where prog is the base name of argv[0] (recorded by the start-up code),
 * and ends the process with SIGABRT (as abort does, but without abort's own
 * message). __assert_fail has glibc's signature, so C++ compiled against
 * the host's assert.h links against it too.
 */
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<assert.h>)
#define MINNOW_ASSERT_H_FROM_HOST 1
#include_next <assert.h>
#endif
#endif
#endif

#ifndef MINNOW_ASSERT_H_FROM_HOST

#ifndef MINNOW_ASSERT_H_DECLARATIONS
#define MINNOW_ASSERT_H_DECLARATIONS

#ifdef __cplusplus
extern "C" {
[[noreturn]] void __assert_fail(const char *assertion, const char *file, unsigned int line,
                                const char *function) noexcept;
}
#else
_Noreturn void __assert_fail(const char *assertion, const char *file, unsigned int line,
                             const char *function);
#endif

#if !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L && \
    __STDC_VERSION__ < 202311L
#define static_assert _Static_assert
#endif

#endif /* MINNOW_ASSERT_H_DECLARATIONS */

#undef assert
#ifdef NDEBUG
#define assert(expression) ((void)0)
#else
/* The function's name as glibc gives it: C++'s full signature. */
#define assert(expression) \
  ((expression) ? (void)0 : __assert_fail(#expression, __FILE__, __LINE__, __PRETTY_FUNCTION__))
#endif

#endif /* MINNOW_ASSERT_H_FROM_HOST */
