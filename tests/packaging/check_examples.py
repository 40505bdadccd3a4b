#!/usr/bin/env python3
"""Runs the example programs and coreutils on the same input and compares
their standard output, standard error and exit status.

usage: check.py check_examples.py cat|printenv EXAMPLES_DIR
"""
import os
import pathlib
import subprocess
import tempfile


def run(argv, stdin=b"", env=None):
    r = subprocess.run(argv, input=stdin, capture_output=True, env=env)
    return r.stdout, r.stderr.replace(argv[0].encode(), os.path.basename(argv[0]).encode()), r.returncode


def compare(label, ours, theirs):
    if ours != theirs:
        print(f"{label}:\n  example:   {ours!r:.300}\n  coreutils: {theirs!r:.300}")
        return False
    return True


def check_cat(examples):
    cat = str(examples / "cat")
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)
        small = tmp / "small.txt"
        small.write_bytes("第一行\nsecond line\n".encode())
        big = tmp / "big.bin"
        big.write_bytes(bytes(range(256)) * 1000 + b"\0tail")  # larger than one read
        empty = tmp / "empty"
        empty.write_bytes(b"")
        missing = str(tmp / "missing")
        stdin = b"from standard input\n\0binary\xff"
        cases = [
            ("no arguments: standard input", [], stdin),
            ("one file", [str(small)], b""),
            ("several files", [str(small), str(big), str(empty), str(small)], b""),
            ("- is standard input", [str(small), "-", str(small)], stdin),
            ("a missing file among others", [str(small), missing, str(small)], b""),
            ("a directory", [str(tmp)], b""),
        ]
        ok = True
        for label, args, data in cases:
            ok &= compare(label, run([cat] + args, data), run(["/bin/cat"] + args, data))
        return ok


def check_printenv(examples):
    printenv = str(examples / "printenv")
    env = {"HOME": "/home/minnow", "LANG": "C.UTF-8", "EMPTY": "", "SPACES": "a b  c",
           "UNICODE": "动态", "EQUALS": "x=y=z"}
    cases = [
        ("the whole environment", []),
        ("named variables", ["LANG", "EQUALS", "EMPTY"]),
        ("a missing variable sets status 1", ["HOME", "NOPE", "LANG"]),
        ("a name with '=' is never set", ["EQUALS=x"]),
        ("a prefix of a name is not the name", ["HOM"]),
    ]
    ok = True
    for label, args in cases:
        ok &= compare(label, run([printenv] + args, env=env), run(["/usr/bin/printenv"] + args, env=env))
    return ok


CHECKS = {
    "cat": lambda examples: check_cat(pathlib.Path(examples)),
    "printenv": lambda examples: check_printenv(pathlib.Path(examples)),
}
