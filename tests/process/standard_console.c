/* SPDX-License-Identifier: MIT */
/* A program in standard mode (the default face), beside the same
 * source on glibc: what it writes to stdout through printf, sprintf, puts,
 * putchar and the stream functions, and what of that arrives on each way
 * out. argv[1] names the scenario:
 *   formats  every conversion through each formatting function;
 *   exit     lines from main, an atexit handler and a destructor, then
 *            exit(3);
 *   return   the same, then a return of 4 from main;
 *   abort    a line, then abort();
 *   _exit    a line, then _exit(5);
 *   setvbuf  stdout made line-buffered before its first write;
 *   stdin    a line read from standard input between two lines written
 *            (a fully buffered stdout waits through the read);
 *   constructor  a line from main after one from a constructor (which
 *            writes when CONSTRUCTOR_WRITES is in the environment);
 *   destructor_exit  a return from main, and a destructor that calls
 *            exit(6) on the way out;
 *   tty      stdout on a pseudo-terminal: what reaches the terminal after
 *            each call, told on stderr (unbuffered in both libraries). */
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <unistd.h>

/* A null string the compiler cannot see through, and a format. */
static const char *volatile none;
static const char *volatile reorder = "[%2$d %1$s]\n";

/* One format and its arguments per line. */
#define FORMATS(F)                                                     \
  F("%u items in %s\n", 3u, "cart")                                    \
  F("[%5d|%-5d|%05d|%+d|% d]\n", 42, 42, 42, 42, 42)                   \
  F("[%.0d|%.3d|%*d|%-*d]\n", 0, 7, 6, -3, 6, -3)                      \
  F("[%hhd %hd %ld %lld %jd %zd %td]\n", (signed char)-1, (short)-2,   \
    -3L, -4LL, (intmax_t)-5, (ssize_t)-6, (ptrdiff_t)-7)               \
  F("[%o %#o %x %#x %X %#X %#x]\n", 8u, 8u, 255u, 255u, 255u, 255u, 0u) \
  F("[%lu %llu %zu]\n", 18446744073709551615UL, 1ULL << 63, sizeof(long)) \
  F("[%c%c%c|%5c|%-3c]\n", 'a', 'b', 'c', 'd', 'e')                     \
  F("[%s|%.2s|%8s|%-8s|%s]\n", "text", "text", "text", "text", none) \
  F("[%p|%p]\n", (void *)0, (void *)0x1234)                             \
  F("[%f|%.2f|%10.3f|%-10.1f|%+.0f|%.0f|%.0f]\n", 3.14159, 2.675, -1.5, \
    0.25, 2.5, 0.5, 1.5)                                               \
  F("[%e|%.3E|%g|%G|%#g|%.17g]\n", 12345.678, 0.000123, 0.0001, 1e20,  \
    1.0, 0.1)                                                          \
  F("[%a|%A|%.2a]\n", 1.0, -0.5, 3.0)                                   \
  F("[%f|%e|%g|%G|%F]\n", __builtin_inf(), -__builtin_inf(),            \
    __builtin_nan(""), -__builtin_nan(""), -0.0)                       \
  F("[%Lf|%.3Le]\n", 1.5L, 123.456L)                                   \
  F("[%.60f]\n", 0.1)                                                  \
  F("[%%|%c]\n", 0x25)                                                 \
  F("[%2$s|%1$d|%1$*3$d|%3$d]\n", 7, "seven", 5)                       \
  F("[%3$.1f|%2$Lg|%1$c|%4$s|%1$*5$c]\n", 'x', 2.5L, 0.25, "end", -3)

static void via_vprintf(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
}

static void via_vsprintf(char *to, const char *format, ...) {
  va_list args;
  va_start(args, format);
  vsprintf(to, format, args);
  va_end(args);
}

static void formats(void) {
  static char line[512];
  int n;
#define BY_PRINTF(...) n = printf(__VA_ARGS__); printf("= %d\n", n);
#define BY_SPRINTF(...) n = sprintf(line, __VA_ARGS__); printf("%d ", n); fputs(line, stdout);
#define BY_VPRINTF(...) via_vprintf(__VA_ARGS__);
#define BY_VSPRINTF(...) via_vsprintf(line, __VA_ARGS__); puts(line);
  FORMATS(BY_PRINTF)
  FORMATS(BY_SPRINTF)
  FORMATS(BY_VPRINTF)
  FORMATS(BY_VSPRINTF)
  n = puts("put");
  printf("puts = %d, ", n);
  n = putchar('x');
  printf("putchar = %d ", n);
  n = putchar(0x1ff);
  printf("%d\n", n);
  /* %m, and formats that are not literals, with positions. */
  errno = ENOENT;
#include "../support/odd_formats_begin.h" /* gcc's check does not know %#m */
  printf("[%m|%#m]\n");
#include "../support/odd_formats_end.h"
  n = printf(reorder, "a", 1);
  printf("= %d\n", n);
  n = sprintf(line, reorder, "b", 2);
  printf("%d %s", n, line);
  fprintf(stdout, reorder, "c", 3);
  fprintf(stdout, "fprintf %d\n", 1);
  fputs("fputs\n", stdout);
  fwrite("fwrite\n", 1, 7, stdout);
  putc('!', stdout);
  fputc('\n', stdout);
}

