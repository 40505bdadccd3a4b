#!/usr/bin/env python3
"""Prints the polynomials of asin_float.cpp (asinf) and asin_double.cpp (asin).

usage: python3 src/math/asin_fit.py DEGREE

asin(x) = x + x z S(z), z = x^2, for |x| <= 1/2: S of degree DEGREE (6 for
float, 12 for double) fitted on Chebyshev nodes over z in [0, 1/4],
coefficients doubles (lowest degree first), and the fit's error relative
to asin(x). Needs mpmath.
"""
import sys

import mpmath as mp

from fitting import chebyshev_fit, hex_literal, round_bits

mp.mp.dps = 40
DEGREE = int(sys.argv[1]) if len(sys.argv) > 1 else 6
TOP = mp.mpf(1) / 4


def s(z):
    if z == 0:
        return mp.mpf(1) / 6
    x = mp.sqrt(z)
    return (mp.asin(x) - x) / (x * z)


def main():
    coefficients = [round_bits(v, 53) for v in chebyshev_fit(s, 0, TOP, DEGREE)]
    worst = 0
    for k in range(1, 4001):
        z = TOP * k / 4000
        p = mp.mpf(0)
        for v in reversed(coefficients):
            p = p * z + v
        x = mp.sqrt(z)
        worst = max(worst, abs((p - s(z)) * x * z / mp.asin(x)))
    print("// Made by asin_fit.py: fit error relative to asin(x) 2^%.1f." %
          float(mp.log(worst, 2)))
    print("constexpr double kS[%d] = {" % (DEGREE + 1) +
          ", ".join(hex_literal(v, 53) for v in coefficients) + "};")


if __name__ == "__main__":
    main()
