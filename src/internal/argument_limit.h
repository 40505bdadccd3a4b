/* SPDX-License-Identifier: MIT */
// NL_ARGMAX of limits.h (include/freestanding/limits.h): the highest
// argument a format may name by its position (%4096$d), for the formatter's
// positional pass and the scanner alike. The library's own sources see the
// compiler's limits.h, which need not define it.
#pragma once

namespace minnow {

constexpr int argument_limit = 4096;

}  // namespace minnow
