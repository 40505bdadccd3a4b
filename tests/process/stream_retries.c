/* SPDX-License-Identifier: MIT */
/* Writes that fail and are written again, through the real kernel: a child
 * writes the text of stream_retries.h through stdout, a pipe whose reader
 * (this process) is slow, while its writes fail, and writes again exactly
 * what each call reports unwritten; the reader puts every byte it receives
 * on its own standard output, for the hosted test to compare with the text.
 *
 *   stream_retries MODE FUNCTION FAULT
 *     MODE      full, line or none: stdout's buffering (setvbuf)
 *     FUNCTION  how the child writes each piece of a line: fwrite,
 *               elements (fwrite of 7-byte elements, the rest byte by
 *               byte), fputs, fprintf, printf, putc, putchar (byte by
 *               byte) or puts (each line whole, its newline by puts)
 *     FAULT     eintr: the reader sends SIGUSR1, whose handler the child
 *               installed without SA_RESTART, at random moments, while
 *               the child's writes wait for room in the pipe;
 *               eagain: the child's end of the pipe is non-blocking
 *
 * The pipe holds 4,096 bytes and the reader takes 1 to 1,024 at a time,
 * pausing after each read, so that the child's writes keep failing, with
 * nothing or part of their bytes taken, at every point of a line. A call
 * that fails with EINTR or EAGAIN is answered with clearerr and, for
 * EAGAIN, a wait for room (poll); anything else ends the child with status
 * 20. Each line is cut into one to three pieces at pseudo-random points.
 * The child ends by returning from main with output still buffered, which
 * the way out writes through the same faults.
 *
 * Reported: the child's exit status, the number of calls that failed, a
 * mask of the offsets in a line (0 to 63) at which a failed call's piece
 * began, and the number of bytes received. It builds on glibc too
 * (F_SETPIPE_SZ is GNU's), where the text arrives cut and doubled. */
#define _GNU_SOURCE 1
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "../support/report_channel.h"
#include "stream_retries.h"

static void report(long v) {
  if (write(REPORT_CHANNEL_DESCRIPTOR, &v, sizeof v) != (long)sizeof v) _exit(98);
}

static int eagain;
static long failures;
static unsigned long long offsets;

static void interrupted(int signal) { (void)signal; }

/* A call failed: note where its piece began, then clear the error and, for
 * a full non-blocking pipe, wait for room. */
static void failed(unsigned long at) {
  if (errno != EINTR && errno != EAGAIN) _exit(20);
  failures++;
  if (at < 64) offsets |= 1ull << at;
  clearerr(stdout);
  if (eagain) {
    struct pollfd room = {1, POLLOUT, 0};
    poll(&room, 1, -1);
  }
}

enum { FWRITE, ELEMENTS, FPUTS, FPRINTF, PRINTF, PUTC, PUTCHAR, PUTS };
static const char *const functions[] = {"fwrite",  "elements", "fputs", "fprintf",
                                        "printf",  "putc",     "putchar", "puts"};

/* One piece of a line, n bytes from p, at offset at of its line. */
static void put_piece(int function, const char *p, unsigned long n, unsigned long at) {
  static char text[RETRY_LONGEST + 2];
  switch (function) {
    case FWRITE:
    case ELEMENTS: {
      const unsigned long size = function == ELEMENTS ? 7 : 1;
      while (n >= size) {
        const unsigned long k = fwrite(p, size, n / size, stdout) * size;
        if (k == n - n % size) {
          p += k;
          n -= k;
          break;
        }
        failed(at);
        p += k;
        n -= k;
        at += k;
      }
      while (n != 0) {  /* the rest of an element's size, byte by byte */
        if (fwrite(p, 1, 1, stdout) == 1) {
          p++;
          n--;
          at++;
        } else {
          failed(at);
        }
      }
      break;
    }
    case FPUTS:
      memcpy(text, p, n);
      text[n] = 0;
      while (fputs(text, stdout) == EOF) failed(at);
      break;
    case FPRINTF:
      while (fprintf(stdout, "%.*s", (int)n, p) < 0) failed(at);
      break;
    case PRINTF:
      while (printf("%.*s", (int)n, p) < 0) failed(at);
      break;
    case PUTC:
    case PUTCHAR:
      for (unsigned long i = 0; i < n; i++)
        while ((function == PUTC ? putc(p[i], stdout) : putchar(p[i])) == EOF) failed(at + i);
      break;
    case PUTS:  /* the whole line, its newline left to puts */
      memcpy(text, p, n - 1);
      text[n - 1] = 0;
      while (puts(text) == EOF) failed(at);
      break;
  }
}

