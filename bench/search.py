#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The substring searches (bench/programs/search.c) on minnow and other C
libraries: strstr, memmem and strcasestr, each on an ordinary case (a word
in a log line, a phrase at the end of 64 KiB of words) and on the two that
make a search by every position quadratic (a needle of 19,999 'a' and a 'b'
in 2 MiB of 'a'; 10,000 "ab" and a 'b' in 2 MiB of "ab").

usage: python3 bench/search.py [BUILD_DIR] [--repetitions N] [--limit SECONDS]

Builds search.c -O2 -static on minnow in standard mode (minnow-cc, the
default face), glibc (gcc -static), musl (musl-gcc -static) and dietlibc
(diet gcc -static); a C library that is not installed is left out. minnow
comes from BUILD_DIR or from a Release tree configured for the purpose, as
in allocator.py.

Runs every program N times (default 3) on each function and case, the
programs interleaved in each round; checks that they all find the same
offset, and prints a Markdown table of the median time per call with each
library's ratio to glibc's. A call that takes longer than the limit
(default 60 s) is shown as "> limit", a function the library lacks as
"none". A measurement, not a test: nothing fails on a number.
"""
import argparse
import pathlib
import statistics
import subprocess
import tempfile

from allocator import build_programs

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "bench" / "programs" / "search.c"
ROWS = [(f, c) for f in ("strstr", "memmem", "strcasestr") for c in ("line", "text", "worst", "periodic")]


def shown(ns):
    if ns is None:
        return None
    if ns >= 1e9:
        return f"{ns / 1e9:.2f} s"
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.2f} µs"
    return f"{ns:.0f} ns"


def ratio(r):
    """Two decimals, or two significant digits below 0.1."""
    return f"{r:.2f}" if r >= 0.1 else f"{r:.2g}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", type=pathlib.Path)
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--limit", type=int, default=60)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="minnow-search-") as t:
        tmp = pathlib.Path(t)
        programs = build_programs(tmp, args.build, SOURCE, "search")
        times = {(name, row): [] for name in programs for row in ROWS}
        offsets = {row: {} for row in ROWS}
        missing = set()
        for _ in range(args.repetitions):
            for row in ROWS:
                for name, program in programs.items():
                    if times[(name, row)] and times[(name, row)][-1] is None:
                        continue  # over the limit once: not run again
                    out = subprocess.run([str(program), *row, str(args.limit)], check=True,
                                         capture_output=True, text=True).stdout.split()
                    if out[0] in ("over", "missing"):
                        times[(name, row)].append(None)
                        missing.add((name, row)) if out[0] == "missing" else None
                        continue
                    offsets[row].setdefault(out[0], set()).add(name)
                    times[(name, row)].append(float(out[1]))
        for row, seen in offsets.items():
            if len(seen) > 1:
                raise SystemExit(f"the programs disagree on {row}: {seen}")

        def median(name, row):
            values = times[(name, row)]
            return None if None in values else statistics.median(values)

        names = list(programs)
        print(f"time per call, medians of {args.repetitions} interleaved runs")
        print()
        print("| function | case | " + " | ".join(names) + " | " +
              " | ".join(f"{n} ÷ glibc" for n in names if n != "glibc") + " |")
        print("|---|---|" + "---:|" * (2 * len(names) - 1))
        for row in ROWS:
            base = median("glibc", row)
            cells = [shown(median(n, row)) or ("none" if (n, row) in missing else f"> {args.limit} s")
                     for n in names]
            ratios = []
            for n in names:
                if n == "glibc":
                    continue
                mine = median(n, row)
                ratios.append("—" if mine is None or base is None else ratio(mine / base))
            print(f"| {row[0]} | {row[1]} | " + " | ".join(cells) + " | " + " | ".join(ratios) + " |")


if __name__ == "__main__":
    main()
