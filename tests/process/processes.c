/* SPDX-License-Identifier: MIT */
/* Processes and descriptors through the real kernel: fork, the exec family,
 * the wait calls and their status macros, pipes and dup2, as one C program
 * built on minnow and on glibc. It prints one line per finding ("name
 * value") on standard output; the two libraries must print the same lines.
 * argv[1] is an empty scratch folder. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

static const char *dir;

static void say(const char *name, long value) {
  char line[128];
  const int n = snprintf(line, sizeof line, "%s %ld\n", name, value);
  if (n <= 0 || write(1, line, (size_t)n) != n) _exit(98);
}

static void must(int ok, const char *what) {
  if (!ok) {
    say(what, -999);
    _exit(97);
  }
}

/* The status of a finished child, whose pid the wait must return. */
static int reap(pid_t child) {
  int status = -1;
  must(waitpid(child, &status, 0) == child, "waitpid");
  return status;
}

/* A child's exit code (or 1000 + the signal that ended it). */
static long outcome(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);
  return -1;
}

/* An exec that failed in the child: 127 for ENOENT, 126 for EACCES, else
 * 100 + errno. */
static _Noreturn void exec_failed(void) {
  _exit(errno == ENOENT ? 127 : errno == EACCES ? 126 : 100 + errno);
}

#define CHILD(name, body)                       \
  {                                             \
    const pid_t spawned = fork();               \
    must(spawned >= 0, "fork");                 \
    if (spawned == 0) {                         \
      body;                                     \
      exec_failed();                            \
    }                                           \
    say(name, outcome(reap(spawned)));          \
  }

/* The resident set, in KiB. */
static long resident_kb(void) {
  char text[64] = {0};
  const int fd = open("/proc/self/statm", O_RDONLY);
  must(fd >= 0 && read(fd, text, sizeof text - 1) > 0, "statm");
  close(fd);
  long pages = 0;
  must(sscanf(text, "%*d %ld", &pages) == 1, "statm fields");
  return pages * 4; /* x86-64 pages */
}

static char *const true_argv[] = {"true", NULL};

static void execs(void) {
  CHILD("execl /bin/true", execl("/bin/true", "true", (char *)NULL));
  CHILD("execv missing", execv("/nonexistent/minnow-program", true_argv));
  CHILD("execv folder", execv("/", true_argv));
  CHILD("execl sh exit 3", execl("/bin/sh", "sh", "-c", "exit 3", (char *)NULL));
  CHILD("execlp sh exit 2", execlp("sh", "sh", "-c", "exit 2", (char *)NULL));
  char *const envp[] = {"CODE=9", NULL};
  char *const sh_argv[] = {"sh", "-c", "exit $CODE", NULL};
  CHILD("execvpe env", execvpe("sh", sh_argv, envp));
  CHILD("execle env", execle("/bin/sh", "sh", "-c", "exit $CODE", (char *)NULL, envp));
  CHILD("execve env", execve("/bin/sh", sh_argv, envp));
  /* More arguments than the stack vector holds: $# counts those after $0. */
#define TEN "a", "a", "a", "a", "a", "a", "a", "a", "a", "a"
  CHILD("execl 100 arguments",
        execl("/bin/sh", "sh", "-c", "exit $#", "zero", TEN, TEN, TEN, TEN, TEN, TEN, TEN, TEN, TEN,
              TEN, (char *)NULL));

  /* An exec that fails gives the heap's vector back: 5,000 failures of
   * 101 pointers each would otherwise keep 4 MB. */
  {
    const long before = resident_kb();
    for (int i = 0; i < 5000; i++)
      execl("/nonexistent/minnow-program", "x", TEN, TEN, TEN, TEN, TEN, TEN, TEN, TEN, TEN, TEN,
            (char *)NULL);
    say("execl failing 5000 times keeps over 1 MB", resident_kb() - before > 1024);
  }

  /* The PATH search. */
  CHILD("execvp true", execvp("true", true_argv));
  CHILD("execvp missing", execvp("minnow-no-such-program", true_argv));
  CHILD("execvp empty name", execvp("", true_argv));
  CHILD("execvp default PATH", unsetenv("PATH"); execvp("true", true_argv));
  CHILD("execvp empty PATH entry", setenv("PATH", ":/nonexistent", 1); must(chdir("/bin") == 0, "chdir");
        execvp("true", true_argv));

  char path[600];
  /* A "true" nobody may run, earlier on PATH than a missing folder (EACCES
   * is remembered) and than /bin (the search goes on). */
  snprintf(path, sizeof path, "%s/true", dir);
  const int locked = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  must(locked >= 0 && write(locked, "exit 0\n", 7) == 7, "locked");
  close(locked);
  snprintf(path, sizeof path, "%s:/nonexistent", dir);
  CHILD("execvp denied then missing", setenv("PATH", path, 1); execvp("true", true_argv));
  snprintf(path, sizeof path, "%s:/bin", dir);
  CHILD("execvp denied then found", setenv("PATH", path, 1); execvp("true", true_argv));
  /* A file without a #! line runs as a script of /bin/sh. */
  snprintf(path, sizeof path, "%s/script", dir);
  const int script = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0755);
  must(script >= 0 && write(script, "exit $#\n", 8) == 8, "script");
  close(script);
  char *const script_argv[] = {"script", "one", "two", NULL};
  CHILD("execvp script", setenv("PATH", dir, 1); execvp("script", script_argv));
  CHILD("execvp script by path", execvp(path, script_argv));
  CHILD("execv script", execv(path, script_argv));
}

