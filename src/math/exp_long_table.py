#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints exp_long.cpp's table of 2^(j/32).

usage: python3 src/math/exp_long_table.py

For j = -32 ... 32, 2^(j/32) = hi + lo: hi rounded to 32 bits, so that hi
times the 32-bit head of the reduced argument is exact, and lo the rest
as a double (hi + lo within 2^-85 of 2^(j/32)). Needs mpmath.
"""
import mpmath as mp

from fitting import hex_literal, round_bits

mp.mp.dps = 50






def main():
    print("// Made by exp_long_table.py: 2^(j/32) = hi + lo for j = -32 ... 32.")
    print("const double kExp2Table[65][2] = {")
    worst = 0
    for j in range(-32, 33):
        v = mp.power(2, mp.mpf(j) / 32)
        hi = round_bits(v, 32)
        lo = round_bits(v - hi, 53) if v != hi else mp.mpf(0)
        worst = max(worst, abs(hi + lo - v) / v)
        print(f"    {{{hex_literal(hi, 32)}, {hex_literal(lo, 53)}}},")
    print("};")
    print("// largest error relative to 2^(j/32): 2^%.1f" % float(mp.log(worst, 2)))


if __name__ == "__main__":
    main()
