// SPDX-License-Identifier: MIT
// POSIX TZ strings: "std offset [dst [offset] [,start[/time],end[/time]]]",
// names of three or more letters or <quoted>, offsets west of UTC, the
// changes as Jn (day 1-365, February 29 never counted), n (day 0-365) or
// Mm.w.d (weekday d of week w of month m, 5 the last); as glibc reads them.
// A string that names DST but no changes takes the United States' rule.
#include <string.h>

#include "zone.h"

namespace minnow::zone {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

const char *parse_name(const char *p, char *out) {
  size_t n = 0;
  if (*p == '<') {
    for (++p; *p != '>'; ++p) {
      if (*p == 0 || n + 1 >= sizeof(Rule::names[0])) return nullptr;
      out[n++] = *p;
    }
    ++p;
  } else {
    for (; is_alpha(*p); ++p) {
      if (n + 1 >= sizeof(Rule::names[0])) return nullptr;
      out[n++] = *p;
    }
  }
  if (n < 3) return nullptr;
  out[n] = 0;
  return p;
}

// [+-]hh[:mm[:ss]] as seconds, hours up to max_hours.
const char *parse_clock(const char *p, long *out, long max_hours) {
  long sign = 1;
  if (*p == '+' || *p == '-') sign = *p++ == '-' ? -1 : 1;
  if (!is_digit(*p)) return nullptr;
  long parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (*p != ':' || !is_digit(p[1])) break;
      ++p;
    }
    for (int digits = 0; is_digit(*p); ++digits, ++p) {
      if (digits == 3) return nullptr;
      parts[i] = parts[i] * 10 + (*p - '0');
    }
  }
  if (parts[0] > max_hours || parts[1] > 59 || parts[2] > 59) return nullptr;
  *out = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
  return p;
}

const char *parse_number(const char *p, int *out, int low, int high) {
  if (!is_digit(*p)) return nullptr;
  int value = 0;
  for (; is_digit(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value > high) return nullptr;
  }
  if (value < low) return nullptr;
  *out = value;
  return p;
}

const char *parse_change(const char *p, Rule::Change *change) {
  change->a = change->b = change->c = 0;
  if (*p == 'J') {
    change->kind = 'J';
    p = parse_number(p + 1, &change->a, 1, 365);
  } else if (*p == 'M') {
    change->kind = 'M';
    p = parse_number(p + 1, &change->a, 1, 12);
    if (p == nullptr || *p != '.') return nullptr;
    p = parse_number(p + 1, &change->b, 1, 5);
    if (p == nullptr || *p != '.') return nullptr;
    p = parse_number(p + 1, &change->c, 0, 6);
  } else {
    change->kind = 'D';
    p = parse_number(p, &change->a, 0, 365);
  }
  if (p == nullptr) return nullptr;
  change->time = 7200;
  if (*p == '/') p = parse_clock(p + 1, &change->time, 167);
  return p;
}

}  // namespace

bool parse_rule(const char *p, Rule *rule) {
  p = parse_name(p, rule->names[0]);
  long west;
  if (p == nullptr || (p = parse_clock(p, &west, 24)) == nullptr) return false;
  rule->offsets[0] = -west;
  rule->has_dst = false;
  if (*p == 0) {
    memcpy(rule->names[1], rule->names[0], sizeof rule->names[0]);
    rule->offsets[1] = rule->offsets[0];
    return true;
  }
  p = parse_name(p, rule->names[1]);
  if (p == nullptr) return false;
  rule->has_dst = true;
  rule->offsets[1] = rule->offsets[0] + 3600;
  if (*p != 0 && *p != ',') {
    if ((p = parse_clock(p, &west, 24)) == nullptr) return false;
    rule->offsets[1] = -west;
  }
  if (*p == 0) {  // no changes given: the United States' rule
    rule->start = {'M', 3, 2, 0, 7200};
    rule->end = {'M', 11, 1, 0, 7200};
    return true;
  }
  if (*p != ',' || (p = parse_change(p + 1, &rule->start)) == nullptr) return false;
  if (*p != ',' || (p = parse_change(p + 1, &rule->end)) == nullptr) return false;
  return *p == 0;
}

namespace {

// Days from 1 January of year to the day a change falls on.
int64_t change_day(const Rule::Change &change, int64_t year) {
  if (change.kind == 'J') return change.a - 1 + (is_leap_year(year) && change.a >= 60 ? 1 : 0);
  if (change.kind == 'D') return change.a;
  const int64_t january = days_from_civil(year, 1, 1);
  const int64_t first = days_from_civil(year, change.a, 1);
  const int64_t next = change.a == 12 ? days_from_civil(year + 1, 1, 1) : days_from_civil(year, change.a + 1, 1);
  int64_t day = first + floor_mod(change.c - (first + 4), 7) + (change.b - 1) * 7;
  while (day >= next) day -= 7;
  return day - january;
}

}  // namespace

LocalTime rule_at(Rule &rule, int64_t t) {
  bool dst = false;
  if (rule.has_dst) {
    int64_t year;
    int month, day;
    // The changes of the UTC year t falls in, as glibc takes them; before
    // 1970 those of 1970, as glibc computes them: a northern rule has no
    // DST then, a southern one has it all year.
    civil_from_days(floor_div(t, 86400), year, month, day);
    if (year < 1970) year = 1970;
    const int64_t january = days_from_civil(year, 1, 1) * 86400;
    const int64_t start = january + change_day(rule.start, year) * 86400 + rule.start.time - rule.offsets[0];
    const int64_t end = january + change_day(rule.end, year) * 86400 + rule.end.time - rule.offsets[1];
    dst = start < end ? (t >= start && t < end) : !(t >= end && t < start);
  }
  const int i = dst ? 1 : 0;
  return {rule.offsets[i], i, rule.names[i]};
}

}  // namespace minnow::zone
