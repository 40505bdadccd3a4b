// SPDX-License-Identifier: MIT
// Local time: the zone TZ names (a TZif file or a POSIX TZ string),
// localtime, localtime_r, mktime, tzset and tzname, timezone, daylight.
//
// Each zone is read once into the heap and kept in a list under its TZ
// value; every call looks at TZ and switches to the zone it names, reading
// a zone only the first time it is named.

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "../internal/calendar.h"
#include "../internal/allocate.h"

namespace {

using namespace minnow;

char gmt_name[] = "GMT";
char utc_name[] = "UTC";

// A POSIX TZ rule: standard and DST names and offsets (seconds east), and
// the two yearly changes in local time (start in standard time, end in DST).
struct Rule {
  struct Change {
    char kind;  // 'J': day 1-365 without Feb 29; 'D': day 0-365; 'M': month.week.weekday
    int a, b, c;
    long time;  // seconds after local midnight, may be negative or past a day
  };
  char names[2][32];
  long offsets[2];
  bool has_dst;
  Change start, end;
};

struct ZoneType {
  long offset;
  int isdst;
  char *abbreviation;
};

struct Zone {
  Zone *next;
  char *key;  // the TZ value, null for an unset TZ
  int64_t *times;
  unsigned char *indices;
  size_t count;
  ZoneType *types;
  size_t type_count;
  bool has_rule;
  Rule rule;
  char *names[2];
  long west;
  int daylight;
};

Zone *zones = nullptr;
Zone *current = nullptr;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The whole of a file in the heap (one spare byte past its end), at most
// 4 MiB; null when it cannot be read.
unsigned char *read_file(const char *path, size_t *size) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  size_t capacity = 4096, used = 0;
  unsigned char *data = static_cast<unsigned char *>(minnow::allocate(capacity + 1));
  while (data != nullptr) {
    if (used == capacity) {
      if (capacity >= (size_t{4} << 20)) {
        data = nullptr;
        break;
      }
      unsigned char *bigger = static_cast<unsigned char *>(minnow::allocate(capacity * 2 + 1));
      if (bigger != nullptr) memcpy(bigger, data, used);
      minnow::release(data);
      data = bigger;
      capacity *= 2;
      continue;
    }
    const ssize_t got = read(fd, data + used, capacity - used);
    if (got < 0) {
      data = nullptr;
      break;
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  close(fd);
  if (data != nullptr) data[used] = 0;
  *size = used;
  return data;
}

char *copy_text(const char *text) {
  const size_t length = strlen(text);
  char *copy = static_cast<char *>(minnow::allocate(length + 1));
  if (copy != nullptr) memcpy(copy, text, length + 1);
  return copy;
}

// --- POSIX TZ strings ---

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

// --- TZif files ---

uint32_t big32(const unsigned char *p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

int64_t big64(const unsigned char *p) {
  return static_cast<int64_t>(uint64_t{big32(p)} << 32 | big32(p + 4));
}

// Reads a TZif file's transitions, types and footer into zone: the 64-bit
// data of version 2 and later, else the 32-bit data of version 1.
bool parse_tzif(const unsigned char *data, size_t size, Zone *zone) {
  constexpr size_t header = 44;
  if (size < header || memcmp(data, "TZif", 4) != 0) return false;
  const unsigned char *end = data + size;
  const unsigned char *block = data;
  size_t time_size = 4;
  if (data[4] >= '2') {
    const unsigned char *c = data + 20;
    const size_t first = header + size_t{big32(c + 12)} * 5 + size_t{big32(c + 16)} * 6 +
                         big32(c + 20) + size_t{big32(c + 8)} * 8 + big32(c + 4) + big32(c);
    if (first > size - header || memcmp(data + first, "TZif", 4) != 0) return false;
    block = data + first;
    time_size = 8;
  }
  const unsigned char *c = block + 20;
  const size_t utc_count = big32(c), std_count = big32(c + 4), leap_count = big32(c + 8);
  const size_t count = big32(c + 12), type_count = big32(c + 16), chars = big32(c + 20);
  if (type_count == 0 || type_count > 256 || count > (size_t{1} << 20) || chars > 4096 ||
      leap_count > (size_t{1} << 20) || std_count > 256 || utc_count > 256)
    return false;
  const unsigned char *p = block + header;
  const size_t body = count * (time_size + 1) + type_count * 6 + chars +
                      leap_count * (time_size + 4) + std_count + utc_count;
  if (body > static_cast<size_t>(end - p)) return false;

  zone->times = static_cast<int64_t *>(minnow::allocate(count * sizeof(int64_t) + 1));
  zone->indices = static_cast<unsigned char *>(minnow::allocate(count + 1));
  zone->types = static_cast<ZoneType *>(minnow::allocate(type_count * sizeof(ZoneType)));
  char *abbreviations = static_cast<char *>(minnow::allocate(chars + 1));
  if (zone->times == nullptr || zone->indices == nullptr || zone->types == nullptr ||
      abbreviations == nullptr)
    return false;
  for (size_t i = 0; i < count; ++i, p += time_size)
    zone->times[i] = time_size == 8 ? big64(p) : static_cast<int32_t>(big32(p));
  for (size_t i = 0; i < count; ++i, ++p) {
    if (*p >= type_count) return false;
    zone->indices[i] = *p;
  }
  const unsigned char *type_data = p;
  p += type_count * 6;
  memcpy(abbreviations, p, chars);
  abbreviations[chars] = 0;
  p += chars;
  for (size_t i = 0; i < type_count; ++i) {
    const unsigned char *t = type_data + i * 6;
    zone->types[i].offset = static_cast<int32_t>(big32(t));
    zone->types[i].isdst = t[4] != 0;
    zone->types[i].abbreviation = abbreviations + (t[5] < chars ? t[5] : chars);
  }
  zone->count = count;
  zone->type_count = type_count;
  p += leap_count * (time_size + 4) + std_count + utc_count;

  // The footer: a TZ string between two newlines for times past the table.
  if (time_size == 8 && p < end && *p == '\n') {
    const unsigned char *close = p + 1;
    while (close < end && *close != '\n') ++close;
    if (close < end && close > p + 1 && static_cast<size_t>(close - p) < 256) {
      char text[256];
      memcpy(text, p + 1, static_cast<size_t>(close - p - 1));
      text[close - p - 1] = 0;
      zone->has_rule = parse_rule(text, &zone->rule);
    }
  }
  return true;
}

bool load_file(Zone *zone, const char *path) {
  size_t size = 0;
  unsigned char *data = read_file(path, &size);
  if (data == nullptr) return false;
  const bool ok = parse_tzif(data, size, zone);
  minnow::release(data);
  if (!ok) zone->count = zone->type_count = 0;
  return ok;
}

// tzname, timezone and daylight for a zone from a file: the latest
// standard and DST types in its table, as glibc takes them.
void summarise_file(Zone *zone) {
  const ZoneType *latest[2] = {nullptr, nullptr};
  for (size_t i = zone->count; i-- > 0;) {
    const ZoneType *type = &zone->types[zone->indices[i]];
    if (latest[type->isdst] == nullptr) {
      latest[type->isdst] = type;
      if (latest[1 - type->isdst] != nullptr) break;
    }
  }
  const ZoneType *standard = latest[0] != nullptr ? latest[0] : &zone->types[0];
  zone->names[0] = standard->abbreviation;
  zone->names[1] = latest[1] != nullptr ? latest[1]->abbreviation : zone->names[0];
  zone->west = -standard->offset;
  zone->daylight = latest[1] != nullptr && latest[1]->offset != standard->offset;
}

Zone *load_zone(const char *tz) {
  Zone *zone = static_cast<Zone *>(minnow::allocate_zeroed(1, sizeof(Zone)));
  if (zone == nullptr) return nullptr;
  if (tz != nullptr && (zone->key = copy_text(tz)) == nullptr) return nullptr;
  bool file = false;
  if (tz == nullptr) {
    file = load_file(zone, "/etc/localtime");
  } else if (*tz != 0) {
    const char *name = *tz == ':' ? tz + 1 : tz;
    if (*name == '/') {
      file = load_file(zone, name);
    } else if (*name != 0) {
      const char *dir = getenv("TZDIR");
      if (dir == nullptr || *dir == 0) dir = "/usr/share/zoneinfo";
      char path[4096];
      const size_t dir_length = strlen(dir), name_length = strlen(name);
      if (dir_length + name_length + 2 <= sizeof path) {
        memcpy(path, dir, dir_length);
        path[dir_length] = '/';
        memcpy(path + dir_length + 1, name, name_length + 1);
        file = load_file(zone, path);
      }
    }
    if (!file) zone->has_rule = parse_rule(name, &zone->rule);
  }
  if (file) {
    summarise_file(zone);
  } else if (zone->has_rule) {
    zone->names[0] = zone->rule.names[0];
    zone->names[1] = zone->rule.names[zone->rule.has_dst ? 1 : 0];
    zone->west = -zone->rule.offsets[0];
    zone->daylight = zone->rule.has_dst;
  } else {  // nothing usable: UTC
    zone->names[0] = zone->names[1] = utc_name;
  }
  zone->next = zones;
  zones = zone;
  return zone;
}

bool same_key(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return a == b;
  return strcmp(a, b) == 0;
}

// The zone TZ names now, loaded on first use; tzname, timezone and
// daylight describe it.
Zone *select_zone() {
  const char *tz = getenv("TZ");
  if (current == nullptr || !same_key(current->key, tz)) {
    Zone *zone = zones;
    while (zone != nullptr && !same_key(zone->key, tz)) zone = zone->next;
    if (zone == nullptr) zone = load_zone(tz);
    if (zone == nullptr) return nullptr;
    current = zone;
  }
  tzname[0] = current->names[0];
  tzname[1] = current->names[1];
  timezone = current->west;
  daylight = current->daylight;
  return current;
}

LocalTime zone_at(Zone *zone, int64_t t) {
  if (zone == nullptr) return {0, 0, utc_name};
  if (zone->has_rule && (zone->count == 0 || t >= zone->times[zone->count - 1]))
    return rule_at(zone->rule, t);
  if (zone->type_count == 0) return {0, 0, utc_name};
  const ZoneType *type;
  if (zone->count == 0 || t < zone->times[0]) {
    // Before the first change: the first standard-time type.
    size_t i = 0;
    while (i < zone->type_count && zone->types[i].isdst) ++i;
    type = &zone->types[i < zone->type_count ? i : 0];
  } else {
    size_t low = 0, high = zone->count;  // times[low] <= t < times[high]
    while (high - low > 1) {
      const size_t middle = low + (high - low) / 2;
      if (zone->times[middle] <= t) low = middle;
      else high = middle;
    }
    type = &zone->types[zone->indices[low]];
  }
  return {type->offset, type->isdst, type->abbreviation};
}

// Times whose local year cannot fit tm_year; kept away from the arithmetic,
// which stays inside 64 bits below it.
constexpr int64_t time_limit = int64_t{1} << 58;

}  // namespace

extern "C" {
char *tzname[2] = {gmt_name, gmt_name};
long timezone = 0;
int daylight = 0;
}

namespace minnow {
LocalTime local_time_at(int64_t t) { return zone_at(select_zone(), t); }
}  // namespace minnow

extern "C" void tzset(void) { select_zone(); }

extern "C" struct tm *localtime_r(const time_t *__restrict t, struct tm *__restrict result) {
  const int64_t when = *t;
  if (when >= time_limit || when <= -time_limit) {
    errno = EOVERFLOW;
    return nullptr;
  }
  const LocalTime local = local_time_at(when);
  if (!break_down_time(when + local.offset, result)) {
    errno = EOVERFLOW;
    return nullptr;
  }
  result->tm_isdst = local.isdst;
  result->tm_gmtoff = local.offset;
  result->tm_zone = local.abbreviation;
  return result;
}

extern "C" struct tm *localtime(const time_t *t) {
  static struct tm result;
  return localtime_r(t, &result);
}

// The instant whose local time reads as tm's fields (normalised). Every
// offset the zone uses is tried; an offset that maps back to itself is a
// solution. tm_isdst picks among solutions; a requested DST
// state that no solution has takes the offset of the nearest time that has
// it (probing a week at a time up to 17 years away) or, failing that, one
// hour's difference, as glibc does. A time skipped by a forward change reads
// in the offset on the side of the change that has the DST state asked for,
// with tm_isdst -1 in the offset before the change.
extern "C" time_t mktime(struct tm *tm) {
  const int64_t local = seconds_of_fields(tm);
  const int wanted = tm->tm_isdst;
  // Candidate offsets: those in force within 30 hours, and every offset the
  // zone ever uses (a rule may keep one of its offsets for mere hours).
  long offsets[11 + 256 + 2];
  int offset_count = 0;
  const auto add = [&](long offset) {
    for (int i = 0; i < offset_count; ++i)
      if (offsets[i] == offset) return;
    offsets[offset_count++] = offset;
  };
  for (int k = -5; k <= 5; ++k) add(local_time_at(local + k * 21600).offset);
  const int near_count = offset_count;
  const Zone *zone = current;
  if (zone != nullptr) {
    for (size_t i = 0; i < zone->type_count; ++i) add(zone->types[i].offset);
    if (zone->has_rule) {
      add(zone->rule.offsets[0]);
      add(zone->rule.offsets[1]);
    }
  }
  bool found = false, found_matching = false;
  int64_t best = 0;
  int best_isdst = 0;
  for (int i = 0; i < offset_count; ++i) {
    const int64_t t = local - offsets[i];
    const LocalTime at = local_time_at(t);
    if (at.offset != offsets[i]) continue;
    const bool matching = wanted < 0 || (at.isdst != 0) == (wanted > 0);
    if (!found || (matching && !found_matching) || (matching == found_matching && t < best)) {
      best = t;
      best_isdst = at.isdst;
      found_matching = matching;
    }
    found = true;
  }
  if (!found) {
    // Skipped by a forward change: the earliest instant the offsets near it
    // give falls before the change, and reads in the offset before it.
    long largest = offsets[0];
    for (int i = 1; i < near_count; ++i)
      if (offsets[i] > largest) largest = offsets[i];
    const LocalTime before = local_time_at(local - largest);
    const LocalTime after = local_time_at(local - before.offset);
    best = local - before.offset;
    if (wanted >= 0 && (before.isdst != 0) == (wanted > 0)) {
      found_matching = true;
    } else if (wanted >= 0 && (after.isdst != 0) == (wanted > 0)) {
      best = local - after.offset;
      found_matching = true;
    }
  }
  if (wanted >= 0 && !found_matching) {
    best_isdst = local_time_at(best).isdst;
    bool probed = false;
    for (int64_t delta = 601200; delta < 536454000 && !probed; delta += 601200)
      for (int direction = -1; direction <= 1 && !probed; direction += 2) {
        const LocalTime at = local_time_at(best + direction * delta);
        if ((at.isdst != 0) == (wanted > 0)) {
          best = local - at.offset;
          probed = true;
        }
      }
    if (!probed) best += 3600 * ((wanted == 0 ? 1 : 0) - (best_isdst == 0 ? 1 : 0));
  }
  struct tm normal;
  const time_t t = best;
  if (localtime_r(&t, &normal) == nullptr) return -1;
  *tm = normal;
  return t;
}
