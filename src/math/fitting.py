# SPDX-License-Identifier: MIT
"""What the table and polynomial generators in src/math share: rounding an
mpmath value to a number of bits, its C hex literal, and a polynomial
interpolated on Chebyshev nodes (close to the minimax one)."""
import mpmath as mp


def round_bits(x, bits):
    """x rounded to the nearest value with a bits-bit significand."""
    if x == 0:
        return mp.mpf(0)
    m, e = mp.frexp(x)
    return mp.ldexp(mp.nint(mp.ldexp(m, bits)), e - bits)


def hex_literal(x, bits, suffix=""):
    """x, which must have at most bits significant bits, as a C literal."""
    if x == 0:
        return "0.0" + suffix
    sign = "-" if x < 0 else ""
    m, e = mp.frexp(abs(x))
    n, e = int(mp.ldexp(m, bits)), e - bits
    assert mp.ldexp(n, e) == abs(x)
    while n % 2 == 0:
        n, e = n // 2, e + 1
    return f"{sign}{n:#x}p{e}{suffix}"


def chebyshev_fit(f, low, high, degree):
    """The coefficients, lowest degree first, of the polynomial of the given
    degree that matches f on the Chebyshev nodes of [low, high]."""
    n = degree + 1
    nodes = [(low + high) / 2 + (high - low) / 2 * mp.cos(mp.pi * (k + mp.mpf(1) / 2) / n)
             for k in range(n)]
    c = mp.lu_solve(mp.matrix([[x**j for j in range(n)] for x in nodes]),
                    mp.matrix([f(x) for x in nodes]))
    return [c[j] for j in range(n)]


def log1p_fit(low, high, degree, power, bits):
    """For the logarithm kernels: q with log(1 + r) = r - ... + r^power q(r)
    (power 2: log(1 + r) = r + r^2 q(r); power 3: r - r^2/2 + r^3 q(r)),
    fitted over [low, high] on Chebyshev nodes, coefficient j rounded to
    bits(j) bits. Returns the coefficients, lowest degree first, and the
    fit's largest error relative to log(1 + r)."""
    head = [mp.mpf(0), mp.mpf(1), mp.mpf(-1) / 2][:power]  # the exact terms below r^power

    def q(r):
        if r == 0:
            return mp.mpf(-1)**(power + 1) / power
        return (mp.log1p(r) - sum(c * r**j for j, c in enumerate(head))) / r**power

    coefficients = [round_bits(c, bits(j))
                    for j, c in enumerate(chebyshev_fit(q, low, high, degree))]
    worst = 0
    for k in range(4001):
        r = low + (high - low) * k / 4000
        if r == 0:
            continue
        p = mp.mpf(0)
        for x in reversed(coefficients):
            p = p * r + x
        worst = max(worst, abs((p - q(r)) * r**power / mp.log1p(r)))
    return coefficients, worst


def double_value(bits):
    """The positive normal double with these bits."""
    return mp.ldexp(1 + mp.mpf(bits & (2**52 - 1)) / 2**52, (bits >> 52) - 1023)
