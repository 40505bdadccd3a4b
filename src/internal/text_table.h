/* SPDX-License-Identifier: MIT */
// A table of short texts kept as one blob: the texts one after another, in
// the order of their numbers, each ended by a NUL, and the offset of each in
// the blob as a 16-bit number that the compiler works out from the blob
// itself. The table costs the texts plus two bytes a text, not a pointer (and
// a relocation) per text, and no offset is written by hand.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace minnow {

// How many NUL-ended texts a string literal holds (its own terminator, after
// the last one, does not count).
template <size_t size>
constexpr size_t text_count(const char (&blob)[size]) {
  size_t count = 0;
  for (size_t i = 0; i + 1 < size; i++) count += blob[i] == 0;
  return count;
}

template <size_t count>
struct TextOffsets {
  uint16_t at[count];
};

// The offset of each of the first count texts of blob.
template <size_t count, size_t size>
constexpr TextOffsets<count> text_offsets(const char (&blob)[size]) {
  static_assert(size <= 65536, "16-bit offsets reach every text");
  TextOffsets<count> offsets{};
  size_t at = 0;
  for (size_t i = 0; i < count; i++) {
    offsets.at[i] = static_cast<uint16_t>(at);
    while (blob[at] != 0) at++;
    at++;
  }
  return offsets;
}

}  // namespace minnow
