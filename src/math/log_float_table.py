#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints log_float.h's table and polynomial.

usage: python3 src/math/log_float_table.py

A positive double y = 2^k z has z in [0x1.6ap-1, 0x1.6ap0), split by its
bits into 64 buckets; the bucket holding 1 has 1 at its middle, so that
y near 1 has no tabulated part. Bucket i has invc, the double nearest 1 over
the bucket's middle (exactly 1 for that bucket), and logc = -log(invc)
rounded to a double. r = z invc - 1 then lies within about 2^-7 of 0, and
log(1 + r) = r + r^2 q(r) with q of degree 3, fitted on Chebyshev nodes
over r's range. Prints the table and q's coefficients (lowest degree first)
as C hex literals, and the fit's error relative to log(1 + r). Needs mpmath.
"""
import mpmath as mp

from fitting import double_value, hex_literal, log1p_fit, round_bits

mp.mp.dps = 50
BUCKETS = 64
OFFSET = 0x3fe6a00000000000  # the bits of z's smallest value
DEGREE = 3


def table():
    rows, low, high = [], mp.mpf(0), mp.mpf(0)
    for i in range(BUCKETS):
        start = double_value(OFFSET + (i << 46))
        end = double_value(OFFSET + ((i + 1) << 46) - 1)
        if start <= 1 <= end:
            invc = mp.mpf(1)
        else:
            invc = round_bits(2 / (start + end), 53)
        low, high = min(low, start * invc - 1), max(high, end * invc - 1)
        rows.append((invc, round_bits(-mp.log(invc), 53)))
    return rows, low, high


def main():
    rows, low, high = table()
    coefficients, worst = log1p_fit(low, high, DEGREE, 2, lambda j: 53)
    print("// Made by log_float_table.py: r in [%s, %s],\n// fit error relative to log(1 + r): 2^%.1f."
          % (mp.nstr(low, 6), mp.nstr(high, 6), float(mp.log(worst, 2))))
    print("inline constexpr double kLogTable[64][2] = {  // invc, logc")
    for invc, logc in rows:
        print(f"    {{{hex_literal(invc, 53)}, {hex_literal(logc, 53)}}},")
    print("};")
    print("inline constexpr double kLogQ[%d] = {" % (DEGREE + 1) +
          ", ".join(hex_literal(c, 53) for c in coefficients) + "};")


if __name__ == "__main__":
    main()
