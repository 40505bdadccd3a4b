// SPDX-License-Identifier: MIT
// qsort and bsearch.
//
// qsort is a stable merge sort. Runs of up to eight elements are sorted by
// insertion; above that each half is sorted and the halves merged, the
// sorted halves landing alternately in the array and in a buffer of the
// array's size, so that every level of the recursion moves each element
// once and no copy back is needed. Two halves already in order (the last of
// the left not above the first of the right) are moved without comparing
// further, which makes sorted input cost n - 1 comparisons per level at
// most. Elements of 4 and 8 bytes move as single words, others word by word
// or byte by byte.
//
// The buffer: up to 2 KiB on the stack; above that one heap block kept from
// call to call and grown when an array needs more (the exact core's heap
// never frees, so a block per call would use up memory). A comparison function
// that calls qsort itself finds the kept block busy and gets a block of its
// own. When the heap refuses, the array is sorted in place, still stably:
// halves merged by rotations, O(n log^2 n).

#include <stdint.h>
#include <stdlib.h>

#include "../internal/allocate.h"

namespace {

using Compare = int (*)(const void *, const void *);

typedef uint32_t word4 __attribute__((aligned(1), may_alias));
typedef uint64_t word8 __attribute__((aligned(1), may_alias));

// How elements move: one word (4 or 8 bytes) or a run of bytes.
template <size_t fixed>
struct Mover {
  size_t size;
  void copy(char *to, const char *from) const {
    if constexpr (fixed == 4) {
      *reinterpret_cast<word4 *>(to) = *reinterpret_cast<const word4 *>(from);
    } else if constexpr (fixed == 8) {
      *reinterpret_cast<word8 *>(to) = *reinterpret_cast<const word8 *>(from);
    } else if (size % 8 == 0) {
      for (size_t i = 0; i < size; i += 8)
        *reinterpret_cast<word8 *>(to + i) = *reinterpret_cast<const word8 *>(from + i);
    } else {
      for (size_t i = 0; i < size; i++) to[i] = from[i];
    }
  }
  void copy_run(char *to, const char *from, size_t count) const {
    const size_t bytes = count * step();
    for (size_t i = 0; i < bytes; i += step()) copy(to + i, from + i);
  }
  void swap(char *a, char *b) const {
    if constexpr (fixed == 4) {
      const uint32_t t = *reinterpret_cast<word4 *>(a);
      *reinterpret_cast<word4 *>(a) = *reinterpret_cast<word4 *>(b);
      *reinterpret_cast<word4 *>(b) = t;
    } else if constexpr (fixed == 8) {
      const uint64_t t = *reinterpret_cast<word8 *>(a);
      *reinterpret_cast<word8 *>(a) = *reinterpret_cast<word8 *>(b);
      *reinterpret_cast<word8 *>(b) = t;
    } else {
      for (size_t i = 0; i < size; i++) {
        const char t = a[i];
        a[i] = b[i];
        b[i] = t;
      }
    }
  }
  size_t step() const { return fixed != 0 ? fixed : size; }
};

constexpr size_t insertion_limit = 8;

template <size_t fixed>
struct Sorter {
  Mover<fixed> move;
  Compare compare;

  size_t step() const { return move.step(); }
  char *at(char *base, size_t i) const { return base + i * step(); }

  // Stable: an element passes only greater ones on its way down.
  void insertion(char *a, size_t n) const {
    for (size_t i = 1; i < n; i++)
      for (size_t j = i; j > 0 && compare(at(a, j - 1), at(a, j)) > 0; j--) move.swap(at(a, j - 1), at(a, j));
  }

  // Merges from[0, left) and from[left, n) into to; on a tie the left one
  // goes first.
  void merge(char *from, size_t left, size_t n, char *to) const {
    char *l = from, *l_end = at(from, left);
    char *r = l_end, *r_end = at(from, n);
    if (compare(l_end - step(), r) <= 0) {
      move.copy_run(to, from, n);
      return;
    }
    while (l != l_end && r != r_end) {
      if (compare(r, l) < 0) {
        move.copy(to, r);
        r += step();
      } else {
        move.copy(to, l);
        l += step();
      }
      to += step();
    }
    move.copy_run(to, l, static_cast<size_t>(l_end - l) / step());
    to += l_end - l;
    move.copy_run(to, r, static_cast<size_t>(r_end - r) / step());
  }

  // Sorts a[0, n), using buffer[0, n) for the halves.
  void sort_in_place(char *a, char *buffer, size_t n) const {
    if (n <= insertion_limit) {
      insertion(a, n);
      return;
    }
    const size_t left = n / 2;
    sort_into(a, buffer, left);
    sort_into(at(a, left), at(buffer, left), n - left);
    merge(buffer, left, n, a);
  }

