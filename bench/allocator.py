#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The allocator churn (bench/programs/churn.c) on minnow and other C libraries.

usage: python3 bench/allocator.py [BUILD_DIR] [--repetitions N] [--operations N]

Builds churn.c -O2 -static on minnow in standard mode (minnow-cc,
the default face, so malloc and free are the real allocator), glibc (gcc
-static), musl (musl-gcc -static) and dietlibc (diet gcc -static); a C
library that is not installed is left out (`apt-get install musl-tools
dietlibc-dev`). minnow is installed into a temporary prefix from BUILD_DIR
(its library is built first), or, without one, from a Release tree
configured and built for the purpose.

Runs every program N times (default 3), the programs interleaved in each
round so that a change in the machine's load falls on all of them, checks
that the programs run for the same count print the same checksum, and
prints a Markdown table of the medians: wall time, CPU time (user + system,
from os.wait4) and peak resident memory (ru_maxrss), each with its ratio to
glibc's. musl and dietlibc give every big block back to the kernel at once
(a system call or two per operation), which makes them two orders of
magnitude slower here (docs/allocator.md has the figures): they run
1/SHARE of the operations (--slow-share, default 100) and their times are
multiplied by SHARE; the working set is full after a few ten thousand
operations, so their peak resident memory stands as measured. Run it with
`ulimit -f 2000000`. A measurement, not a test: nothing fails on a number.
"""
import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "bench" / "programs" / "churn.c"
SLOW = ("musl", "dietlibc")


def run(*cmd, **kw):
    subprocess.run([str(c) for c in cmd], check=True, capture_output=True, **kw)


def install_minnow(tmp, build):
    if build is None:
        build = tmp / "build"
        run("cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
            "-DMINNOW_BUILD_TESTS=OFF", "-DMINNOW_BUILD_BENCHMARKS=OFF",
            "-DMINNOW_BUILD_EXAMPLES=OFF", "-DMINNOW_BUILD_DEMO=OFF")
    run("cmake", "--build", build, "-j", "2", "--target", "minnow_archive", "minnow_object_file")
    prefix = tmp / "minnow"
    run("cmake", "--install", build, "--prefix", prefix)
    return prefix


def builders(prefix):
    found = {"minnow (standard mode)": [prefix / "bin" / "minnow-cc"],
             "glibc": ["gcc", "-static"]}
    if shutil.which("musl-gcc"):
        found["musl"] = ["musl-gcc", "-static"]
    if shutil.which("diet"):
        found["dietlibc"] = ["diet", "gcc", "-static"]
    return found


def build_programs(tmp, build, source, stem):
    """Installs minnow (from build, or a Release tree of its own) and builds
    source -O2 with every C library at hand: {library: program}."""
    prefix = install_minnow(tmp, build.resolve() if build else None)
    programs = {}
    for index, (name, compiler) in enumerate(builders(prefix).items()):
        out = tmp / f"{stem}-{index}"
        run(*compiler, "-O2", source, "-o", out)
        programs[name] = out
    return programs


def measure(program, operations):
    """(wall seconds, CPU seconds, peak resident KiB, output) of one run."""
    start = time.perf_counter()
    child = subprocess.Popen([str(program), str(operations)], stdout=subprocess.PIPE)
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise SystemExit(f"{program} exited with {child.returncode}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, output


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", type=pathlib.Path)
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--operations", type=int, default=10_000_000)
    parser.add_argument("--slow-share", type=int, default=100)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="minnow-allocator-") as t:
        tmp = pathlib.Path(t)
        programs = build_programs(tmp, args.build, SOURCE, "churn")
        share = {name: args.slow_share if name in SLOW else 1 for name in programs}
        results = {name: [] for name in programs}
        outputs = {}
        for _ in range(args.repetitions):
            for name, program in programs.items():
                wall, cpu, rss, output = measure(program, args.operations // share[name])
                results[name].append((wall * share[name], cpu * share[name], rss))
                outputs.setdefault(share[name], set()).add(output)
        if any(len(seen) != 1 for seen in outputs.values()):
            raise SystemExit(f"the programs disagree: {outputs}")

        def medians(name):
            rows = results[name]
            return [statistics.median(r[i] for r in rows) for i in range(3)]

        base = medians("glibc")
        print(f"churn: {args.operations:,} operations, medians of {args.repetitions} interleaved runs")
        print()
        print("| C library | wall time (s) | × glibc | CPU time (s) | × glibc | peak resident (MiB) | × glibc |")
        print("|---|---:|---:|---:|---:|---:|---:|")
        for name in programs:
            wall, cpu, rss = medians(name)
            label = name if share[name] == 1 else f"{name} (1/{share[name]} of the operations, times ×{share[name]})"
            print(f"| {label} | {wall:.2f} | {wall / base[0]:.2f} | {cpu:.2f} | {cpu / base[1]:.2f} "
                  f"| {rss / 1024:.1f} | {rss / base[2]:.2f} |")


if __name__ == "__main__":
    main()
