#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds ordinary programs, written as people write them for glibc
(programs/quiet), with -Wall -Wextra -Werror at -O0, -Og, -O1, -O2, -O3 and
-Os: once on glibc with the compiler itself, once on minnow's shared install
(check_install.py's install check) through minnow-cc and minnow-c++ running
the same compiler. minnow's headers add no warning that glibc's headers do
not.

usage: check.py check_quiet.py FACE INSTALLED CC CXX [FAMILIES]

FACE is one of:
  standard  every program, in standard mode (--minnow-standard)
  core      the programs that the exact core's headers serve
            (CORE_PROGRAMS), in the core (--minnow-core where the wrappers
            take it, else the wrappers as they are with -DMINNOW_CORE)

Each program is built with CC and CXX and, with FAMILIES both (the
default), also with the other compiler family where it is installed (gcc
and g++, clang and clang++); with FAMILIES own, with CC and CXX alone. The
wrappers and the headers of installs built with either compiler are the
same but for the compiler each runs when none is named, and the check
names it: a run that has a build tree of each compiler covers both families
with own. Each program gets the options its own build would give (OPTIONS).
A program that does not build quietly on glibc fails the check too: it is
the program to fix.
"""
import concurrent.futures
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from check_install import wrapper_env  # noqa: E402
from checks import jobs as job_count, shared_install  # noqa: E402

PROGRAMS = HERE / "programs" / "quiet"
LEVELS = ("-O0", "-Og", "-O1", "-O2", "-O3", "-Os")
WARNINGS = ("-Wall", "-Wextra", "-Werror")
# The programs whose calls the exact core's headers declare, and whose
# printf and sprintf directives are the core's.
CORE_PROGRAMS = ("children.c", "filter.c", "logger.c", "numbers.c", "settings.c", "tally.c",
                 "tally.cpp", "words.c")
# The options that some programs' own builds give: a language standard, the
# 64-bit file offsets and the GNU extensions that configure scripts turn on.
OPTIONS = {
    "grades.c": "-std=c89",
    "pass_descriptor.c": "-std=c99",
    "posix_io.c": "-std=c99",
    "locks.c": "-std=c11",
    "measurements.cpp": "-std=c++11",
    "ledger.cpp": "-std=c++20",
    "copy_file.c": "-D_FILE_OFFSET_BITS=64",
    "scratch_file.cpp": "-D_FILE_OFFSET_BITS=64",
    "list_dir.c": "-D_GNU_SOURCE",
}
# The warning options that the compilers name in their diagnostics.
NAMED_WARNING = re.compile(r"\[-W(?:error[=,]-?W?)?([\w+=-]+)\]")


def is_clang(compiler):
    r = subprocess.run([compiler, "-dM", "-E", "-x", "c", "/dev/null"], capture_output=True, text=True)
    return "__clang__" in r.stdout


def compilers(cc, cxx, families):
    """(C compiler, C++ compiler) pairs: the build's own, then, with
    families both, the other family's where it is installed."""
    pairs = [(cc, cxx)]
    if families == "own":
        return pairs
    if families != "both":
        raise SystemExit(f"FAMILIES is both or own, not {families!r}")
    other = ("gcc", "g++") if is_clang(cc) else ("clang", "clang++")
    if all(shutil.which(c) for c in other):
        pairs.append(other)
    return pairs


def face_flags(face, prefix, env):
    """The wrappers' options for the face: standard mode by its option
    (the default face, named so that the check holds either way), the core
    by --minnow-core where the wrappers take it."""
    if face == "standard":
        return ["--minnow-standard"]
    accepted = subprocess.run([str(prefix / "bin" / "minnow-cc"), "--minnow-core", "-fsyntax-only",
                               "-x", "c", "/dev/null"], capture_output=True, env=env)
    return ["--minnow-core"] if accepted.returncode == 0 else ["-DMINNOW_CORE"]


def build(command, env=None):
    """A compile's status and everything it said."""
    r = subprocess.run([str(c) for c in command], capture_output=True, text=True, env=env)
    return r.returncode, (r.stdout + r.stderr).strip()


def check_face(face, installed, cc, cxx, families="both"):
    sources = sorted(p.name for p in PROGRAMS.iterdir() if p.suffix in (".c", ".cpp"))
    if face == "core":
        sources = [s for s in sources if s in CORE_PROGRAMS]
    with tempfile.TemporaryDirectory(prefix="minnow-quiet-") as t:
        tmp = pathlib.Path(t)
        prefix = shared_install(installed)
        jobs = []
        for c_compiler, cxx_compiler in compilers(cc, cxx, families):
            env = wrapper_env(c_compiler, cxx_compiler)
            flags = face_flags(face, prefix, env)
            for source in sources:
                cxx_source = source.endswith(".cpp")
                compiler = cxx_compiler if cxx_source else c_compiler
                wrapper = prefix / "bin" / ("minnow-c++" if cxx_source else "minnow-cc")
                for level in LEVELS:
                    jobs.append((source, pathlib.Path(compiler).name, level, compiler, wrapper, flags, env))

        def compile_both(job):
            source, name, level, compiler, wrapper, flags, env = job
            out = tmp / f"{source}.{name}{level}"
            options = [level, *OPTIONS.get(source, "").split(), *WARNINGS, "-c", PROGRAMS / source]
            glibc = build([compiler, *options, "-o", f"{out}.glibc.o"])
            minnow = build([wrapper, *flags, *options, "-o", f"{out}.minnow.o"], env=env)
            return job, glibc, minnow

        ok = True
        workers = job_count()
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            for (source, name, level, *_), glibc, minnow in pool.map(compile_both, jobs):
                where = f"{source} ({name} {level}, {face})"
                if glibc != (0, ""):
                    print(f"{where}: does not build quietly on glibc; fix the program:\n{glibc[1][-2000:]}")
                    ok = False
                elif minnow != (0, ""):
                    named = sorted(set(NAMED_WARNING.findall(minnow[1]))) or ["a failed build"]
                    print(f"{where}: minnow warns where glibc does not: {', '.join(named)}\n"
                          f"{minnow[1][-2000:]}")
                    ok = False
        return ok


CHECKS = {face: (lambda *args, face=face: check_face(face, *args)) for face in ("standard", "core")}
