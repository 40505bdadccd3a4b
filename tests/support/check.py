#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs one check of a checker script, the one way in for every checker:

    check.py SCRIPT CHECK ARGS...

A checker is a module whose docstring gives its usage and whose CHECKS table
maps each check's name to a function of the checker's ARGS (strings). A
check returns True when it holds, and prints what it found when it does not.
tests/support is on every checker's import path (checks.py: shared helpers).
"""
import importlib.util
import pathlib
import sys

SUPPORT = pathlib.Path(__file__).resolve().parent


def load(script):
    sys.path.insert(0, str(SUPPORT))
    found = importlib.util.spec_from_file_location(script.stem, script)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    script, check, args = pathlib.Path(argv[1]).resolve(), argv[2], argv[3:]
    checker = load(script)
    if check not in checker.CHECKS:
        sys.exit(f"{script.name} has no check {check!r}\n{checker.__doc__}")
    return checker.CHECKS[check](*args)


if __name__ == "__main__":
    sys.exit(0 if main(sys.argv) else 1)
