#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the polynomials of the odd functions near 0: asin in
asin_float.cpp (asinf), asin_double.cpp (asin) and asin_long.cpp (asinl
below 1/2), tanh in tanh_double.cpp (tanh below 0.55).

usage: python3 src/math/odd_fit.py FUNCTION DEGREE [LONG]

f(x) = x + x z S(z), z = x^2, for |x| <= 1/2 (asin) or 0.55 (tanh): S of
degree DEGREE (asin: 6 for float, 12 for double, 15 for long double; tanh:
11) fitted on Chebyshev nodes over z. Without LONG, the coefficients are
doubles (kS); with it, the first LONG are long doubles (kHead: 4 for long
double asin, the rest multiplied by z^4 or a higher power, at most 2^-8)
and the rest doubles (kTail). Prints them lowest degree first, as C hex
literals, and the fit's error relative to f(x). Needs mpmath.
"""
import sys

import mpmath as mp

from fitting import chebyshev_fit, hex_literal, round_bits

mp.mp.dps = 60
NAME = sys.argv[1]
F, TOP, S0 = {"asin": (mp.asin, mp.mpf(1) / 4, mp.mpf(1) / 6),
              "tanh": (mp.tanh, mp.mpf("0.55")**2, mp.mpf(-1) / 3)}[NAME]  # S0: S(0)
DEGREE = int(sys.argv[2])
LONG = int(sys.argv[3]) if len(sys.argv) > 3 else 0


def s(z):
    if z == 0:
        return S0
    x = mp.sqrt(z)
    return (F(x) - x) / (x * z)


def main():
    coefficients = [round_bits(v, 64 if j < LONG else 53)
                    for j, v in enumerate(chebyshev_fit(s, 0, TOP, DEGREE))]
    worst = 0
    for k in range(1, 4001):
        z = TOP * k / 4000
        p = mp.mpf(0)
        for v in reversed(coefficients):
            p = p * z + v
        x = mp.sqrt(z)
        worst = max(worst, abs((p - s(z)) * x * z / F(x)))
    print("// Made by odd_fit.py: fit error relative to %s(x) 2^%.1f." %
          (NAME, float(mp.log(worst, 2))))
    # (the sources hold them as clang-format lays them out)
    if LONG:
        print("constexpr long double kHead[%d] = {" % LONG +
              ", ".join(hex_literal(v, 64, "L") for v in coefficients[:LONG]) + "};")
        print("constexpr double kTail[%d] = {" % (DEGREE + 1 - LONG) +
              ", ".join(hex_literal(v, 53) for v in coefficients[LONG:]) + "};")
    else:
        print("constexpr double kS[%d] = {" % (DEGREE + 1) +
              ", ".join(hex_literal(v, 53) for v in coefficients) + "};")


if __name__ == "__main__":
    main()
