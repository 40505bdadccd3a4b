/* SPDX-License-Identifier: MIT */
/* Calendar time and sleeping in a program of its own: built on minnow (as
 * users build programs) and on glibc, run with the same TZ, it must print
 * the same bytes. On minnow the zone comes from the environment the start-up
 * code records and the zone files are read into minnow's own heap. */
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

/* Prints fixed instants through the C library's calendar functions, then normalises broken-down
   local times, and finally checks the sleeps and clocks. Each line is formatted whole and sent
   straight to descriptor 1, so stdio buffering plays no part in the output. Durations and the
   current time vary between runs, so they appear only as fixed phrases that can be compared byte
   for byte. */
static void say(const char *text) { write(1, text, strlen(text)); }

/* The nanosecond part may be negative and still sum correctly: 1 s 900000000 to 2 s 100000000
   gives 1000000000 - 800000000 = 200000000. */
static long long elapsed_ns(const struct timespec *a, const struct timespec *b) {
  return (long long)(b->tv_sec - a->tv_sec) * 1000000000LL + (b->tv_nsec - a->tv_nsec);
}

int main(void) {
  static const time_t times[] = {0, 951782400, 1710054000, 1710054000 + 3600, 1730613600,
                                 1730613600 + 3600, 1711846800, 1729990800, 1728143999,
                                 1712412000, 2200000000LL, 4102444800LL, -2208988800LL,
                                 -1000000000LL, 1719835200};
  /* Fields are in struct tm order, with years from 1900 and months from 0. The third row is out of
     range on purpose: month 13 of 2024 is February 2025, day 40 becomes 12 March, and 30:70:70
     carries on to 13 March 07:11:10. */
  static const int walls[][6] = {{124, 0, 15, 12, 0, 0}, {124, 6, 15, 12, 0, 0},
                                 {124, 13, 40, 30, 70, 70}, {70, 0, 1, 0, 0, 0}};
  char line[256], text[160];
  unsigned i;
  struct timespec before, after, request = {0, 50000000};

  /* tzname, timezone and daylight are read directly below, so TZ has to be applied first. */
  tzset();
  snprintf(line, sizeof line, "tzname %s %s timezone %ld daylight %d\n", tzname[0], tzname[1],
           timezone, daylight);
  say(line);
  for (i = 0; i < sizeof times / sizeof times[0]; ++i) {
    struct tm local, utc;
    time_t back;
    char ctime_text[32];
    if (localtime_r(&times[i], &local) == NULL || gmtime_r(&times[i], &utc) == NULL) {
      say("out of range\n");
      continue;
    }
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z %z %a %b %j %U %W %V %G %s", &local);
    /* mktime may rewrite local, so the text is taken before it. The tm_isdst set by localtime_r
       tells the two passes through a repeated autumn hour apart. */
    back = mktime(&local);
    /* asctime ends its text with a newline, which is why this format has none. */
    snprintf(line, sizeof line, "%lld: %s isdst %d mktime %lld | %s", (long long)times[i], text,
             local.tm_isdst, (long long)back, asctime(&utc));
    say(line);
    say(ctime_r(&times[i], ctime_text));
  }
  for (i = 0; i < sizeof walls / sizeof walls[0]; ++i) {
    struct tm wall;
    time_t t;
    memset(&wall, 0, sizeof wall);
    wall.tm_year = walls[i][0];
    wall.tm_mon = walls[i][1];
    wall.tm_mday = walls[i][2];
    wall.tm_hour = walls[i][3];
    wall.tm_min = walls[i][4];
    wall.tm_sec = walls[i][5];
    /* A negative value leaves mktime to work out whether daylight saving time applies. */
    wall.tm_isdst = -1;
    t = mktime(&wall);
    strftime(text, sizeof text, "%c %Z", &wall);
    snprintf(line, sizeof line, "wall %u: %lld %s\n", i, (long long)t, text);
    say(line);
  }

  clock_gettime(CLOCK_MONOTONIC, &before);
  nanosleep(&request, NULL);
  clock_gettime(CLOCK_MONOTONIC, &after);
  say(elapsed_ns(&before, &after) >= 50000000 ? "nanosleep long enough\n" : "nanosleep too short\n");
  clock_gettime(CLOCK_MONOTONIC, &before);
  usleep(20000);
  clock_gettime(CLOCK_MONOTONIC, &after);
  say(elapsed_ns(&before, &after) >= 20000000 ? "usleep long enough\n" : "usleep too short\n");
  {
    struct timeval tv;
    time_t now = time(NULL);
    /* Read after time(), so a second may tick over in between; a difference of 1 is accepted. */
    gettimeofday(&tv, NULL);
    say(tv.tv_sec - now >= 0 && tv.tv_sec - now <= 1 ? "clocks agree\n" : "clocks disagree\n");
  }
  return 0;
}
