#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the coefficients of trig_float.cpp's sin_poly and cos_poly.

usage: python3 src/math/sincos_float_fit.py

sin(y) = y + y z S(z) and cos(y) = 1 + z C(z), z = y*y, for |y| <= pi/4 +
2^-19 (the reduced argument of a float): S of degree 3 and C of degree 4,
fitted on Chebyshev nodes over z in [0, (pi/4 + 2^-19)^2]. Prints each
polynomial's coefficients, highest degree first, as C hex literals, and
the fit's error relative to the result. Needs mpmath.
"""
import mpmath as mp

mp.mp.dps = 40
top = (mp.pi / 4 + mp.mpf(2) ** -19) ** 2


def sine_part(z):
    if z == 0:
        return mp.mpf(-1) / 6
    y = mp.sqrt(z)
    return (mp.sin(y) - y) / (y * z)


def cosine_part(z):
    if z == 0:
        return mp.mpf(-1) / 2
    return (mp.cos(mp.sqrt(z)) - 1) / z


for name, f, degree in (("sin_poly", sine_part, 3), ("cos_poly", cosine_part, 4)):
    poly, err = mp.chebyfit(f, [0, top], degree + 1, error=True)
    print(f"{name}: relative error 2^{mp.nstr(mp.log(err * top, 2), 4)}")
    print("  " + ", ".join(float(c).hex() for c in poly))
