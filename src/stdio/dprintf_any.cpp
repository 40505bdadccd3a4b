// SPDX-License-Identifier: MIT
// __minnow_dprintf_any: dprintf (snprintf.cpp) for a format that stdio.h could not check (not a
// literal, or one with a position, %m or a conversion the complete
// directives do not know), with the positional pass linked (sink.h,
// bits/format.h). An object of its own: an integer-only program's
// --wrap=dprintf reaches its jump.

#include "../internal/sink.h"

MINNOW_ANY_ENTRY(__minnow_dprintf_any, dprintf, __minnow_rare_directive);
