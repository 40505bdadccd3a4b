#!/usr/bin/env python3
"""Pastes the README's "Using minnow in your own program" commands into a
shell, as a user would, and checks that each way builds and runs hello: the
in-tree build from a copy of minnow's tree, the install command (run in that
copy), the compiler wrappers, pkg-config and the CMake package.

usage: check_readme.py README SOURCE_DIR
"""
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from checks import copy_source_tree  # noqa: E402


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


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(0 if main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])) else 1)