static void waits(void) {
  int status = 0;
  errno = 0;
  say("wait without children", wait(&status));
  say("errno", errno);

  /* Killed by a signal. */
  pid_t child = fork();
  must(child >= 0, "fork");
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", "kill -TERM $$; exit 1", (char *)NULL);
    exec_failed();
  }
  status = reap(child);
  say("killed WIFSIGNALED", WIFSIGNALED(status) != 0);
  say("killed WTERMSIG", WTERMSIG(status));
  say("killed WIFEXITED", WIFEXITED(status) != 0);
  say("killed WIFSTOPPED", WIFSTOPPED(status) != 0);
  say("killed WCOREDUMP", WCOREDUMP(status) != 0);

  /* Stopped, continued, then exiting once its input closes (so that the
   * continuing is seen before the exit). */
  int input[2];
  must(pipe2(input, O_CLOEXEC) == 0, "pipe2");
  child = fork();
  must(child >= 0, "fork");
  if (child == 0) {
    if (dup2(input[0], 0) != 0) _exit(3);
    execl("/bin/sh", "sh", "-c", "kill -STOP $$; read line; exit 5", (char *)NULL);
    exec_failed();
  }
  close(input[0]);
  must(waitpid(child, &status, WUNTRACED) == child, "waitpid WUNTRACED");
  say("stopped WIFSTOPPED", WIFSTOPPED(status) != 0);
  say("stopped WSTOPSIG", WSTOPSIG(status));
  say("stopped WIFEXITED", WIFEXITED(status) != 0);
  say("stopped WIFSIGNALED", WIFSIGNALED(status) != 0);
  char command[64];
  snprintf(command, sizeof command, "kill -CONT %d", (int)child);
  CHILD("kill -CONT", execl("/bin/sh", "sh", "-c", command, (char *)NULL));
  must(waitpid(child, &status, WCONTINUED) == child, "waitpid WCONTINUED");
  say("continued WIFCONTINUED", WIFCONTINUED(status) != 0);
  say("continued WIFSTOPPED", WIFSTOPPED(status) != 0);
  close(input[1]);
  struct rusage usage;
  memset(&usage, 0xff, sizeof usage);
  must(wait4(child, &status, 0, &usage) == child, "wait4");
  say("continued then exit", outcome(status));
  say("rusage times in range", usage.ru_utime.tv_usec >= 0 && usage.ru_utime.tv_usec < 1000000 &&
                                   usage.ru_stime.tv_usec >= 0 && usage.ru_stime.tv_usec < 1000000 &&
                                   usage.ru_maxrss > 0);

  /* WNOHANG on a child that waits for its pipe to close. */
  int p[2];
  must(pipe(p) == 0, "pipe");
  child = fork();
  must(child >= 0, "fork");
  if (child == 0) {
    close(p[1]);
    char c;
    _exit(read(p[0], &c, 1) == 0 ? 7 : 8);
  }
  close(p[0]);
  status = 12345;
  say("WNOHANG on a running child", waitpid(child, &status, WNOHANG));
  say("status untouched", status == 12345);
  close(p[1]);
  say("after the pipe closes", outcome(reap(child)));
  errno = 0;
  say("waitpid of a reaped child", waitpid(child, &status, WNOHANG));
  say("errno", errno);

  /* The child's parent is this process. */
  const pid_t parent = getpid();
  CHILD("getppid in the child", _exit(getppid() == parent ? 0 : 1));
}

