// SPDX-License-Identifier: MIT
// __minnow_sscanf_any: sscanf (scan_float.cpp) for a format that stdio.h
// could not check (not a literal, or one with a position or %m), with the
// scanner's full copy linked (scan_rare.cpp, bits/scan.h). An object of its
// own: an integer-only program's --wrap=sscanf reaches its jump.

#include "../internal/sink.h"

MINNOW_ANY_ENTRY(__minnow_sscanf_any, sscanf, __minnow_full_scanner);
