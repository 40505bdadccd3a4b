#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds other people's projects on an installed minnow the way their build
systems are told about a compiler (CC=minnow-cc and its kin), unchanged.

usage: check.py check_build_systems.py SYSTEM INSTALLED CC CXX

minnow is the build tree's shared install in INSTALLED (check_install.py's
install check); each build runs in a temporary folder of its own.

Each SYSTEM builds one project of projects/ twice, with CC alone (glibc)
and with minnow-cc (which runs CC), runs both programs in their build
folders, and compares what they print and their exit status byte for byte;
minnow's program must be static, with nothing of the host's C library in it.
Every project prints what its checks found (headers and functions present
and absent, libm, sizes), so a check that answers otherwise on minnow shows.

SYSTEM is one of:
  autotools    autoreconf -fi in a copy, then ./configure CC=minnow-cc; make
  make         make CC=minnow-cc of a plain Makefile (a static library of
               its own, -L. -lstats -lm)
  cmake        cmake -DCMAKE_C_COMPILER=minnow-cc; cmake --build
  meson_cross  meson setup --cross-file naming minnow-cc (needs_exe_wrapper
               false, so meson runs its programs natively); ninja
  meson_native CC=minnow-cc meson setup; ninja
"""
import difflib
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import tempfile

from checks import run, shared_install, static_program_problems

PROJECTS = pathlib.Path(__file__).resolve().parent / "projects"

# The compiler as a user names it: the wrapper's defaults (standard mode,
# -lm and its kin resolved to minnow) are what these builds test.
MINNOW_CC = ["minnow-cc"]

# What the caller's environment might say to a build system about compilers
# and flags; each build sees only what the check gives it.
BUILD_VARIABLES = ("CC", "CXX", "CPP", "CFLAGS", "CXXFLAGS", "CPPFLAGS", "LDFLAGS", "LIBS", "LDLIBS",
                   "CPATH", "C_INCLUDE_PATH", "LIBRARY_PATH", "PKG_CONFIG_PATH", "MAKEFLAGS",
                   "MFLAGS", "MAKELEVEL", "CMAKE_GENERATOR", "CMAKE_BUILD_TYPE", "CMAKE_TOOLCHAIN_FILE",
                   "CMAKE_C_COMPILER_LAUNCHER")

# Names that only glibc's own archives define: a program that holds one was
# linked with the host's libc.a or libm.a.
GLIBC_INTERNALS = re.compile(r"^(__libc_|_dl_|__ieee754_|__GI_|_IO_|_nl_|__libm_)")

# The logs a build system keeps of its checks, shown when it fails.
LOGS = ("config.log", "CMakeFiles/CMakeError.log", "CMakeFiles/CMakeOutput.log",
        "meson-logs/meson-log.txt")


def environment(prefix, cc, cxx):
    env = {k: v for k, v in os.environ.items() if k not in BUILD_VARIABLES}
    env.update(PATH=f"{prefix / 'bin'}{os.pathsep}{env.get('PATH', '')}", MINNOW_CC=cc, MINNOW_CXX=cxx)
    return env


def step(what, command, cwd, env, logs=None):
    """Runs one step of a build in cwd; False, with what it said (and the
    end of the build system's log of its checks, kept in the folder logs),
    when it fails."""
    r = subprocess.run([str(c) for c in command], capture_output=True, text=True, cwd=cwd, env=env)
    if r.returncode == 0:
        return True
    print(f"{what}: {shlex.join(str(c) for c in command)} failed ({r.returncode})"
          + (f" with CC={env['CC']!r}" if "CC" in env else "")
          + f"\n{r.stdout[-4000:]}{r.stderr[-4000:]}")
    for log in LOGS if logs else ():
        path = pathlib.Path(logs) / log
        if path.is_file():
            print(f"--- the end of {log}:\n{path.read_text(errors='replace')[-6000:]}")
    return False


def copy_project(name, dest):
    shutil.copytree(PROJECTS / name, dest)
    return dest


# Each builder builds the project of its system in a folder of its own under
# tmp with the compiler words given, and returns (the program, the folder it
# runs in), or None when the build failed.

def build_autotools(tmp, side, compiler, env):
    source = tmp / "autotools"
    if not source.exists():
        copy_project("autotools", source)
        if not step("autoreconf", ["autoreconf", "-fi"], source, env):
            return None
    out = tmp / f"autotools-{side}"
    out.mkdir()
    if not step(f"configure ({side})", [source / "configure", f"CC={shlex.join(compiler)}"], out, env, out):
        return None
    if not step(f"make ({side})", ["make"], out, env):
        return None
    return out / "circle", out


def build_make(tmp, side, compiler, env):
    out = copy_project("make", tmp / f"make-{side}")
    if not step(f"make ({side})", ["make", f"CC={shlex.join(compiler)}"], out, env):
        return None
    return out / "stats", out


def build_cmake(tmp, side, compiler, env):
    out = tmp / f"cmake-{side}"
    if not step(f"cmake ({side})", ["cmake", "-S", PROJECTS / "cmake", "-B", out, "-G", "Unix Makefiles",
                                    f"-DCMAKE_C_COMPILER={';'.join(compiler)}"], tmp, env, out):
        return None
    if not step(f"cmake --build ({side})", ["cmake", "--build", out], tmp, env):
        return None
    return out / "units", out


CROSS_FILE = """\
[binaries]
c = [{compiler}]
ar = 'ar'
strip = 'strip'

[properties]
needs_exe_wrapper = false

[host_machine]
system = 'linux'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
"""


def build_meson(tmp, side, compiler, env, cross):
    out = tmp / f"meson-{side}"
    setup = ["meson", "setup", out, PROJECTS / "meson"]
    if side == "glibc" or not cross:
        env = dict(env, CC=shlex.join(compiler))
    else:
        cross_file = tmp / "minnow-cross.ini"
        cross_file.write_text(CROSS_FILE.format(compiler=", ".join(f"'{w}'" for w in compiler)))
        setup += ["--cross-file", cross_file]
    if not step(f"meson setup ({side})", setup, tmp, env, out):
        return None
    if not step(f"ninja ({side})", ["ninja", "-C", out], tmp, env):
        return None
    return out / "histogram", out


BUILDERS = {
    "autotools": build_autotools,
    "make": build_make,
    "cmake": build_cmake,
    "meson_cross": lambda *args: build_meson(*args, cross=True),
    "meson_native": lambda *args: build_meson(*args, cross=False),
}


def ran(program, folder):
    r = subprocess.run([str(program)], capture_output=True, cwd=folder, timeout=60)
    return r.stdout, r.stderr, r.returncode


def compare(system, glibc, minnow):
    """Both runs byte for byte: their output, what they said on standard
    error, their exit status."""
    if glibc == minnow:
        return True
    print(f"{system}: minnow's program differs from glibc's")
    for name, theirs, mine in (("stdout", glibc[0], minnow[0]), ("stderr", glibc[1], minnow[1])):
        if theirs != mine:
            print(f"--- {name}, glibc's then minnow's:")
            print("".join(difflib.unified_diff(theirs.decode(errors="replace").splitlines(True),
                                               mine.decode(errors="replace").splitlines(True),
                                               "glibc", "minnow")))
    if glibc[2] != minnow[2]:
        print(f"exit status: glibc {glibc[2]}, minnow {minnow[2]}")
    return False


def minnow_program_problems(program):
    problems = static_program_problems(program)
    symbols = run("nm", "--defined-only", program).split()
    held = sorted({s for s in symbols if GLIBC_INTERNALS.match(s)})
    if held:
        problems.append(f"holds the host C library's own symbols: {held[:8]}")
    return problems


def check_system(system, installed, cc, cxx):
    with tempfile.TemporaryDirectory(prefix="minnow-build-systems-") as t:
        tmp = pathlib.Path(t)
        prefix = shared_install(installed)
        env = environment(prefix, cc, cxx)
        built = {}
        for side, compiler in (("glibc", [cc]), ("minnow", MINNOW_CC)):
            built[side] = BUILDERS[system](tmp, side, compiler, env)
        if not all(built.values()):
            return False
        ok = compare(system, ran(*built["glibc"]), ran(*built["minnow"]))
        for p in minnow_program_problems(built["minnow"][0]):
            print(f"{system}: minnow's program {p}")
            ok = False
        return ok


CHECKS = {system: (lambda *args, system=system: check_system(system, *args)) for system in BUILDERS}