static void pipes(void) {
  /* 100 KB through a pipe, more than its buffer holds, then end of file. */
  enum { total = 100 * 1024 };
  int p[2];
  must(pipe2(p, O_CLOEXEC) == 0, "pipe2");
  pid_t child = fork();
  must(child >= 0, "fork");
  if (child == 0) {
    close(p[0]);
    static unsigned char out[total];
    for (int i = 0; i < total; i++) out[i] = (unsigned char)(i * 7 % 251);
    for (long done = 0; done < total;) {
      const long n = write(p[1], out + done, (size_t)(total - done));
      if (n <= 0) _exit(2);
      done += n;
    }
    _exit(0);
  }
  close(p[1]);
  static unsigned char in[total + 16];
  long got = 0, reads = 0, n;
  while ((n = read(p[0], in + got, sizeof in - (size_t)got)) > 0) {
    got += n;
    reads++;
  }
  int same = 1;
  for (int i = 0; i < total && same; i++) same = in[i] == (unsigned char)(i * 7 % 251);
  say("pipe bytes", got);
  say("pipe bytes match", same);
  say("pipe took several reads", reads > 1);
  say("pipe end of file", n);
  say("pipe writer", outcome(reap(child)));
  say("read after end of file", read(p[0], in, 1));
  close(p[0]);

  /* A child's standard output into a pipe. */
  must(pipe(p) == 0, "pipe");
  child = fork();
  must(child >= 0, "fork");
  if (child == 0) {
    if (dup2(p[1], 1) != 1) _exit(3);
    close(p[0]);
    close(p[1]);
    execl("/bin/echo", "echo", "hello", "from", "echo", (char *)NULL);
    exec_failed();
  }
  close(p[1]);
  char text[64] = {0};
  got = 0;
  while ((n = read(p[0], text + got, sizeof text - 1 - (size_t)got)) > 0) got += n;
  close(p[0]);
  say("echo status", outcome(reap(child)));
  say("echo output matches", strcmp(text, "hello from echo\n") == 0);

  /* dup and fcntl's duplicates share the file's offset. */
  char file[600];
  snprintf(file, sizeof file, "%s/shared", dir);
  const int fd = open(file, O_RDWR | O_CREAT | O_TRUNC, 0600);
  must(fd >= 0, "open");
  const int copy = dup(fd);
  const int high = fcntl(fd, F_DUPFD_CLOEXEC, 50);
  say("F_DUPFD_CLOEXEC at least 50", high >= 50);
  say("F_GETFD of the copy", fcntl(high, F_GETFD));
  must(write(copy, "abc", 3) == 3, "write");
  say("offset shared", lseek(fd, 0, SEEK_CUR));
  say("offset shared by fcntl's copy", lseek(high, 0, SEEK_CUR));
  close(copy);
  close(high);
  close(fd);
}

int main(int argc, char **argv) {
  if (argc < 2) return 99;
  dir = argv[1];
  execs();
  waits();
  pipes();
  return 0;
}
