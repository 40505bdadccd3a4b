#!/usr/bin/env python3
"""Checks every constant of minnow's standard headers (every upper-case
object-like macro they define: O_*, E*, SEEK_*, F_*, AT_*, S_I*, EOF,
BUFSIZ, RAND_MAX, CLOCK_*, PATH_MAX, PRI*, SCN*, ...) against the value the
host's C library gives the same name on this Linux x86-64 machine.

Also checks that no header of minnow's own bits/ folder has the name of one
of the host's: hosted C++ compiles against the host's headers with minnow's
include folder first, so a host header's #include <bits/NAME.h> would reach
minnow's instead.

usage: check.py check_headers.py values|bits INCLUDE_DIR CC
"""
import pathlib
import re
import subprocess
import tempfile

NAME = re.compile(r"^#define ((?!MINNOW_)[A-Z][A-Z0-9_]*)\s", re.M)
HEADERS = ("errno.h", "fcntl.h", "unistd.h", "stdio.h", "stdlib.h", "inttypes.h", "time.h",
           "sys/time.h", "limits.h", "stdint.h", "signal.h")
# Where minnow differs on purpose, as its headers say: no multibyte locale.
DIFFERENT = {"MB_LEN_MAX"}


def values(cc, flags, names, tmp, tag):
    """Compiles a program printing each name's value (against the headers the
    flags select; glibc's printf prints either way) and returns its output."""
    source = tmp / f"{tag}.c"
    lines = [f"#include <{h}>" for h in HEADERS]
    lines.append("int main(void) {")
    # The PRI* and SCN* macros are strings; every other name is a number.
    lines += [f'  printf("{n} %s\\n", {n});' if n.startswith(("PRI", "SCN")) else
              f'  printf("{n} %ld\\n", (long)({n}));' for n in names]
    lines.append("  return 0;\n}")
    source.write_text("\n".join(lines) + "\n")
    obj, exe = tmp / f"{tag}.o", tmp / tag
    subprocess.run([cc, "-D_GNU_SOURCE", *flags, "-c", source, "-o", obj], check=True)
    subprocess.run([cc, obj, "-o", exe], check=True)
    return subprocess.run([exe], check=True, capture_output=True, text=True).stdout.splitlines()


def header_path(include, header):
    """minnow's header of that name: its own, or the freestanding one."""
    path = include / header
    return path if path.is_file() else include / "freestanding" / header


def main(include, cc):
    names = sorted({n for h in HEADERS for n in NAME.findall(header_path(include, h).read_text())}
                   - DIFFERENT)
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)
        ours = values(cc, ["-nostdinc", f"-I{include}", f"-I{include}/freestanding"], names, tmp, "minnow")
        host = values(cc, [], names, tmp, "host")
    wrong = [(a, b) for a, b in zip(ours, host) if a != b]
    for a, b in wrong:
        print(f"minnow: {a}   host: {b}")
    print(f"{len(names)} names checked")
    return not wrong and len(names) > 150


def host_include_dirs(cc):
    """The folders the compiler searches for <...> headers."""
    r = subprocess.run([cc, "-E", "-Wp,-v", "-x", "c", "/dev/null"], capture_output=True, text=True)
    return [pathlib.Path(line.strip()) for line in r.stderr.splitlines() if line.startswith(" /")]


def bits_unshadowed(include, cc):
    dirs = host_include_dirs(cc)
    clashes = [(h.name, d) for h in sorted((include / "bits").glob("*.h")) for d in dirs
               if (d / "bits" / h.name).exists()]
    for name, d in clashes:
        print(f"bits/{name} is also {d}/bits/{name}")
    print(f"{len(dirs)} host folders searched")
    return not clashes and bool(dirs)


CHECKS = {"values": lambda include, cc: main(pathlib.Path(include), cc),
          "bits": lambda include, cc: bits_unshadowed(pathlib.Path(include), cc)}