static int write_text(int mode, int function, int fault, int stats) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = interrupted;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0; /* no SA_RESTART: a blocked write ends with EINTR */
  if (fault == 0 && sigaction(SIGUSR1, &action, NULL) != 0) return 21;
  eagain = fault == 1;
  if (eagain && fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK) != 0) return 22;
  if (setvbuf(stdout, NULL, mode, 0) != 0) return 23;
  static char line[RETRY_LONGEST + 1];
  struct retry_text text;
  retry_text_start(&text);
  /* The cuts differ from one run to the next, so that over the runs calls
   * begin at every offset of a line. */
  struct xorshift cuts = {0xc075ull + 977ull * (unsigned long long)(8 * mode + function) +
                          131ull * (unsigned long long)fault};
  for (long i = 0; i < RETRY_LINES; i++) {
    const unsigned long n = retry_next_line(&text, line);
    if (function == PUTS) {
      put_piece(function, line, n, 0);
      continue;
    }
    /* Up to two cuts, anywhere in the line. */
    unsigned long a = (unsigned long)(xorshift_next(&cuts) % (n + 1));
    unsigned long b = (unsigned long)(xorshift_next(&cuts) % (n + 1));
    if (a > b) {
      const unsigned long t = a;
      a = b;
      b = t;
    }
    put_piece(function, line, a, 0);
    put_piece(function, line + a, b - a, a);
    put_piece(function, line + b, n - b, b);
  }
  const long found[2] = {failures, (long)offsets};
  if (write(stats, found, sizeof found) != (long)sizeof found) return 24;
  return 0; /* what stdout still holds goes out on the way out */
}

/* A pause of up to 100 microseconds. */
static void dawdle(struct xorshift *random) {
  const struct timespec pause = {0, (long)(xorshift_next(random) % 100000)};
  nanosleep(&pause, NULL);
}

int main(int argc, char **argv) {
  if (argc < 4) return 99;
  const int mode = strcmp(argv[1], "full") == 0 ? _IOFBF : strcmp(argv[1], "line") == 0 ? _IOLBF : _IONBF;
  int function = -1;
  for (int i = 0; i < (int)(sizeof functions / sizeof functions[0]); i++)
    if (strcmp(argv[2], functions[i]) == 0) function = i;
  const int fault = strcmp(argv[3], "eintr") == 0 ? 0 : 1;
  if (function < 0) return 99;

  int text[2], stats[2];
  if (pipe(text) != 0 || pipe(stats) != 0) return 90;
  if (fcntl(text[1], F_SETPIPE_SZ, 4096) < 0) return 91;
  const pid_t child = fork();
  if (child < 0) return 92;
  if (child == 0) {
    alarm(20); /* a writer that cannot finish ends, and the test fails */
    close(text[0]);
    close(stats[0]);
    if (dup2(text[1], 1) != 1) _exit(25);
    close(text[1]);
    return write_text(mode, function, fault, stats[1]);
  }
  close(text[1]);
  close(stats[1]);

  /* The reader: slow, and for eintr the source of the signals, sent only
   * once the child has written (its handler is in place by then). */
  struct xorshift random = {0x7ead3ull};
  static char block[1024];
  long received = 0;
  for (;;) {
    const unsigned long want = 1 + (unsigned long)(xorshift_next(&random) % sizeof block);
    const long n = read(text[0], block, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return 93;
    }
    for (long done = 0; done < n;) {
      const long w = write(1, block + done, (unsigned long)(n - done));
      if (w <= 0) return 94;
      done += w;
    }
    received += n;
    if (fault == 0 && xorshift_next(&random) % 3 == 0) kill(child, SIGUSR1);
    dawdle(&random);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 95;
  long found[2] = {0, 0};
  if (read(stats[0], found, sizeof found) != (long)sizeof found) found[0] = -1;
  report(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  report(found[0]);
  report(found[1]);
  report(received);
  return 0;
}
