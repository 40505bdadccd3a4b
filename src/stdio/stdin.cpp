// SPDX-License-Identifier: MIT
// stdin, on descriptor 0, reading in blocks of BUFSIZ, and getchar.
// Set up at start-up, as stream.h's MINNOW_STANDARD_STREAM says.

#include <stdio.h>

#include "../internal/stream.h"

MINNOW_STANDARD_STREAM(stdin, 0, read, _IOFBF);

extern "C" int getchar(void) { return minnow::get_char(stdin); }
