/* SPDX-License-Identifier: MIT */
/* Facts about the running system and process: uname and gethostname, an
 * anonymous mapping with mmap, a gathered write with writev, the terminal
 * asked with isatty and ioctl, gettimeofday and the working directory. */
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <unistd.h>

int main(void) {
  struct utsname name;
  if (uname(&name) != 0) return 1;
  printf("system %s, machine %s\n", strcmp(name.sysname, "Linux") == 0 ? "Linux" : "other",
         name.machine);

  char host[sizeof name.nodename];
  if (gethostname(host, sizeof host) == 0)
    printf("host name %s uname's\n", strcmp(host, name.nodename) == 0 ? "is" : "is not");

  const size_t size = 1 << 16;
  unsigned char *area = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) {
    perror("mmap");
    return 1;
  }
  memset(area, 0xab, size);
  printf("mapped %zu bytes, last %#x\n", size, area[size - 1]);
  munmap(area, size);

  char first[] = "gathered ";
  char second[] = "write\n";
  struct iovec pieces[2] = {{first, strlen(first)}, {second, strlen(second)}};
  fflush(stdout);
  if (writev(STDOUT_FILENO, pieces, 2) != (ssize_t)(strlen(first) + strlen(second))) return 1;

  struct winsize window;
  printf("terminal: %s, %s\n", isatty(STDIN_FILENO) ? "a terminal" : "not a terminal",
         ioctl(STDIN_FILENO, TIOCGWINSZ, &window) == 0 ? "sized" : "no size");
  struct timeval tv;
  gettimeofday(&tv, NULL);
  printf("microseconds in range: %s\n", tv.tv_usec >= 0 && tv.tv_usec < 1000000 ? "yes" : "no");
  char cwd[256];
  printf("working directory %s\n", getcwd(cwd, sizeof cwd) ? "known" : "unknown");
  return 0;
}
