// SPDX-License-Identifier: MIT
// The clocks and sleeping: clock_gettime, clock_getres, gettimeofday, time,
// timespec_get, clock, difftime, nanosleep, sleep and usleep, each straight
// through the kernel's system call (no vDSO).

#include <errno.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include "../internal/syscall.h"

using namespace minnow;

namespace {
constexpr long sys_nanosleep = 35;
constexpr long sys_clock_gettime = 228;
constexpr long sys_clock_getres = 229;
}  // namespace

extern "C" int clock_gettime(clockid_t clock_id, struct timespec *ts) {
  return static_cast<int>(posix_result(syscall2(sys_clock_gettime, clock_id, word(ts))));
}

extern "C" int clock_getres(clockid_t clock_id, struct timespec *res) {
  return static_cast<int>(posix_result(syscall2(sys_clock_getres, clock_id, word(res))));
}

extern "C" int gettimeofday(struct timeval *__restrict tv, void *__restrict tz) {
  if (tz != nullptr) {
    struct timezone *zone = static_cast<struct timezone *>(tz);
    zone->tz_minuteswest = 0;
    zone->tz_dsttime = 0;
  }
  if (tv == nullptr) return 0;
  struct timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return -1;
  tv->tv_sec = now.tv_sec;
  tv->tv_usec = now.tv_nsec / 1000;
  return 0;
}

extern "C" time_t time(time_t *tloc) {
  struct timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return -1;
  if (tloc != nullptr) *tloc = now.tv_sec;
  return now.tv_sec;
}

// C11's timespec_get: TIME_UTC on success, 0 for any other base.
extern "C" int timespec_get(struct timespec *ts, int base) {
  if (base != TIME_UTC || clock_gettime(CLOCK_REALTIME, ts) != 0) return 0;
  return base;
}

// The process's CPU time in microseconds (CLOCKS_PER_SEC is a million), as
// glibc counts it; (clock_t)-1 when the clock cannot be read.
extern "C" clock_t clock(void) {
  struct timespec used;
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return -1;
  return used.tv_sec * 1000000 + used.tv_nsec / 1000;
}

extern "C" double difftime(time_t end, time_t start) {
  // Both halves exact in a double however far apart the times are: the
  // difference is formed in 64 bits only when that cannot overflow.
  if ((end >= 0) == (start >= 0)) return static_cast<double>(end - start);
  return static_cast<double>(end) - static_cast<double>(start);
}

extern "C" int nanosleep(const struct timespec *request, struct timespec *remaining) {
  return static_cast<int>(posix_result(syscall2(sys_nanosleep, word(request), word(remaining))));
}

extern "C" unsigned int sleep(unsigned int seconds) {
  struct timespec request = {static_cast<time_t>(seconds), 0};
  struct timespec left = {0, 0};
  if (nanosleep(&request, &left) == 0) return 0;
  // Cut short by a signal: what is left, to the nearest second.
  return static_cast<unsigned int>(left.tv_sec + (left.tv_nsec >= 500000000L ? 1 : 0));
}

extern "C" int usleep(unsigned int microseconds) {
  struct timespec request = {static_cast<time_t>(microseconds / 1000000),
                             static_cast<long>(microseconds % 1000000) * 1000};
  return nanosleep(&request, nullptr);
}
