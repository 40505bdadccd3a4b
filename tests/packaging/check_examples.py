#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the example programs and coreutils on the same input and compares
their standard output, standard error and exit status.

usage: check.py check_examples.py cat|printenv|timeout EXAMPLES_DIR
"""
import concurrent.futures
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


def check_timeout(examples):
    timeout = str(examples / "timeout")
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C"}
    cases = [
        ("a command that succeeds", ["5", "true"]),
        ("the command's own status", ["5", "sh", "-c", "exit 3"]),
        ("the command's output passes through", ["5", "sh", "-c", "echo out; echo err >&2"]),
        ("a command found on PATH with arguments", ["5", "printf", "%s-%s\\n", "a", "b"]),
        ("a duration in minutes, and 0 for no limit", ["1m", "sh", "-c", "exit 4"]),
        ("0 for no limit", ["0", "sh", "-c", "exit 7"]),
        ("time running out gives 124", ["1", "sleep", "10"]),
        ("the time runs out for the command's children too", ["1", "sh", "-c", "sleep 10; exit 0"]),
        ("-s KILL ends the command and timeout with it", ["-s", "KILL", "1", "sleep", "10"]),
        ("-s with a number", ["-s", "2", "1", "sleep", "10"]),
        ("-k kills a command that ignores TERM", ["-k", "1", "1", "sh", "-c", "trap '' TERM; sleep 10"]),
        ("a command ended by a signal of its own", ["5", "sh", "-c", "kill -USR1 $$"]),
        ("a missing command gives 127", ["5", "/nonexistent/command"]),
        ("a command not found on PATH gives 127", ["5", "no-such-command-anywhere"]),
        ("a file that cannot be run gives 126", ["5", "/etc/passwd"]),
        ("an invalid duration gives 125", ["1.5x", "true"]),
        ("an invalid signal gives 125", ["-s", "FOO", "1", "true"]),
        ("no arguments give 125", []),
        ("a duration and no command give 125", ["10"]),
    ]
    # Both programs of every case at once: a third of the cases wait a second.
    with concurrent.futures.ThreadPoolExecutor(max_workers=2 * len(cases)) as pool:
        runs = [(label, pool.submit(run, [timeout] + args, env=env),
                 pool.submit(run, ["/usr/bin/timeout"] + args, env=env)) for label, args in cases]
        ok = True
        for label, ours, theirs in runs:
            ok &= compare(label, ours.result(), theirs.result())
    return ok


CHECKS = {
    "cat": lambda examples: check_cat(pathlib.Path(examples)),
    "printenv": lambda examples: check_printenv(pathlib.Path(examples)),
    "timeout": lambda examples: check_timeout(pathlib.Path(examples)),
}
