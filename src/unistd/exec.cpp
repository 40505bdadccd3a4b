// SPDX-License-Identifier: MIT
// The exec family: execve is the system call; the others build its
// arguments. execv, execl use environ; execvp, execvpe, execlp search PATH.

#include <errno.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "../internal/syscall.h"

namespace {

const char shell[] = "/bin/sh";
const char default_path[] = "/bin:/usr/bin";  // glibc's confstr(_CS_PATH)
constexpr size_t path_max = 4096;  // PATH_MAX, the terminator included
constexpr size_t name_max = 255;   // NAME_MAX, without the terminator

// The argument vectors these build live on the stack, as glibc's do: a
// vector of count pointers fits wherever the kernel could take it (it
// counts the pointers against a quarter of the stack's limit), and an exec
// that fails leaves nothing behind, on the real allocator and on the
// core's heap, which never takes a block back. A count the kernel could
// never take is E2BIG before anything is reserved.
constexpr size_t vector_max = (size_t{1} << 31) / sizeof(char *);

// A file the kernel refused as no executable format runs as a script of
// /bin/sh: "/bin/sh path argv[1]...". Returns only when that fails, with
// the errno it left.
void run_as_script(const char *path, char *const argv[], char *const envp[]) {
  size_t count = 0;
  while (argv[count] != nullptr) count++;
  const size_t needed = (count > 1 ? count : 1) + 2;
  if (needed > vector_max) {
    errno = E2BIG;
    return;
  }
  char **args = static_cast<char **>(__builtin_alloca(needed * sizeof(char *)));
  args[0] = const_cast<char *>(shell);
  args[1] = const_cast<char *>(path);
  size_t n = 2;
  for (size_t i = 1; i < count; i++) args[n++] = argv[i];
  args[n] = nullptr;
  execve(shell, args, envp);
}

// execl's, execlp's and execle's list: arg, then the variadic pointers up
// to a null one, into a vector for run; ap is left after the null, where
// execle's environment follows.
template <typename Run>
int run_list(const char *arg, va_list &ap, Run run) {
  size_t count = 0;  // the arguments before the null
  if (arg != nullptr) {
    va_list counting;
    va_copy(counting, ap);
    for (count = 1; va_arg(counting, char *) != nullptr; count++) {
    }
    va_end(counting);
  }
  if (count + 1 > vector_max) {
    errno = E2BIG;
    return -1;
  }
  char **argv = static_cast<char **>(__builtin_alloca((count + 1) * sizeof(char *)));
  if (count > 0) {
    argv[0] = const_cast<char *>(arg);
    for (size_t i = 1; i <= count; i++) argv[i] = va_arg(ap, char *);  // the last is the null
  } else {
    argv[0] = nullptr;
  }
  return run(argv, ap);
}

// The end of the entry of PATH that starts at entry: the next colon or the
// terminator.
const char *entry_end(const char *entry) {
  while (*entry != 0 && *entry != ':') entry++;
  return entry;
}

}  // namespace

extern "C" int execve(const char *path, char *const argv[], char *const envp[]) {
  return static_cast<int>(minnow::posix_result(minnow::syscall3(
      minnow::nr::execve, minnow::word(path), minnow::word(argv), minnow::word(envp))));
}

extern "C" int execv(const char *path, char *const argv[]) { return execve(path, argv, environ); }

// glibc's search: an empty name is ENOENT; a name with a slash is run as it
// stands; otherwise each entry of PATH in turn (an empty entry is the
// working folder). Entries of PATH_MAX bytes or more are skipped; a name longer
// than NAME_MAX is ENAMETOOLONG.
extern "C" int execvpe(const char *file, char *const argv[], char *const envp[]) {
  if (file[0] == 0) {
    errno = ENOENT;
    return -1;
  }
  if (strchr(file, '/') != nullptr) {
    execve(file, argv, envp);
    if (errno == ENOEXEC) run_as_script(file, argv, envp);
    return -1;
  }
  const size_t file_length = strnlen(file, name_max + 1);
  if (file_length > name_max) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const char *path = getenv("PATH");
  if (path == nullptr) path = default_path;

  char candidate[path_max + 1 + name_max + 1];
  bool denied = false;
  for (const char *entry = path;;) {
    const char *end = entry_end(entry);
    const size_t length = static_cast<size_t>(end - entry);
    if (length < path_max) {
      memcpy(candidate, entry, length);
      size_t at = length;
      if (length > 0) candidate[at++] = '/';
      memcpy(candidate + at, file, file_length + 1);
      execve(candidate, argv, envp);
      switch (errno) {
        case EACCES:
          denied = true;
          break;
        case ENOENT:
        case ENOTDIR:
        case ESTALE:
        case ENODEV:
        case ETIMEDOUT:
          break;
        case ENOEXEC:
          run_as_script(candidate, argv, envp);
          return -1;
        default:
          return -1;
      }
    }
    if (*end == 0) break;
    entry = end + 1;
  }
  if (denied) errno = EACCES;
  return -1;
}

extern "C" int execvp(const char *file, char *const argv[]) {
  return execvpe(file, argv, environ);
}

extern "C" int execl(const char *path, const char *arg, ...) {
  va_list ap;
  va_start(ap, arg);
  const int result =
      run_list(arg, ap, [path](char **argv, va_list &) { return execve(path, argv, environ); });
  va_end(ap);
  return result;
}

extern "C" int execlp(const char *file, const char *arg, ...) {
  va_list ap;
  va_start(ap, arg);
  const int result = run_list(arg, ap, [file](char **argv, va_list &) {
    return execvpe(file, argv, environ);
  });
  va_end(ap);
  return result;
}

extern "C" int execle(const char *path, const char *arg, ...) {
  va_list ap;
  va_start(ap, arg);
  const int result = run_list(arg, ap, [path](char **argv, va_list &rest) {
    char *const *envp = va_arg(rest, char *const *);
    return execve(path, argv, envp);
  });
  va_end(ap);
  return result;
}
