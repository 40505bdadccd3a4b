#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the demonstration executable with binutils.

usage: check.py check_demo.py CHECK EXECUTABLE LIBRARY_OBJECT

CHECK is one of:
  elf        a static ET_EXEC file at a fixed address: no interpreter, no
             dynamic section, no relocations, a non-executable stack, and the
             entry point is _start
  contents   every function of the library object is inside, with the same
             size, and the only other functions are main and _start
  calls      _start calls main and exit only; main calls nothing but the
             library routines of the report, from one call site per call
"""
import collections
import pathlib
import re
import tempfile

from checks import run, static_program_problems

# The call sites of main: one per call in the source (16 printf calls: 15
# report lines, one of two for line 18). A memset from a buffer initialiser,
# or a call folded away at build time, changes these counts.
REPORT_CALLS = {"printf": 16, "strlen": 1, "strcpy": 2, "strcat": 1, "strcmp": 2,
                "memset": 1, "malloc": 1, "free": 1}


def functions(path):
    """name -> size of every function symbol (nm types t and T)."""
    out = {}
    for line in run("nm", "-S", "--defined-only", path).splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[2] in "tT":
            out[parts[3]] = int(parts[1], 16)
    return out


def check_elf(exe, obj):
    for problem in static_program_problems(exe):
        print(problem)
    return not static_program_problems(exe)


def check_contents(exe, obj):
    ok = True
    lib, demo = functions(obj), functions(exe)
    for name, size in lib.items():
        if demo.get(name) != size:
            print(f"{name}: size {size} in the library, {demo.get(name)} in the program")
            ok = False
    # Read-only data may land in the program's text (a size-optimised layout
    # merges the two), so any symbol of the library counts as its own.
    library_symbols = set(run("nm", "--defined-only", "--format=just-symbols", obj).split())
    extra = set(demo) - library_symbols - {"main", "_start"}
    if extra:
        print("functions from elsewhere:", sorted(extra))
        ok = False
    return ok


def calls_in(exe, function):
    listing = run("objdump", "-d", "--no-show-raw-insn", exe)
    body = re.search(rf"^[0-9a-f]+ <{function}>:\n(.*?)(?:\n\n|\Z)", listing, re.M | re.S)
    return re.findall(r"\s(?:call|jmp)\s+[0-9a-f]+ <([^>+]+)>", body.group(1))


def check_calls(exe, obj):
    ok = True
    start = calls_in(exe, "_start")
    if start != ["main", "exit"]:
        print("_start calls", start)
        ok = False
    main = collections.Counter(calls_in(exe, "main"))
    if main != collections.Counter(REPORT_CALLS):
        print("main calls", dict(main), "expected", REPORT_CALLS)
        ok = False
    return ok


def check_size(exe, obj):
    """The size-optimised demo, stripped, stays within its 3,112-byte bound."""
    with tempfile.TemporaryDirectory() as t:
        stripped = pathlib.Path(t) / "stripped"
        run("strip", "-s", "-R", ".comment", "-o", stripped, exe)
        size = stripped.stat().st_size
    print(f"test_minnow: {size} bytes stripped")
    return size <= 3112


CHECKS = {"elf": check_elf, "contents": check_contents, "calls": check_calls, "size": check_size}
