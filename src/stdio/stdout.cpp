// SPDX-License-Identifier: MIT
// stdout, on descriptor 1, unbuffered as minnow's console is: each call's
// text goes out in one write, in order with printf, puts and write, and
// nothing waits in a buffer for a bare exit to lose (standard mode buffers
// it, in standard_streams.cpp).
// Set up at start-up, as stream.h's MINNOW_STANDARD_STREAM says.

#include <stdio.h>

#include "../internal/stream.h"

MINNOW_STANDARD_STREAM(stdout, 1, write, _IONBF);
