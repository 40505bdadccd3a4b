#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Sizes of small static programs on minnow and on other C libraries.

usage: python3 bench/sizes.py [CC]      (CC defaults to gcc)

Builds bench/programs/hello_puts.c, hello_printf.c, snprintf_integer.c (a
line formatted with snprintf's %s and %d, linked on minnow with the
integer-only formatter) and snprintf_double.c (%s and
%.3f) and scanf_fprintf.c (integers read with scanf, written with fprintf;
linked on minnow with the integer-only scanner and formatter) and
standard_hello.c (C's printf of a %s and a %d; on minnow in standard mode,
the default face, once with the complete formatter and once linked with
the integer-only one; on the other C libraries both columns are the same
program; the other programs are built on minnow in the exact core,
--minnow-core) static with -Os against minnow (a Release and a MinSizeRel build,
installed into a temporary prefix, through minnow-cc), musl (musl-gcc),
dietlibc (diet) and glibc (CC -static), strips each with `strip -s -R .comment` and prints a Markdown table of the
file sizes in bytes. A C library that is not installed is left out
(`apt-get install musl-tools dietlibc-dev`). This is a measurement, not a
test: nothing fails on a size.
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The table's columns: (heading, program in bench/programs).
COLUMNS = (("hello_puts", "hello_puts"), ("hello_printf", "hello_printf"),
           ("snprintf_integer", "snprintf_integer"), ("snprintf_double", "snprintf_double"),
           ("scanf_fprintf", "scanf_fprintf"), ("standard_hello", "standard_hello"),
           ("standard_hello (integer-only)", "standard_hello"))
INTEGER_ONLY_STANDARD = "standard_hello (integer-only)"


def run(*cmd, **kw):
    subprocess.run([str(c) for c in cmd], check=True, capture_output=True, **kw)


def install_minnow(tmp, build_type, cc):
    build, prefix = tmp / f"build-{build_type}", tmp / f"minnow-{build_type}"
    run("cmake", "-S", ROOT, "-B", build, f"-DCMAKE_BUILD_TYPE={build_type}",
        f"-DCMAKE_C_COMPILER={cc}", "-DMINNOW_BUILD_TESTS=OFF", "-DMINNOW_BUILD_BENCHMARKS=OFF",
        "-DMINNOW_BUILD_EXAMPLES=OFF", "-DMINNOW_BUILD_DEMO=OFF")
    run("cmake", "--build", build, "-j", "2")
    run("cmake", "--install", build, "--prefix", prefix)
    return prefix


def stripped_size(path):
    out = path.with_suffix(".stripped")
    run("strip", "-s", "-R", ".comment", "-o", out, path)
    return out.stat().st_size


def minnow_flags(column, source):
    """The standard_hello columns are built in standard mode, the default
    face, once linked with the integer-only formatter; the other programs in
    the exact core (--minnow-core), the integer-only ones linked with the
    standard layer's integer-only formatter, as bits/format.h and stdio.h
    say a program that formats integers only can."""
    if column == INTEGER_ONLY_STANDARD:
        return ["-Wl,--wrap=__minnow_printf,--wrap=__minnow_sprintf"]
    if source.stem.startswith("standard_"):
        return []
    if source.stem == "snprintf_integer":
        return ["--minnow-core", "-Wl,--wrap=snprintf,--wrap=dprintf,--wrap=asprintf"]
    if source.stem == "scanf_fprintf":
        return ["--minnow-core", "-Wl,--wrap=scanf,--wrap=fprintf"]
    return ["--minnow-core"]


def main():
    cc = sys.argv[1] if len(sys.argv) > 1 else "gcc"
    with tempfile.TemporaryDirectory(prefix="minnow-sizes-") as t:
        tmp = pathlib.Path(t)
        builders = {}
        for build_type in ("MinSizeRel", "Release"):
            prefix = install_minnow(tmp, build_type, cc)
            env = dict(os.environ, MINNOW_CC=cc)
            builders[f"minnow ({build_type})"] = (
                lambda col, src, out, p=prefix, e=env: run(p / "bin" / "minnow-cc", "-Os", src,
                                                           *minnow_flags(col, src), "-o", out, env=e))
        if shutil.which("musl-gcc"):
            builders["musl"] = lambda col, src, out: run("musl-gcc", "-static", "-Os", src, "-o", out)
        if shutil.which("diet"):
            builders["dietlibc"] = lambda col, src, out: run("diet", cc, "-static", "-Os", src, "-o", out)
        builders["glibc"] = lambda col, src, out: run(cc, "-static", "-Os", src, "-o", out)

        print("| C library | " + " | ".join(f"`{column}`" for column, _ in COLUMNS) + " |")
        print("|---|" + "---|" * len(COLUMNS))
        for index, (name, build) in enumerate(builders.items()):
            sizes = []
            for number, (column, program) in enumerate(COLUMNS):
                out = tmp / f"{program}-{number}-{index}"
                build(column, ROOT / "bench" / "programs" / f"{program}.c", out)
                sizes.append(f"{stripped_size(out):,}")
            print(f"| {name} | " + " | ".join(sizes) + " |")


if __name__ == "__main__":
    main()
