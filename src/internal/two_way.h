/* SPDX-License-Identifier: MIT */
// The Two-Way string search of Crochemore and Perrin: the first place where
// a needle of m units occurs in a haystack, in time linear in both lengths
// and constant memory beside a 256-entry table. Written over the unit type
// (unsigned char for the byte searches; a wide character type serves the
// wide ones) and a folding rule that maps each unit to the unit it is
// compared as (Exact, or a case folding).
//
// The needle is cut once into a left and a right part at a critical
// position, found from its two maximal suffixes (one under the units'
// order, one under the reverse order). A window is tried by comparing the
// right part left to right, then, if it matched, the left part right to
// left. A mismatch in the right part at needle position i moves the window
// by i - split + 1; a full right part with a mismatch in the left part moves
// it by the needle's period when the whole needle has that period (and the
// units of the window that the move keeps in place are remembered as
// matched, so they are not compared again), or by more than half the needle
// when it has not. A window never compares a haystack unit that an earlier
// window matched in its right part, so every unit of the haystack is read a
// bounded number of times.
//
// Before a window is compared, its last unit is looked up in a table of how
// far the needle's last occurrence of each unit (by its low 8 bits) lies
// from the needle's end: a window that the needle cannot fit moves at once,
// by up to the whole needle. The jump is taken only when nothing is
// remembered from the last window, which keeps the bound above.
//
// The haystack's end may be unknown (a C string): the search asks its Text
// whether the haystack reaches a given unit before reading up to it, and a
// Text for a terminated string finds the terminator lazily, a stretch at a
// time, never past it.
#pragma once

#include <stddef.h>

namespace minnow {
namespace two_way {

// Units compared as themselves.
template <class Unit>
struct Exact {
  [[gnu::always_inline]] static Unit map(Unit u) { return u; }
};

// Where the needle is cut, and how far its windows move.
struct Factorisation {
  size_t split;    // the left part's length: the right part starts here
  size_t period;   // the period of the right part
  bool periodic;   // whether the whole needle has that period
};

// The start of the needle's maximal suffix and that suffix's period, under
// the units' order (Reversed false) or the reverse order (Reversed true).
// A candidate suffix, starting at next, is compared with the best one so
// far, starting at best, offset by offset: the first unequal pair of units
// says which is greater; equal units for a whole period move the candidate
// on by the period.
template <bool Reversed, class Unit, class Fold>
[[gnu::always_inline]] inline size_t maximal_suffix(const Unit *x, size_t m, size_t *period) {
  size_t best = 0, next = 1, offset = 1;
  size_t p = 1;
  while (next + offset <= m) {
    const Unit a = Fold::map(x[next + offset - 1]), b = Fold::map(x[best + offset - 1]);
    if (a == b) {
      if (offset == p) {
        next += p;
        offset = 1;
      } else {
        offset++;
      }
    } else if (Reversed ? b < a : a < b) {
      // The candidate is less: every suffix starting up to here is too.
      next += offset;
      offset = 1;
      p = next - best;
    } else {
      // The candidate is greater: it is the best so far.
      best = next;
      next = best + 1;
      offset = 1;
      p = 1;
    }
  }
  *period = p;
  return best;
}

template <class Unit, class Fold>
Factorisation factorise(const Unit *x, size_t m) {
  size_t forward_period, reverse_period;
  const size_t forward = maximal_suffix<false, Unit, Fold>(x, m, &forward_period);
  const size_t reverse = maximal_suffix<true, Unit, Fold>(x, m, &reverse_period);
  Factorisation f;
  // The later of the two starts is a critical position.
  if (forward >= reverse) {
    f.split = forward;
    f.period = forward_period;
  } else {
    f.split = reverse;
    f.period = reverse_period;
  }
  // The needle has the right part's period when its left part reappears one
  // period on.
  f.periodic = true;
  for (size_t i = 0; i < f.split; i++) {
    if (Fold::map(x[i]) != Fold::map(x[i + f.period])) {
      f.periodic = false;
      break;
    }
  }
  return f;
}

// A haystack of known length: it reaches every unit before its end.
template <class Unit>
struct Bounded {
  const Unit *end;
  [[gnu::always_inline]] bool reaches(const Unit *limit) { return limit <= end; }
};

// The first occurrence of the m units at x (m >= 1) in the haystack from y
// on, or null. text.reaches(p) says whether every unit before p is the
// haystack's (the units from y up to where an earlier call said yes are).
template <class Unit, class Fold, class Text>
const Unit *search(const Unit *y, Text &text, const Unit *x, size_t m) {
  const Factorisation f = factorise<Unit, Fold>(x, m);
  const size_t split = f.split;
  // How far the window may move when its last unit is u: the distance from
  // the needle's last unit with u's low 8 bits to its end; the whole needle
  // when there is none.
  size_t jump[256];
  for (size_t &j : jump) j = m;
  for (size_t i = 0; i < m; i++) jump[static_cast<unsigned char>(Fold::map(x[i]))] = m - 1 - i;

  // remembered: how many of the window's first units are known to match.
  size_t remembered = 0;
  const size_t move = f.periodic ? f.period : (split > m - split ? split : m - split) + 1;
  for (const Unit *window = y; text.reaches(window + m);) {
    if (remembered == 0) {
      const size_t skip = jump[static_cast<unsigned char>(Fold::map(window[m - 1]))];
      if (skip != 0) {
        window += skip;
        continue;
      }
    }
    // The right part, left to right, after what is remembered.
    size_t i = split > remembered ? split : remembered;
    while (i < m && Fold::map(window[i]) == Fold::map(x[i])) i++;
    if (i < m) {
      window += i - split + 1;
      remembered = 0;
      continue;
    }
    // The left part, right to left, down to what is remembered.
    i = split;
    while (i > remembered && Fold::map(window[i - 1]) == Fold::map(x[i - 1])) i--;
    if (i <= remembered) return window;
    window += move;
    if (f.periodic) remembered = m - move;
  }
  return nullptr;
}

}  // namespace two_way
}  // namespace minnow
