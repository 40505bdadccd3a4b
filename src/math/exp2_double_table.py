#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints exp2_double.cpp's table and polynomial.

usage: python3 src/math/exp2_double_table.py

2^x = 2^(n/128) 2^r, n = x rounded to a multiple of 1/128 (times 128),
|r| <= 2^-8. The table holds 2^(j/128), j = 0..127, as a head (the nearest
double) and a tail (the rest, rounded to a double); 2^r - 1 = r p(r) with p
of degree 5 fitted on Chebyshev nodes over [-2^-8, 2^-8]. Prints both as C
hex literals, and the fit's error relative to 2^r. Needs mpmath.
"""
import mpmath as mp

from fitting import chebyshev_fit, hex_literal, round_bits

mp.mp.dps = 50
DEGREE = 5
HALF = mp.mpf(2)**-8


def p(r):
    return mp.log(2) if r == 0 else (mp.power(2, r) - 1) / r


def main():
    coefficients = [round_bits(c, 53) for c in chebyshev_fit(p, -HALF, HALF, DEGREE)]
    worst = 0
    for k in range(4001):
        r = -HALF + 2 * HALF * k / 4000
        v = mp.mpf(0)
        for c in reversed(coefficients):
            v = v * r + c
        worst = max(worst, abs((v - p(r)) * r / mp.power(2, r)))
    print("// Made by exp2_double_table.py: fit error relative to 2^r: 2^%.1f."
          % float(mp.log(worst, 2)))
    print("constexpr double kTable[128][2] = {  // 2^(j/128): head, tail")
    for j in range(128):
        v = mp.power(2, mp.mpf(j) / 128)
        head = round_bits(v, 53)
        print(f"    {{{hex_literal(head, 53)}, {hex_literal(round_bits(v - head, 53), 53)}}},")
    print("};")
    print("constexpr double kP[%d] = {" % (DEGREE + 1) +
          ", ".join(hex_literal(c, 53) for c in coefficients) + "};")


if __name__ == "__main__":
    main()
