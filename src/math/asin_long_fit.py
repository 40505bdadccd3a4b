#!/usr/bin/env python3
"""Prints asin_long.cpp's polynomial.

usage: python3 src/math/asin_long_fit.py

asin(x) = x + x z S(z), z = x^2, for |x| < 1/2: S fitted on Chebyshev
nodes over z in [0, 1/4], of degree 15 (the Taylor series needs 30 terms
for the same error). The first 4 coefficients are long doubles; the rest,
multiplied by z^4 or a higher power (at most 2^-8), doubles. Prints the
coefficients, lowest degree first, as C hex literals, and the fit's error
relative to asin(x). Needs mpmath.
"""
import mpmath as mp

from fitting import chebyshev_fit, hex_literal, round_bits

mp.mp.dps = 60
DEGREE = 15
LONG = 4
TOP = mp.mpf(1) / 4


def s(z):
    if z == 0:
        return mp.mpf(1) / 6
    x = mp.sqrt(z)
    return (mp.asin(x) - x) / (x * z)






def main():
    n = DEGREE + 1
    c = chebyshev_fit(s, 0, TOP, DEGREE)
    coefficients = [round_bits(c[j], 64 if j < LONG else 53) for j in range(n)]
    worst = 0
    for k in range(1, 4001):
        z = TOP * k / 4000
        p = mp.mpf(0)
        for v in reversed(coefficients):
            p = p * z + v
        x = mp.sqrt(z)
        worst = max(worst, abs((p - s(z)) * x * z / mp.asin(x)))
    print("// Made by asin_long_fit.py: fit error relative to asin(x) 2^%.1f." %
          float(mp.log(worst, 2)))
    # (asin_long.cpp holds them as clang-format lays them out)
    print("constexpr long double kHead[%d] = {" % LONG +
          ", ".join(hex_literal(v, 64, "L") for v in coefficients[:LONG]) + "};")
    print("constexpr double kTail[%d] = {" % (n - LONG) +
          ", ".join(hex_literal(v, 53, "") for v in coefficients[LONG:]) + "};")


if __name__ == "__main__":
    main()
