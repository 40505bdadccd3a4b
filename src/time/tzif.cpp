// SPDX-License-Identifier: MIT
// TZif files, as tzcode writes them into /usr/share/zoneinfo: the table of
// changes and local time types (the 64-bit data of version 2 and later,
// else the 32-bit data of version 1) and the footer's TZ string for times
// past the table. A damaged or oversized file is refused, never read past
// its end.
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include "../internal/allocate.h"
#include "zone.h"
#include "../internal/secure.h"

MINNOW_GIVES_DESCRIPTORS();

namespace minnow::zone {

namespace {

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
        minnow::release(data);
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
      minnow::release(data);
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
  if (zone->times == nullptr || zone->indices == nullptr || zone->types == nullptr) return false;
  for (size_t i = 0; i < count; ++i, p += time_size)
    zone->times[i] = time_size == 8 ? big64(p) : static_cast<int32_t>(big32(p));
  for (size_t i = 0; i < count; ++i, ++p) {
    if (*p >= type_count) return false;
    zone->indices[i] = *p;
  }
  const unsigned char *type_data = p;
  p += type_count * 6;
  // The abbreviations, each interned from its index up to its null
  // character (or the end of the block).
  const char *abbreviations = reinterpret_cast<const char *>(p);
  p += chars;
  for (size_t i = 0; i < type_count; ++i) {
    const unsigned char *t = type_data + i * 6;
    zone->types[i].offset = static_cast<int32_t>(big32(t));
    zone->types[i].isdst = t[4] != 0;
    const size_t from = t[5] < chars ? t[5] : chars;
    size_t to = from;
    while (to < chars && abbreviations[to] != 0) ++to;
    zone->types[i].abbreviation = intern_name(abbreviations + from, to - from);
    if (zone->types[i].abbreviation == nullptr) return false;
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
      parse_rule(text, &zone->rule);
      zone->has_rule = true;
    }
  }
  return true;
}

}  // namespace

bool load_file(Zone *zone, const char *path) {
  size_t size = 0;
  unsigned char *data = read_file(path, &size);
  if (data == nullptr) return false;
  const bool ok = parse_tzif(data, size, zone);
  minnow::release(data);
  if (!ok) {
    release_file(zone);
    zone->has_rule = false;
  }
  return ok;
}

void release_file(Zone *zone) {
  minnow::release(zone->times);
  minnow::release(zone->indices);
  minnow::release(zone->types);
  zone->times = nullptr;
  zone->indices = nullptr;
  zone->types = nullptr;
  zone->count = zone->type_count = 0;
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

}  // namespace minnow::zone
