/* SPDX-License-Identifier: MIT */
/*
 * bits/stdlib_standard.h: the rest of stdlib.h, declared by stdlib.h: integer
 * arithmetic, pseudo-random numbers, sorting and searching, the
 * environment, exit handlers, temporary files, path resolution and
 * system(). Members of libminnow.a outside minnow.o, linked only into
 * programs that call them.
 *
 * rand, srand and random, srandom, initstate, setstate share one generator
 * and give glibc's sequences for the same seed: the additive feedback
 * generator of 31 words (state of 128 bytes) unless initstate chose another
 * size (8, 32, 64, 128 or 256 bytes, as glibc has them). Unseeded, it
 * behaves as after srand(1); srand(0) is srand(1). rand_r is glibc's own
 * generator on a single unsigned int, with glibc's results.
 *
 * qsort is a stable merge sort, O(n log n) in the worst case. It takes a
 * buffer of the array's size: on the stack for small arrays, else one heap
 * block that is kept and reused by later calls (the exact core's heap never
 * frees, so a block per call would use memory up), grown as arrays grow.
 * When the heap refuses, qsort sorts in place, still stably, in
 * O(n log^2 n).
 *
 * The environment: the start-up code records envp in environ when the
 * program uses it. setenv and putenv keep the program's strings (putenv's
 * own string, setenv's copy) in a table of their own, taken from the heap at
 * the first change; unsetenv removes every entry of the name. setenv's
 * copies are never freed, in either face: a value getenv returned may still
 * be in use (glibc keeps them too). In secure mode (a set-user-ID or
 * set-group-ID program: docs/startup.md) the start-up code drops from it the
 * variables glibc drops, GLIBC_TUNABLES whole (glibc 2.36 keeps the
 * tunables it deems safe in it; 2.39 and later drop it too), and
 * secure_getenv (with _GNU_SOURCE) finds nothing; elsewhere it is getenv.
 *
 * atexit: handlers run when main returns, last registered first, together
 * with the destructors of C++ static objects (in one list, as glibc keeps
 * them), then .fini_array. In standard mode, the default face, exit runs
 * them too, as returning from main does (stdlib.h). In the exact core exit()
 * is the bare system call and runs none of them, and nothing else either;
 * there returning from main is the way to run them. _Exit runs none of them
 * in either face.
 *
 * abort ends the process with SIGABRT and writes nothing, as glibc does.
 *
 * mkstemp and mkdtemp take their six letters from the kernel's random bytes
 * (getrandom); mkstemp64, with _LARGEFILE64_SOURCE or _GNU_SOURCE as in
 * glibc, is mkstemp. realpath resolves the path from the file system
 * itself, as glibc does: component by component with readlink (symbolic
 * links followed, 40 at most, then ELOOP), from getcwd for a relative path,
 * a file followed by a slash failing with ENOTDIR; it opens no descriptor
 * and needs no /proc. The result fits PATH_MAX; with a null resolved
 * argument it comes from malloc. A failure leaves resolved alone, but for
 * ENOENT and EACCES, where it holds the path up to the component that
 * failed, as glibc's.
 *
 * system runs "/bin/sh -c command" (vfork and execve) and waits for it,
 * ignoring SIGINT and SIGQUIT and blocking SIGCHLD meanwhile; it returns the
 * wait status (127 << 8 when the shell cannot be run). system(NULL) says 1
 * when /bin/sh is executable.
 */
#ifndef MINNOW_BITS_STDLIB_STANDARD_H
#define MINNOW_BITS_STDLIB_STANDARD_H
#pragma GCC system_header

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  int quot;
  int rem;
} div_t;
typedef struct {
  long quot;
  long rem;
} ldiv_t;
typedef struct {
  long long quot;
  long long rem;
} lldiv_t;

int abs(int value);
long labs(long value);
long long llabs(long long value);
div_t div(int numerator, int denominator);
ldiv_t ldiv(long numerator, long denominator);
lldiv_t lldiv(long long numerator, long long denominator);

int rand(void);
void srand(unsigned seed);
int rand_r(unsigned *seed);
long random(void);
void srandom(unsigned seed);
char *initstate(unsigned seed, char *state, size_t size);
char *setstate(char *state);

void qsort(void *base, size_t count, size_t size, int (*compare)(const void *, const void *));
void *bsearch(const void *key, const void *base, size_t count, size_t size,
              int (*compare)(const void *, const void *));

extern char **environ;
char *getenv(const char *name);
int setenv(const char *name, const char *value, int overwrite);
int unsetenv(const char *name);
int putenv(char *string);
#ifdef _GNU_SOURCE
char *secure_getenv(const char *name);
#endif

#ifdef __cplusplus
[[noreturn]] void _Exit(int status);
#else
_Noreturn void _Exit(int status);
#endif

/* atexit (on one list with the C++ runtime's __cxa_atexit) and abort. The
 * declarations of the renamed library for hosted tests
 * (MINNOW_C_DECLARATIONS) leave them out: a hosted test keeps the host's. */
#ifndef MINNOW_C_DECLARATIONS
int atexit(void (*function)(void));
#ifdef __cplusplus
[[noreturn]] void abort(void);
#else
_Noreturn void abort(void);
#endif
#endif

int mkstemp(char *template_name);
#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
int mkstemp64(char *template_name);
#endif
char *mkdtemp(char *template_name);
char *realpath(const char *__restrict path, char *__restrict resolved);
int system(const char *command);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_STDLIB_STANDARD_H */
