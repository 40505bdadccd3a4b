// SPDX-License-Identifier: MIT
// POSIX TZ strings: "std offset [dst [offset] [,start[/time],end[/time]]]",
// names of three or more letters or <quoted> (letters, digits, '+' and '-'),
// offsets west of UTC, the changes as Jn (day 1-365, February 29 never
// counted), n (day 0-365) or Mm.w.d (weekday d of week w of month m, 5 the
// last); as glibc reads them, damaged strings included.
//
// A string is read from the left and what was read before a fault stays,
// as in glibc: the zone keeps its standard name and offset when its DST
// part is damaged, and a damaged change keeps the fields read before the
// fault (others stay 0: day 0 of the year at midnight). A bad offset of the
// standard time ends the reading with offset 0; an offset or DST name that
// cannot be read leaves the DST name empty; numbers are read as sscanf's
// %hu reads them (blanks and a sign allowed, kept to 16 bits), an offset's
// hours held to 24 and its minutes and seconds to 59. Text after a second
// change that was read whole is ignored. A string that names DST but no
// changes takes the United States' rule. glibc reads the rule of a file
// named posixrules for such a string, when there is one (America/New_York
// on Debian): the two differ only for years before 2007.
#include <string.h>

#include "zone.h"

namespace minnow::zone {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A number as sscanf's %hu reads it: blanks, a sign, then at least one
// digit, the value wrapped as strtoul wraps a negative one and cut to 16
// bits; null when there is no digit.
const char *read_short(const char *p, unsigned *out) {
  while (is_blank(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!is_digit(*p)) return nullptr;
  unsigned long value = 0;
  bool overflow = false;
  for (; is_digit(*p); ++p) {
    const unsigned long digit = static_cast<unsigned long>(*p - '0');
    if (value > (~0UL - digit) / 10) overflow = true;
    value = value * 10 + digit;
  }
  if (overflow) value = ~0UL;
  else if (negative) value = 0 - value;
  *out = static_cast<unsigned short>(value);
  return p;
}

// "hh[:mm[:ss]]" as sscanf("%hu%n:%hu%n:%hu%n") reads it: the fields read
// stay in parts, and the result points past the last one (null when not even
// the hours could be read).
const char *read_clock(const char *p, unsigned parts[3]) {
  const char *end = read_short(p, &parts[0]);
  if (end == nullptr) return nullptr;
  for (int i = 1; i < 3 && *end == ':'; ++i) {
    const char *next = read_short(end + 1, &parts[i]);
    if (next == nullptr) break;
    end = next;
  }
  return end;
}

// A name: three or more letters, or <three or more letters, digits, '+' or
// '-'>; interned so that it outlives the zone.
const char *parse_name(const char *p, const char **out) {
  const char *start = p;
  while (is_alpha(*p)) ++p;
  size_t length = static_cast<size_t>(p - start);
  if (length < 3) {
    if (*start != '<') return nullptr;
    start = p = start + 1;
    while (is_alpha(*p) || is_digit(*p) || *p == '+' || *p == '-') ++p;
    length = static_cast<size_t>(p - start);
    if (*p != '>' || length < 3) return nullptr;
    ++p;
  }
  const char *name = intern_name(start, length);
  if (name == nullptr) return nullptr;
  *out = name;
  return p;
}

// An offset west of UTC into offsets[which] (seconds east); the standard
// time's needs a sign or a digit, DST's defaults to an hour more than
// standard time's.
const char *parse_offset(const char *p, Rule *rule, int which) {
  if (which == 0 && *p != '+' && *p != '-' && !is_digit(*p)) return nullptr;
  long sign = -1;
  if (*p == '+' || *p == '-') sign = *p++ == '-' ? 1 : -1;
  unsigned parts[3] = {0, 0, 0};
  const char *end = read_clock(p, parts);
  if (end == nullptr) {
    if (which == 0) {
      rule->offsets[0] = 0;
      return nullptr;
    }
    rule->offsets[1] = rule->offsets[0] + 3600;
    return p;
  }
  const long hours = parts[0] < 24 ? parts[0] : 24;
  const long minutes = parts[1] < 59 ? parts[1] : 59;
  const long seconds = parts[2] < 59 ? parts[2] : 59;
  rule->offsets[which] = sign * (hours * 3600 + minutes * 60 + seconds);
  return end;
}

// A change, its fields stored as they are read; null on a fault.
const char *parse_change(const char *p, Rule::Change *change, int which) {
  if (*p == ',') ++p;  // the comma is optional, as early POSIX printings had it
  if (*p == 'J' || is_digit(*p)) {
    change->kind = *p == 'J' ? 'J' : 'D';
    if (change->kind == 'J' && !is_digit(*++p)) return nullptr;
    unsigned long day = 0;
    for (; is_digit(*p); ++p) {
      day = day * 10 + static_cast<unsigned long>(*p - '0');
      if (day > 365) return nullptr;
    }
    if (change->kind == 'J' && day == 0) return nullptr;
    change->d = static_cast<unsigned>(day);
  } else if (*p == 'M') {
    change->kind = 'M';
    unsigned *fields[3] = {&change->m, &change->n, &change->d};
    ++p;
    for (int i = 0; i < 3; ++i) {
      if (i > 0) {
        if (*p != '.') return nullptr;
        ++p;
      }
      p = read_short(p, fields[i]);
      if (p == nullptr) return nullptr;
    }
    if (change->m < 1 || change->m > 12 || change->n < 1 || change->n > 5 || change->d > 6)
      return nullptr;
  } else if (*p == 0) {  // the end of the string: the United States' change
    change->kind = 'M';
    change->m = which == 0 ? 3 : 11;
    change->n = which == 0 ? 2 : 1;
    change->d = 0;
  } else {
    return nullptr;
  }
  if (*p != 0 && *p != '/' && *p != ',') return nullptr;
  if (*p != '/') {
    change->time = 7200;
    return p;
  }
  ++p;
  if (*p == 0) return nullptr;
  const bool negative = *p == '-';
  if (negative) ++p;
  unsigned parts[3] = {2, 0, 0};
  const char *end = read_clock(p, parts);
  if (end != nullptr) p = end;
  const long time = long{parts[0]} * 3600 + long{parts[1]} * 60 + long{parts[2]};
  change->time = negative ? -time : time;
  return p;
}

// Day d of the week (0 Sunday) that days from 1 January 1970 falls on.
int64_t weekday(int64_t days) { return floor_mod(days + 4, 7); }

}  // namespace

void parse_rule(const char *p, Rule *rule) {
  *rule = Rule{};
  rule->names[0] = rule->names[1] = "";
  p = parse_name(p, &rule->names[0]);
  if (p == nullptr || (p = parse_offset(p, rule, 0)) == nullptr) return;
  if (*p == 0) {  // no DST
    rule->names[1] = rule->names[0];
    rule->offsets[1] = rule->offsets[0];
    return;
  }
  const char *after = parse_name(p, &rule->names[1]);
  if (after != nullptr) {
    p = parse_offset(after, rule, 1);
    if (*p == 0 || (p[0] == ',' && p[1] == 0)) {  // no changes: the United States' rule
      rule->changes[0] = {'M', 3, 2, 0, 7200};
      rule->changes[1] = {'M', 11, 1, 0, 7200};
      return;
    }
  }
  p = parse_change(p, &rule->changes[0], 0);
  if (p != nullptr) parse_change(p, &rule->changes[1], 1);
}

namespace {

// Days from 1 January of year to the day a change falls on.
int64_t change_day(const Rule::Change &change, int64_t year) {
  if (change.kind == 'J') return int64_t{change.d} - 1 + (is_leap_year(year) && change.d >= 60 ? 1 : 0);
  if (change.kind != 'M') return change.d;
  // A month outside 1-12 is left by a damaged string only (glibc reads
  // outside its tables then): the first day of the year.
  if (change.m < 1 || change.m > 12) return 0;
  const int month = static_cast<int>(change.m);
  const int64_t january = days_from_civil(year, 1, 1);
  const int64_t first = days_from_civil(year, month, 1);
  const int64_t next = month == 12 ? days_from_civil(year + 1, 1, 1) : days_from_civil(year, month + 1, 1);
  int64_t day = int64_t{change.d} - weekday(first);
  if (day < 0) day += 7;
  for (unsigned week = 1; week < change.n && first + day + 7 < next; ++week) day += 7;
  return first + day - january;
}

}  // namespace

LocalTime rule_at(const Rule &rule, int64_t t) {
  int64_t year;
  int month, day;
  // The changes of the UTC year t falls in, as glibc takes them; before
  // 1970 those of 1970, as glibc computes them: a northern rule has no
  // DST then, a southern one has it all year.
  civil_from_days(floor_div(t, 86400), year, month, day);
  if (year < 1970) year = 1970;
  const int64_t january = days_from_civil(year, 1, 1) * 86400;
  const int64_t start = january + change_day(rule.changes[0], year) * 86400 + rule.changes[0].time - rule.offsets[0];
  const int64_t end = january + change_day(rule.changes[1], year) * 86400 + rule.changes[1].time - rule.offsets[1];
  // Equal changes (a zone without DST) give no DST.
  const bool dst = start > end ? (t < end || t >= start) : (t >= start && t < end);
  const int i = dst ? 1 : 0;
  return {rule.offsets[i], i, rule.names[i]};
}

}  // namespace minnow::zone