  // Sorts a[0, n) into to[0, n); a's contents are then scratch.
  void sort_into(char *a, char *to, size_t n) const {
    if (n <= insertion_limit) {
      insertion(a, n);
      move.copy_run(to, a, n);
      return;
    }
    const size_t left = n / 2;
    sort_in_place(a, to, left);
    sort_in_place(at(a, left), at(to, left), n - left);
    merge(a, left, n, to);
  }

  // Without a buffer.
  void reverse(char *first, char *last) const {
    while (first < last) {
      last -= step();
      if (first == last) break;
      move.swap(first, last);
      first += step();
    }
  }

  // [first, middle) [middle, last) -> [middle, last) [first, middle)
  void rotate(char *first, char *middle, char *last) const {
    reverse(first, middle);
    reverse(middle, last);
    reverse(first, last);
  }

  // Merges the sorted runs a[0, left) and a[left, left + right) in place.
  void merge_in_place(char *a, size_t left, size_t right) const {
    while (left != 0 && right != 0) {
      if (left + right == 2) {
        if (compare(at(a, 1), a) < 0) move.swap(a, at(a, 1));
        return;
      }
      char *second = at(a, left);
      size_t cut_left, cut_right;
      if (left > right) {
        cut_left = left / 2;
        // the first of the right run not below the key: lower bound
        const char *key = at(a, cut_left);
        size_t low = 0, high = right;
        while (low < high) {
          const size_t mid = low + (high - low) / 2;
          if (compare(at(second, mid), key) < 0) low = mid + 1;
          else high = mid;
        }
        cut_right = low;
      } else {
        cut_right = right / 2;
        // the first of the left run above the key: upper bound
        const char *key = at(second, cut_right);
        size_t low = 0, high = left;
        while (low < high) {
          const size_t mid = low + (high - low) / 2;
          if (compare(key, at(a, mid)) < 0) high = mid;
          else low = mid + 1;
        }
        cut_left = low;
      }
      rotate(at(a, cut_left), second, at(second, cut_right));
      // The smaller side recursively, the larger one by the loop.
      const size_t middle = cut_left + cut_right;
      if (cut_left + cut_right < (left - cut_left) + (right - cut_right)) {
        merge_in_place(a, cut_left, cut_right);
        a = at(a, middle);
        left -= cut_left;
        right -= cut_right;
      } else {
        merge_in_place(at(a, middle), left - cut_left, right - cut_right);
        left = cut_left;
        right = cut_right;
      }
    }
  }

  void sort_without_buffer(char *a, size_t n) const {
    if (n <= insertion_limit) {
      insertion(a, n);
      return;
    }
    const size_t left = n / 2;
    sort_without_buffer(a, left);
    sort_without_buffer(at(a, left), n - left);
    merge_in_place(a, left, n - left);
  }

  void sort(char *a, char *buffer, size_t n) const {
    if (buffer != nullptr) sort_in_place(a, buffer, n);
    else sort_without_buffer(a, n);
  }
};

constexpr size_t stack_buffer_bytes = 2048;

char *kept_buffer;
size_t kept_bytes;
bool kept_busy;

}  // namespace

extern "C" {

void qsort(void *base, size_t count, size_t size, Compare compare) {
  if (count < 2 || size == 0) return;
  char *a = static_cast<char *>(base);
  alignas(16) char stack_buffer[stack_buffer_bytes];
  char *buffer = nullptr;
  bool holds_kept = false;
  size_t bytes = 0;
  if (!__builtin_mul_overflow(count, size, &bytes)) {
    if (bytes <= stack_buffer_bytes) {
      buffer = stack_buffer;
    } else if (!kept_busy) {
      if (kept_bytes < bytes) {
        char *grown = static_cast<char *>(minnow::allocate(bytes));
        if (grown != nullptr) {
          minnow::release(kept_buffer);
          kept_buffer = grown;
          kept_bytes = bytes;
        }
      }
      if (kept_bytes >= bytes) {
        buffer = kept_buffer;
        holds_kept = kept_busy = true;
      }
    } else {
      buffer = static_cast<char *>(minnow::allocate(bytes));
    }
  }
  if (size == 4) Sorter<4>{{4}, compare}.sort(a, buffer, count);
  else if (size == 8) Sorter<8>{{8}, compare}.sort(a, buffer, count);
  else Sorter<0>{{size}, compare}.sort(a, buffer, count);
  if (holds_kept) kept_busy = false;
  else if (buffer != nullptr && buffer != stack_buffer) minnow::release(buffer);
}

void *bsearch(const void *key, const void *base, size_t count, size_t size, Compare compare) {
  const char *low = static_cast<const char *>(base);
  while (count > 0) {
    const char *middle = low + (count / 2) * size;
    const int order = compare(key, middle);
    if (order == 0) return const_cast<char *>(middle);
    if (order > 0) {
      low = middle + size;
      count -= count / 2 + 1;
    } else {
      count /= 2;
    }
  }
  return nullptr;
}

}  // extern "C"
