#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints log_double.cpp's tables and polynomials.

usage: python3 src/math/log_double_table.py

A positive normal double y = 2^k z has z in [0x1.6bp-1, 0x1.6bp0), split by
its bits into 128 buckets; the bucket holding 1 has 1 at its middle and
invc = 1, so that y near 1 has no tabulated part. Bucket i has invc, the
double nearest 1 over the bucket's middle, and logc = -log(invc) as a head,
a multiple of 2^-42 (as k times log(2)'s 42-bit head is, for |k| < 2^11, so
that their sum is exact), and a tail rounded to a double. r = z invc - 1
then lies within 2^-8 of 0, and log(1 + r) = r + r^2 q(r) with q fitted on
Chebyshev nodes over r's range. Prints the table, q's coefficients (lowest
degree first) and log(2) in two parts as C hex literals, and the fit's
error relative to log(1 + r). Then the same for log2: the table's logc in
base 2 (the head a multiple of 2^-42, as k is), and q divided by log(2).
Needs mpmath.
"""
import mpmath as mp

from fitting import double_value, hex_literal, log1p_fit, round_bits

mp.mp.dps = 60
BUCKETS = 128
OFFSET = 0x3fe6b00000000000  # the bits of z's smallest value
DEGREE = 5


def split(x):
    """x as a multiple of 2^-42 and the rest rounded to a double."""
    head = mp.nint(mp.ldexp(x, 42)) / mp.mpf(2)**42
    return head, round_bits(x - head, 53)


def table(unit):
    rows, low, high = [], mp.mpf(0), mp.mpf(0)
    for i in range(BUCKETS):
        start = double_value(OFFSET + (i << 45))
        end = double_value(OFFSET + ((i + 1) << 45) - 1)
        invc = mp.mpf(1) if start <= 1 <= end else round_bits(2 / (start + end), 53)
        low, high = min(low, start * invc - 1), max(high, end * invc - 1)
        rows.append((invc,) + split(-mp.log(invc) / unit))
    return rows, low, high


def main():
    for unit, suffix, what in ((mp.mpf(1), "", "log"), (mp.log(2), "2", "log2")):
        rows, low, high = table(unit)
        coefficients, worst = log1p_fit(low, high, DEGREE, 2, lambda j: 53)
        if suffix:
            coefficients = [round_bits(c / unit, 53) for c in coefficients]
            print()
        print("// Made by log_double_table.py: r in [%s, %s],\n// fit error relative to log(1 + r): 2^%.1f."
              % (mp.nstr(low, 6), mp.nstr(high, 6), float(mp.log(worst, 2))))
        print(f"constexpr double kTable{suffix}[128][3] = {{  // invc, {what}(c)'s head and tail")
        for row in rows:
            print("    {" + ", ".join(hex_literal(x, 53) for x in row) + "},")
        print("};")
        print(f"constexpr double kQ{suffix}[%d] = {{" % (DEGREE + 1) +
              ", ".join(hex_literal(c, 53) for c in coefficients) + "};")
        if not suffix:
            head, tail = split(mp.log(2))
            print(f"constexpr double kLn2Head = {hex_literal(head, 53)}, kLn2Tail = {hex_literal(tail, 53)};")


if __name__ == "__main__":
    main()
