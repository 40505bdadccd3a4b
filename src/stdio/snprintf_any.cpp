// SPDX-License-Identifier: MIT
// __minnow_snprintf_any: snprintf (snprintf.cpp) for a format that stdio.h could not check (not a
// literal, or one with a position, %m or a conversion the complete
// directives do not know), with the positional pass linked (sink.h,
// bits/format.h). An object of its own: an integer-only program's
// --wrap=snprintf reaches its jump.

#include "../internal/sink.h"

MINNOW_ANY_ENTRY(__minnow_snprintf_any, snprintf, __minnow_rare_directive);
