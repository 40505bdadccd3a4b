#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds a user's project that takes minnow in-tree, and checks that it gets
minnow::minnow, builds and runs a C and a C++ program, builds none of
minnow's tests, benchmarks, examples or demo, and that a second build of the
unchanged tree does nothing; a probe of the compiler's builtins in C and
C++ finds them on with minnow::minnow and off with minnow::core. The user's
project sets no build type, and minnow is compiled optimised all the same.

usage: check.py check_intree.py WAY SOURCE_DIR CC CXX

WAY is one of:
  subdirectory   add_subdirectory(minnow's source tree)
  fetchcontent   FetchContent from a local git repository of the same files
"""
import json
import pathlib
import re
import tempfile

from checks import builtin_idiom_problems, check_hello, copy_source_tree, jobs, run

HERE = pathlib.Path(__file__).resolve().parent

# Targets of minnow that a project taking it in-tree must not build.
NOT_BUILT = ("unit_tests", "process_tests", "test_minnow", "minnow_bench", "cat", "printenv",
             "syscalls", "fuzz_printf", "minnow_sanitized")


def local_repository(source, tmp):
    """A git repository holding the source tree as it is now."""
    repo = tmp / "minnow.git"
    copy_source_tree(source, repo)
    git = ["git", "-C", repo, "-c", "user.name=test", "-c", "user.email=test@localhost"]
    run(*git, "init", "-q", "-b", "main")
    run(*git, "add", "-A")
    run(*git, "commit", "-q", "-m", "minnow")
    return repo


def check_way(way, source, cc, cxx):
    source = pathlib.Path(source)
    with tempfile.TemporaryDirectory(prefix="minnow-intree-") as t:
        tmp = pathlib.Path(t)
        where = local_repository(source, tmp) if way == "fetchcontent" else source
        build = tmp / "build"
        run("cmake", "-S", HERE / "intree", "-B", build, f"-DMINNOW_WAY={way}",
            f"-DMINNOW_SOURCE={where}", f"-DCMAKE_C_COMPILER={cc}", f"-DCMAKE_CXX_COMPILER={cxx}",
            "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON")
        run("cmake", "--build", build, "-j", str(jobs()))
        ok = all([check_hello(build / p) for p in ("hello_c", "hello_cpp")])
        for face, target, kind in (("standard", "minnow", "builtins"), ("core", "core", "core")):
            for language in ("c", "cpp"):
                for problem in builtin_idiom_problems(build / f"idioms_{face}_{language}", kind):
                    print(f"builtin_idioms.{language} on minnow::{target}: {problem}")
                    ok = False

        # The user's project sets no build type; minnow is optimised all the same.
        commands = json.loads((build / "compile_commands.json").read_text())
        library = [c["command"] for c in commands if c["file"].endswith("src/core/minnow.cpp")]
        if len(library) != 1 or " -O2 " not in f"{library[0]} ":
            print(f"minnow.cpp compiled without optimisation: {library}")
            ok = False

        targets = run("cmake", "--build", build, "--target", "help")
        for name in NOT_BUILT:
            if re.search(rf"^\.\.\. {name}$", targets, re.M):
                print(f"minnow's target {name} is part of the user's build")
                ok = False
        if list(build.rglob("CTestTestfile.cmake")):
            print("minnow's tests are registered in the user's build")
            ok = False

        again = run("cmake", "--build", build)
        if re.search(r"Building|Linking|Generating|Shipping|Renaming", again):
            print("a second build of the unchanged tree did work:\n" + again)
            ok = False
        return ok


CHECKS = {way: (lambda *args, way=way: check_way(way, *args))
          for way in ("subdirectory", "fetchcontent")}
