/* SPDX-License-Identifier: MIT */
// The scanner's parts shared by its objects: the core, which runs the
// format and every conversion but the floating-point ones, in two copies
// (scan_directives.h: scan.cpp's without positions and %m, and
// scan_rare.cpp's full one, which takes the other's place where it is
// linked), and the floating-point conversions (scan_float.cpp), which hold
// scan() itself and the public scanning functions, so that any program
// calling them links the floating-point conversions, while a program linked
// with the integer-only entry point (-Wl,--wrap=sscanf, see bits/scan.h)
// links none of them.
#pragma once

#include <stdarg.h>
#include <stdio.h>

#include "source.h"

namespace minnow {

// How one conversion ended.
enum class Scanned : unsigned char {
  converted,   // a value was read (and stored, unless suppressed)
  no_match,    // the input does not hold one: a matching failure
  no_input,    // the input ended (or failed) before the conversion's first byte
  no_memory,   // the text did not fit and malloc failed
};

// The next byte within a width: -1 at the end of input or once the width is
// used up (a negative width has no end).
inline int source_take(Source &s, int &width) {
  if (width == 0) return -1;
  if (width > 0) width--;
  return source_get(s);
}

// Reads one floating-point conversion (a A e E f F g G) of the given width
// (negative: none) and length ('l', 'j', 'z', 't' for double; 'L' and 'q'
// for long double; otherwise float), storing the value at dest unless dest
// is null.
using FloatScanner = Scanned(Source &s, int width, char length, void *dest);
Scanned scan_float(Source &s, int width, char length, void *dest);

// Runs a whole format as scan() does, reading floating-point conversions
// with floats; without it (the integer-only entry point), such a conversion
// ends the program loudly. The copy without positions and %m traps at one:
// only a call that bypasses stdio.h's routing of formats can reach it.
int scan_with(Source &s, const char *format, va_list args, FloatScanner *floats);

// Placed in a function's body, links the scanner's full copy, with
// positions and %m (scan_rare.cpp), into every program that links the
// function.
#define MINNOW_LINK_FULL_SCANNER()                    \
  asm volatile(".globl __minnow_full_scanner\n\t" \
               ".reloc ., R_X86_64_NONE, __minnow_full_scanner")

// sscanf's body: the string text is the source's one window.
int string_scan(const char *text, const char *format, va_list args, FloatScanner *floats);

// fscanf's body (stream_scan.cpp): the stream's read window is the source's
// window, refilled block by block; the byte that ended the last conversion
// stays unread in the stream.
int stream_scan(FILE *f, const char *format, va_list args, FloatScanner *floats);

}  // namespace minnow
