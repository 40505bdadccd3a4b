// SPDX-License-Identifier: MIT
// stderr, on descriptor 2, unbuffered: each call's text goes out in one
// write.
// Set up at start-up, as stream.h's MINNOW_STANDARD_STREAM says.

#include <stdio.h>

#include "../internal/stream.h"

MINNOW_STANDARD_STREAM(stderr, 2, write, _IONBF);
