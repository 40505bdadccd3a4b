// SPDX-License-Identifier: MIT
// strftime in the C locale, with glibc's results: every C and POSIX
// conversion, glibc's flags (_ pad with spaces, - no padding, 0 pad with
// zeros, ^ upper case, # swapped case) and field widths; E and O are read
// and ignored. A conversion glibc does not know is copied as written.

#include <stdint.h>
#include <time.h>

#include "../internal/calendar.h"
#include "../internal/decimal.h"

namespace {

using namespace minnow;

const char *const day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char *const month_names[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};

// Output into the caller's buffer; whatever does not fit is counted only.
struct Output {
  char *s;
  size_t max;
  size_t n;
  void put(char c) {
    if (n < max) s[n] = c;
    ++n;
  }
};

// The flags and width written between the % and the conversion letter.
struct Modifiers {
  char pad;    // 0 (the conversion's own), '_', '-' or '0'
  bool upper;  // ^
  bool swap;   // #
  int width;   // -1: none
};

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Text, padded on the left to the width (spaces, or zeros with the 0 flag);
// case 1 upper, -1 lower.
void put_text(Output &out, const char *text, size_t length, const Modifiers &mods, int change_case) {
  if (mods.width > 0)
    for (size_t i = length; i < static_cast<size_t>(mods.width); ++i) out.put(mods.pad == '0' ? '0' : ' ');
  for (size_t i = 0; i < length; ++i) {
    char c = text[i];
    if (change_case > 0) c = to_upper(c);
    if (change_case < 0) c = to_lower(c);
    out.put(c);
  }
}

size_t length_of(const char *s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

// A number with at least `digits` digits, padded as the flags say: zeros
// (the default unless the conversion's own pad is a space) go after the
// sign, spaces before it; a width sets the field to that many bytes (with
// the - flag too, which drops only the minimum).
void put_number(Output &out, int64_t value, int digits, char own_pad, const Modifiers &mods) {
  char pad = mods.pad != 0 ? mods.pad : own_pad;
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char buffer[20];
  size_t length = reversed_decimal(magnitude, buffer);
  int field = digits;
  if (pad == '-') field = 0;  // no minimum, but a width still pads with spaces
  if (mods.width >= 0) field = mods.width;
  const int body = static_cast<int>(length) + (negative ? 1 : 0);
  if (pad == '_' || pad == '-') {
    for (int i = body; i < field; ++i) out.put(' ');
    if (negative) out.put('-');
  } else {
    if (negative) out.put('-');
    for (int i = body; i < field; ++i) out.put('0');
  }
  while (length > 0) out.put(buffer[--length]);
}

int64_t full_year(const struct tm *tm) { return int64_t{tm->tm_year} + 1900; }

// The year as glibc prints it for %Y, %C, %G and %g: an int, wrapping past
// INT_MAX (%y alone takes the true year).
int64_t printed_year(int64_t year) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(year)));
}

// The ISO 8601 week-based year and week (1-53): weeks start on Monday and
// the first holds the year's first Thursday.
void iso_week(const struct tm *tm, int64_t &year, int &week) {
  year = full_year(tm);
  const int64_t monday_based = floor_mod(int64_t{tm->tm_wday} + 6, 7);
  int64_t thursday = int64_t{tm->tm_yday} - monday_based + 3;  // this week's Thursday
  if (thursday < 0) {
    --year;
    thursday += days_in_year(year);
  } else if (thursday >= days_in_year(year)) {
    thursday -= days_in_year(year);
    ++year;
  }
  week = static_cast<int>(thursday / 7 + 1);
}

void format(Output &out, const char *f, const struct tm *tm, bool upper_all);

void put_composite(Output &out, const char *sub, const struct tm *tm, const Modifiers &mods) {
  char buffer[128];
  Output inner{buffer, sizeof buffer, 0};
  format(inner, sub, tm, mods.upper);
  const size_t length = inner.n < sizeof buffer ? inner.n : sizeof buffer;
  put_text(out, buffer, length, mods, 0);
}

