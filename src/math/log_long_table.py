#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints log_long.cpp's table and polynomial (the kernel is in log_long.h).

usage: python3 src/math/log_long_table.py

x = 2^m v, v in [1, 2), is split by the 7 bits of v after the point into
128 buckets. Bucket i has invc, a 16-bit approximation of 1/v there (1 in
the first bucket, 1/2 in the last, so that log(x) near 1 has no tabulated
part), stored times 2^-15 (the scale of v's 16-bit head), and
t = -log(invc) as a double-double whose head is a multiple of 2^-48, as m
times log(2)'s 48-bit head is, so that their sum is exact. From bucket 53
on (v above about sqrt(2)) t is taken less log(2) and m counts one more,
so that x just below a power of two does not cancel against m log(2).

r = v invc - 1 then lies in [-2^-8, 2^-7], and log(1 + r) = r - r^2/2 + r^3 q(r)
with q of degree 7, fitted on Chebyshev nodes over that interval; its
first two coefficients are long doubles, the rest (multiplied by r^2 or
more, below 2^-14 of q) doubles. Prints the
table and q's coefficients (lowest degree first) as C hex literals, and
the fit's error relative to log(1 + r). Needs mpmath.
"""
import mpmath as mp

from fitting import hex_literal, log1p_fit, round_bits

mp.mp.dps = 60
BUCKETS = 128
SPLIT = 53
DEGREE = 7
LONG = 2  # q's first coefficients are long doubles; the rest, below 2^-14 of q, doubles






def table():
    rows, low, high = [], mp.mpf(0), mp.mpf(0)
    for i in range(BUCKETS):
        start, end = 1 + mp.mpf(i) / BUCKETS, 1 + mp.mpf(i + 1) / BUCKETS
        if i == 0:
            invc = mp.mpf(1)
        elif i == BUCKETS - 1:
            invc = mp.mpf(1) / 2
        else:
            invc = round_bits(2 / (start + end), 16)
        low, high = min(low, start * invc - 1), max(high, end * invc - 1)
        t = -mp.log(invc) - (mp.log(2) if i >= SPLIT else 0)
        hi = mp.nint(mp.ldexp(t, 48)) / 2**48  # so that m log(2)'s 48-bit head plus hi is exact
        rows.append((invc, hi, round_bits(t - hi, 53) if t - hi else mp.mpf(0)))
    return rows, low, high


def main():
    rows, low, high = table()
    coefficients, worst = log1p_fit(low, high, DEGREE, 3, lambda j: 64 if j < LONG else 53)
    print("// Made by log_long_table.py: r in [%s, %s],\n// fit error relative to log(1 + r): 2^%.1f."
          % (mp.nstr(low, 6), mp.nstr(high, 6), float(mp.log(worst, 2))))
    print("const float kInvC[128] = {  // invc 2^-15")
    for k in range(0, BUCKETS, 8):
        print("    " + " ".join(f"{int(invc * 2**16):#x}p-31f," for invc, _, _ in rows[k:k + 8]))
    print("};")
    print("const double kLogC[128][2] = {")
    for _, hi, lo in rows:
        print(f"    {{{hex_literal(hi, 53, '')}, {hex_literal(lo, 53, '')}}},")
    print("};")
    print("const long double kQ[%d] = {" % LONG +
          ", ".join(hex_literal(c, 64, "L") for c in coefficients[:LONG]) + "};")
    print("const double kQTail[%d] = {" % (DEGREE + 1 - LONG) +
          ", ".join(hex_literal(c, 53, "") for c in coefficients[LONG:]) + "};")


if __name__ == "__main__":
    main()
