#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""C's printf writing a million short lines (bench/programs/standard_lines.c)
to a file, on minnow and other C libraries.

usage: python3 bench/printf_lines.py [BUILD_DIR] [--repetitions N]

Builds standard_lines.c -O2 -static on minnow in standard mode (minnow-cc,
the default face: the complete formatter into a fully buffered stdout),
glibc (gcc -static), musl (musl-gcc -static) and dietlibc (diet gcc
-static); a C library that is not installed is left out. minnow comes from
BUILD_DIR or from a Release tree configured for the purpose, as in
allocator.py.

Runs every program N times (default 5), the programs interleaved in each
round, with standard output redirected to a file in the temporary
directory; checks that every program wrote the same bytes, and prints a
Markdown table of the medians: wall time and CPU time (user + system, from
os.wait4), each with its ratio to glibc's. Run it with `ulimit -f 2000000`.
A measurement, not a test: nothing fails on a number.
"""
import argparse
import os
import pathlib
import statistics
import subprocess
import tempfile
import time

from allocator import build_programs

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "bench" / "programs" / "standard_lines.c"


def measure(program, output):
    """(wall seconds, CPU seconds) of one run writing to the file output."""
    with open(output, "wb") as out:
        start = time.perf_counter()
        child = subprocess.Popen([str(program)], stdout=out)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise SystemExit(f"{program} exited with {code}")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", type=pathlib.Path)
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="minnow-printf-lines-") as t:
        tmp = pathlib.Path(t)
        programs = build_programs(tmp, args.build, SOURCE, "lines")
        results = {name: [] for name in programs}
        written = {}
        for _ in range(args.repetitions):
            for index, (name, program) in enumerate(programs.items()):
                output = tmp / f"out-{index}"
                results[name].append(measure(program, output))
                written.setdefault(output.read_bytes(), []).append(name)
                output.unlink()
        if len(written) != 1:
            raise SystemExit(f"the programs disagree: {[sorted(set(v)) for v in written.values()]}")

        def medians(name):
            return [statistics.median(r[i] for r in results[name]) for i in range(2)]

        base = medians("glibc")
        print(f"printf(\"line %d\\n\", i) for 1,000,000 lines into a file, "
              f"medians of {args.repetitions} interleaved runs")
        print()
        print("| C library | wall time (s) | × glibc | CPU time (s) | × glibc |")
        print("|---|---:|---:|---:|---:|")
        for name in programs:
            wall, cpu = medians(name)
            print(f"| {name} | {wall:.3f} | {wall / base[0]:.2f} | {cpu:.3f} | {cpu / base[1]:.2f} |")


if __name__ == "__main__":
    main()