void format(Output &out, const char *f, const struct tm *tm, bool upper_all) {
  for (; *f != 0; ++f) {
    if (*f != '%') {
      out.put(*f);
      continue;
    }
    const char *start = f;
    Modifiers mods{0, upper_all, false, -1};
    for (++f;; ++f) {
      if (*f == '_' || *f == '-' || *f == '0') mods.pad = *f;
      else if (*f == '^') mods.upper = true;
      else if (*f == '#') mods.swap = true;
      else break;
    }
    if (*f >= '0' && *f <= '9') {
      mods.width = 0;
      for (; *f >= '0' && *f <= '9'; ++f)
        mods.width = mods.width > 100000 ? mods.width : mods.width * 10 + (*f - '0');
    }
    // E and O (the alternative forms, the same as the plain ones in the C
    // locale) go with glibc's conversions only; with any other the
    // directive is unknown (the switch's default) and copied as written.
    bool known = true;
    if (*f == 'E' || *f == 'O') {
      const char *takes = *f == 'E' ? "%CPRTXYZcnprstuxyz" : "%BCGHIMPRSTUVWZbdeghjklmnprstuwyz";
      ++f;
      known = false;
      for (const char *t = takes; *t != 0 && *f != 0; ++t) known = known || *t == *f;
    }
    const int name_case = mods.upper || mods.swap ? 1 : 0;
    const int lower_case = mods.upper ? 1 : 0;
    switch (known ? *f : 0) {
      case 'a':
      case 'A': {
        const char *name = tm->tm_wday >= 0 && tm->tm_wday <= 6 ? day_names[tm->tm_wday] : "?";
        put_text(out, name, *f == 'a' && name[1] != 0 ? 3 : length_of(name), mods, name_case);
        break;
      }
      case 'b':
      case 'h':
      case 'B': {
        const char *name = tm->tm_mon >= 0 && tm->tm_mon <= 11 ? month_names[tm->tm_mon] : "?";
        put_text(out, name, *f != 'B' && name[1] != 0 ? 3 : length_of(name), mods, name_case);
        break;
      }
      case 'p':
      case 'P': {
        const char *text = tm->tm_hour > 11 ? "PM" : "AM";
        int change = mods.swap || *f == 'P' ? -1 : lower_case;
        put_text(out, text, 2, mods, change);
        break;
      }
      case 'c': put_composite(out, "%a %b %e %H:%M:%S %Y", tm, mods); break;
      case 'D':
      case 'x': put_composite(out, "%m/%d/%y", tm, mods); break;
      case 'F': put_composite(out, "%Y-%m-%d", tm, mods); break;
      case 'r': put_composite(out, "%I:%M:%S %p", tm, mods); break;
      case 'R': put_composite(out, "%H:%M", tm, mods); break;
      case 'T':
      case 'X': put_composite(out, "%H:%M:%S", tm, mods); break;
      case 'C': {
        const int64_t year = printed_year(full_year(tm));
        put_number(out, year / 100 - (year % 100 < 0 ? 1 : 0), 1, '0', mods);
        break;
      }
      case 'y': put_number(out, floor_mod(full_year(tm), 100), 2, '0', mods); break;
      case 'Y': put_number(out, printed_year(full_year(tm)), 1, '0', mods); break;
      case 'G':
      case 'g':
      case 'V': {
        int64_t year;
        int week;
        iso_week(tm, year, week);
        if (*f == 'G') put_number(out, printed_year(year), 1, '0', mods);
        else if (*f == 'g') put_number(out, floor_mod(printed_year(year), 100), 2, '0', mods);
        else put_number(out, week, 2, '0', mods);
        break;
      }
      case 'd': put_number(out, tm->tm_mday, 2, '0', mods); break;
      case 'e': put_number(out, tm->tm_mday, 2, '_', mods); break;
      case 'H': put_number(out, tm->tm_hour, 2, '0', mods); break;
      case 'k': put_number(out, tm->tm_hour, 2, '_', mods); break;
      case 'I': put_number(out, (tm->tm_hour + 11) % 12 + 1, 2, '0', mods); break;
      case 'l': put_number(out, (tm->tm_hour + 11) % 12 + 1, 2, '_', mods); break;
      case 'j': put_number(out, int64_t{tm->tm_yday} + 1, 3, '0', mods); break;
      case 'm': put_number(out, int64_t{tm->tm_mon} + 1, 2, '0', mods); break;
      case 'M': put_number(out, tm->tm_min, 2, '0', mods); break;
      case 'S': put_number(out, tm->tm_sec, 2, '0', mods); break;
      case 'u': put_number(out, (tm->tm_wday + 6) % 7 + 1, 1, '0', mods); break;
      case 'w': put_number(out, tm->tm_wday, 1, '0', mods); break;
      case 'U': put_number(out, (int64_t{tm->tm_yday} - tm->tm_wday + 7) / 7, 2, '0', mods); break;
      case 'W':
        put_number(out, (int64_t{tm->tm_yday} - (tm->tm_wday + 6) % 7 + 7) / 7, 2, '0', mods);
        break;
      case 's': {
        struct tm copy = *tm;
        put_number(out, mktime(&copy), 1, '0', mods);
        break;
      }
      case 'z': {
        if (tm->tm_isdst < 0) break;
        const long offset = tm->tm_gmtoff;
        const long magnitude = offset < 0 ? -offset : offset;
        out.put(offset < 0 ? '-' : '+');
        Modifiers digits = mods;
        if (digits.width > 0) --digits.width;
        put_number(out, magnitude / 3600 * 100 + magnitude / 60 % 60, 4, '0', digits);
        break;
      }
      case 'Z': {
        const char *zone = tm->tm_zone;
        if (zone == nullptr) {
          tzset();
          zone = tzname[tm->tm_isdst > 0 ? 1 : 0];
        }
        put_text(out, zone, length_of(zone), mods, mods.swap ? -1 : lower_case);
        break;
      }
      case 'n': put_text(out, "\n", 1, mods, 0); break;
      case 't': put_text(out, "\t", 1, mods, 0); break;
      case '%': put_text(out, "%", 1, mods, 0); break;
      default:  // unknown, or the format ends: copied as written, padded to the width
        if (*f == 0) --f;
        put_text(out, start, static_cast<size_t>(f - start + 1), mods, 0);
        break;
    }
  }
}

}  // namespace

extern "C" size_t strftime(char *__restrict s, size_t max, const char *__restrict format_text,
                           const struct tm *__restrict tm) {
  Output out{s, max, 0};
  format(out, format_text, tm, false);
  if (out.n >= max) return 0;  // no room for the text and its terminator
  s[out.n] = 0;
  return out.n;
}
