// SPDX-License-Identifier: MIT
// __minnow_sprintf_any: standard mode's sprintf (snprintf.cpp) for a format that stdio.h could not check (not a
// literal, or one with a position, %m or a conversion the complete
// directives do not know), with the positional pass linked (sink.h,
// bits/format.h). An object of its own: an integer-only program's
// --wrap=__minnow_sprintf reaches its jump.

#include "../internal/sink.h"

MINNOW_ANY_ENTRY(__minnow_sprintf_any, __minnow_sprintf, __minnow_rare_directive);
