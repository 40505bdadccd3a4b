#!/usr/bin/env python3
"""Installs minnow into a temporary prefix, moves it, and builds a C and a
C++ program on it the way a user would.

usage: check_install.py BUILD_DIR CC CXX WAY

WAY is one of:
  wrappers     minnow-cc and minnow-c++: several sources, -O2, -c then link
  cmake        find_package(minnow) and the minnow::minnow target
  pkgconfig    cc $(pkg-config --cflags --libs minnow) ...
  relocatable  the installed tree holds no path of the build or the install
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
CONSUMER = HERE / "consumer"


def sh(cmd, **kw):
    result = subprocess.run(cmd, shell=isinstance(cmd, str), capture_output=True, text=True, **kw)
    if result.returncode != 0:
        raise SystemExit(f"failed: {cmd}\n{result.stdout}{result.stderr}")
    return result.stdout


def install(build, tmp):
    """Installs into one folder, then moves it: the tree must not care."""
    first = tmp / "first"
    sh(["cmake", "--install", str(build), "--prefix", str(first)])
    prefix = tmp / "moved"
    shutil.move(first, prefix)
    return prefix


def check_program(path):
    """Runs the program with arguments; checks its output, status and ELF."""
    out = subprocess.run([str(path), "one", "two"], capture_output=True, text=True)
    expected = f"argv[0]={path}\nargv[1]=one\nargv[2]=two\n"
    problems = []
    if out.stdout != expected:
        problems.append(f"output {out.stdout!r}, expected {expected!r}")
    if out.returncode != 46:
        problems.append(f"exit status {out.returncode}, expected 46")
    header = sh(["readelf", "-h", str(path)])
    segments = sh(["readelf", "-l", str(path)])
    if "EXEC (Executable file)" not in header:
        problems.append("not a fixed-address executable")
    if "INTERP" in segments or "DYNAMIC" in segments:
        problems.append("not static: it has an interpreter or a dynamic section")
    for p in problems:
        print(f"{path.name}: {p}")
    return not problems


def way_wrappers(prefix, tmp, cc, cxx):
    env = dict(os.environ, MINNOW_CC=cc, MINNOW_CXX=cxx)
    bindir = prefix / "bin"
    src = CONSUMER
    sh([bindir / "minnow-cc", "-O2", src / "hello.c", src / "twice.c", "-o", tmp / "c_one_step"], env=env)
    sh([bindir / "minnow-cc", "-c", src / "twice.c", "-o", tmp / "twice.o"], env=env)
    sh([bindir / "minnow-cc", src / "hello.c", tmp / "twice.o", "-o", tmp / "c_two_steps"], env=env)
    sh([bindir / "minnow-c++", "-O2", src / "hello.cpp", "-o", tmp / "cpp"], env=env)
    return [tmp / "c_one_step", tmp / "c_two_steps", tmp / "cpp"]


def way_cmake(prefix, tmp, cc, cxx):
    build = tmp / "consumer"
    sh(["cmake", "-S", CONSUMER, "-B", build, f"-DCMAKE_PREFIX_PATH={prefix}",
        f"-DCMAKE_C_COMPILER={cc}", f"-DCMAKE_CXX_COMPILER={cxx}"])
    sh(["cmake", "--build", build])
    return [build / "hello_c", build / "hello_cpp"]


def way_pkgconfig(prefix, tmp, cc, cxx):
    env = dict(os.environ, PKG_CONFIG_PATH=str(prefix / "lib" / "pkgconfig"))
    src = CONSUMER
    sh(f'{cc} $(pkg-config --cflags --libs minnow) {src}/hello.c {src}/twice.c -o {tmp}/c', env=env)
    sh(f'{cxx} $(pkg-config --cflags --libs minnow) {src}/hello.cpp -o {tmp}/cpp', env=env)
    return [tmp / "c", tmp / "cpp"]


def check_relocatable(build, prefix, tmp):
    needles = {str(build.resolve()), str(HERE.parent), str(tmp / "first")}
    ok = True
    for path in prefix.rglob("*"):
        if path.is_file():
            data = path.read_bytes()
            for needle in needles:
                if needle.encode() in data:
                    print(f"{path.relative_to(prefix)} contains {needle}")
                    ok = False
    return ok


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    build, cc, cxx, way = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    with tempfile.TemporaryDirectory(prefix="minnow-install-") as t:
        tmp = pathlib.Path(t)
        prefix = install(build, tmp)
        if way == "relocatable":
            return check_relocatable(build, prefix, tmp)
        ways = {"wrappers": way_wrappers, "cmake": way_cmake, "pkgconfig": way_pkgconfig}
        if way not in ways:
            sys.exit(__doc__)
        programs = ways[way](prefix, tmp, cc, cxx)
        return all([check_program(p) for p in programs])


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
