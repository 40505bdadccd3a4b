/* SPDX-License-Identifier: MIT */
/* 50,000 different TZ values in turn, localtime in each: built on minnow in
 * standard mode and on glibc, it must give the same offsets, and it says
 * how much its resident memory grew after the first 1,000 zones (glibc
 * keeps one zone loaded, minnow a few). Every tenth value names a zone file, in turn among four, so that
 * files are read, dropped and read again; the others are POSIX TZ strings
 * that differ in their changes' times. The name the first call gave
 * (tm_zone) must still read the same at the end. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Resident pages, the second field of /proc/self/statm. */
static long resident_pages(void) {
  char text[128];
  const int fd = open("/proc/self/statm", O_RDONLY);
  long got, pages = 0;
  const char *p = text;
  if (fd < 0) return -1;
  got = read(fd, text, sizeof text - 1);
  close(fd);
  if (got <= 0) return -1;
  text[got] = 0;
  while (*p != 0 && *p != ' ') p++;
  for (p++; *p >= '0' && *p <= '9'; p++) pages = pages * 10 + (*p - '0');
  return pages;
}

int main(void) {
  static const char *const files[] = {"America/New_York", ":Europe/Paris", "Asia/Kolkata",
                                      "/usr/share/zoneinfo/Australia/Sydney"};
  const time_t instants[] = {1700000000, 1690000000};
  const char *first_name = NULL;
  char first_copy[16] = "";
  long long offsets = 0, dst = 0, before = 0;
  /* TZ is this buffer, rewritten for each zone: setenv would keep a copy
   * of every value, on glibc as on minnow. */
  static char tz[80] = "TZ=";
  int i;
  for (i = 0; i < 50000; i++) {
    const struct tm *tm;
    if (i % 10 == 0)
      snprintf(tz + 3, sizeof tz - 3, "%s", files[i / 10 % 4]);
    else
      snprintf(tz + 3, sizeof tz - 3, "EST5EDT,M3.2.0/%d:%02d:%02d,M11.1.0/%d", i / 3600, i / 60 % 60,
               i % 60, i % 7);
    putenv(tz);
    /* localtime, not localtime_r: glibc's localtime_r does not look at TZ
     * again once a zone is set. */
    if ((tm = localtime(&instants[i % 2])) == NULL) {
      printf("localtime failed in %s\n", tz);
      return 1;
    }
    offsets += tm->tm_gmtoff;
    dst += tm->tm_isdst;
    if (i == 1) {
      first_name = tm->tm_zone;
      snprintf(first_copy, sizeof first_copy, "%s", first_name);
    }
    if (i == 1000) before = resident_pages();
  }
  printf("offsets %lld, in DST %lld\n", offsets, dst);
  printf("the first name still reads %s\n", strcmp(first_name, first_copy) == 0 ? "the same" : "otherwise");
  printf("resident memory grew by %lld KiB over 49,000 zones\n", (resident_pages() - before) * 4);
  return 0;
}