static void at_exit_handler(void) { printf("atexit handler\n"); }
static int leaving, exit_from_destructor;
static void __attribute__((constructor)) constructor(void) {
  if (getenv("CONSTRUCTOR_WRITES") != NULL) printf("constructor\n");
}
static void __attribute__((destructor)) destructor(void) {
  if (leaving) printf("destructor\n");
}
static void __attribute__((destructor(200))) exiting_destructor(void) {
  if (exit_from_destructor) {
    exit_from_destructor = 0;
    printf("exiting destructor\n");
    exit(6);
  }
}
/* The last destructor of all: what it writes must still be written out. */
static void __attribute__((destructor(101))) last_destructor(void) {
  if (leaving) printf("last destructor\n");
}

static void ways_out(const char *how) {
  leaving = 1;
  atexit(at_exit_handler);
  printf("before %s", how);
  putchar('\n');
  puts("more");
  if (strcmp(how, "exit") == 0) exit(3);
  if (strcmp(how, "abort") == 0) abort();
  if (strcmp(how, "_exit") == 0) _exit(5);
}

/* What the terminal's other end has received since the last look, as C text. */
static void take(int master, const char *after) {
  char got[256], shown[1024], *p = shown;
  const long n = read(master, got, sizeof got);
  for (long i = 0; i < n; i++) {
    if (got[i] == '\r') { *p++ = '\\'; *p++ = 'r'; }
    else if (got[i] == '\n') { *p++ = '\\'; *p++ = 'n'; }
    else *p++ = got[i];
  }
  *p = 0;
  fprintf(stderr, "after %s: \"%s\"\n", after, shown);
}

static int tty(void) {
  unsigned number, unlock = 0;
  char path[64];
  const int master = open("/dev/ptmx", O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master < 0 || ioctl(master, TIOCSPTLCK, &unlock) != 0 ||
      ioctl(master, TIOCGPTN, &number) != 0) {
    fprintf(stderr, "no terminal\n");
    return 0;
  }
  sprintf(path, "/dev/pts/%u", number);
  const int terminal = open(path, O_RDWR | O_NOCTTY);
  if (terminal < 0 || dup2(terminal, 1) != 1) return 97;
  printf("a");
  take(master, "a");
  printf("b\nc");
  take(master, "b\\nc");
  puts("d");
  take(master, "puts");
  putchar('e');
  take(master, "putchar");
  fflush(stdout);
  take(master, "fflush");
  /* A prompt without its newline shows before the program reads the
   * terminal (whose echo is off, so that only the program's text comes
   * back). */
  unsigned char settings[64];
  if (dup2(terminal, 0) != 0 || ioctl(0, TCGETS, settings) != 0) return 96;
  settings[12] = (unsigned char)(settings[12] & ~010u); /* c_lflag's ECHO */
  if (ioctl(0, TCSETS, settings) != 0 || write(master, "y\n", 2) != 2) return 95;
  printf("prompt: ");
  const int answer = getchar();
  take(master, "getchar");
  fprintf(stderr, "read %c\n", answer);
  return 0;
}

int main(int argc, char **argv) {
  if (argc < 2) return 99;
  if (strcmp(argv[1], "formats") == 0) {
    formats();
  } else if (strcmp(argv[1], "tty") == 0) {
    return tty();
  } else if (strcmp(argv[1], "setvbuf") == 0) {
    setvbuf(stdout, NULL, _IOLBF, 0);
    printf("one\n");
    printf("two\nthree");
  } else if (strcmp(argv[1], "stdin") == 0) {
    char line[16];
    printf("before\n");
    if (fgets(line, sizeof line, stdin) == NULL) return 98;
    printf("after %s", line);
  } else if (strcmp(argv[1], "constructor") == 0) {
    printf("main\n");
  } else if (strcmp(argv[1], "destructor_exit") == 0) {
    exit_from_destructor = 1;
    ways_out("return");
  } else {
    ways_out(argv[1]);
  }
  return 4;
}
