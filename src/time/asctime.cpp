// SPDX-License-Identifier: MIT
// asctime, asctime_r, ctime and ctime_r: "Sun Sep 16 01:03:52 1973\n", as
// glibc writes it ("???" for a day or month out of range); EOVERFLOW and
// null when the text would not fit asctime_r's 26 bytes.

#include <errno.h>
#include <stdio.h>
#include <time.h>

namespace {
const char day_abbreviations[] = "SunMonTueWedThuFriSat";
const char month_abbreviations[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr int text_size = 26;
}  // namespace

extern "C" char *asctime_r(const struct tm *__restrict tm, char *__restrict buf) {
  const bool day_ok = tm->tm_wday >= 0 && tm->tm_wday <= 6;
  const bool month_ok = tm->tm_mon >= 0 && tm->tm_mon <= 11;
  const long long year = static_cast<long long>(tm->tm_year) + 1900;
  char text[96];
  const int length = snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %lld\n",
                              day_ok ? day_abbreviations + 3 * tm->tm_wday : "???",
                              month_ok ? month_abbreviations + 3 * tm->tm_mon : "???",
                              tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec, year);
  if (length < 0 || length >= text_size) {
    errno = EOVERFLOW;
    return nullptr;
  }
  for (int i = 0; i <= length; ++i) buf[i] = text[i];
  return buf;
}

extern "C" char *asctime(const struct tm *tm) {
  static char buffer[text_size];
  return asctime_r(tm, buffer);
}

extern "C" char *ctime_r(const time_t *__restrict t, char *__restrict buf) {
  struct tm local;
  if (localtime_r(t, &local) == nullptr) return nullptr;
  return asctime_r(&local, buf);
}

extern "C" char *ctime(const time_t *t) {
  static char buffer[text_size];
  return ctime_r(t, buffer);
}
