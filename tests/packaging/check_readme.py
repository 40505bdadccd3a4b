#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Pastes the README's "Using minnow in your own program" commands into a
shell, as a user would, and checks that each way builds and runs hello: the
in-tree build from a copy of minnow's tree, the install command (run in that
copy), the compiler wrappers, pkg-config and the CMake package.

usage: check.py check_readme.py pasted README SOURCE_DIR
"""
import pathlib
import re
import subprocess
import tempfile

from checks import copy_source_tree


def main(readme, source):
    text = readme.read_text()
    start = text.index("## Using minnow")
    section = text[start:text.index("\n## ", start + 3)]
    blocks = [re.sub(r"^   ", "", b, flags=re.M) for b in re.findall(r"```sh\n(.*?)```", section, re.S)]
    hello, in_tree, install, *ways = blocks
    with tempfile.TemporaryDirectory(prefix="minnow-readme-") as t:
        tmp = pathlib.Path(t)
        clone = tmp / "minnow-clone"
        copy_source_tree(source, clone)
        (tmp / "home").mkdir()
        script = "\n".join([
            f'export HOME="{tmp}/home" MINNOW_SRC="{clone}"', f'cd "{t}"', hello,
            "mkdir in-tree && cp hello.c in-tree && cd in-tree", in_tree,
            f'cd "{clone}"', install, f'cd "{t}"', *ways])
        r = subprocess.run(["bash", "-c", script], capture_output=True, text=True)
        runs = len(ways) + 1
        ran = r.stdout.count("hello from ") == runs and r.stdout.count("status 2") == runs
        if not ran:
            print(script, r.stdout, r.stderr[-5000:], sep="\n----\n")
        return ran


CHECKS = {"pasted": lambda readme, source: main(pathlib.Path(readme), pathlib.Path(source))}
