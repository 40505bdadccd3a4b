#!/usr/bin/env python3
"""Pastes the README's "Using minnow in your own program" commands into a
shell, with minnow installed from BUILD_DIR where the README installs it,
and checks that each of the three ways builds and runs hello.

usage: check_readme.py README BUILD_DIR
"""
import pathlib
import re
import subprocess
import sys
import tempfile


def main(readme, build):
    text = readme.read_text()
    section = text[text.index("## Using minnow"):text.index("\n## ", text.index("## Using minnow") + 3)]
    blocks = [re.sub(r"^   ", "", b, flags=re.M) for b in re.findall(r"```sh\n(.*?)```", section, re.S)]
    with tempfile.TemporaryDirectory(prefix="minnow-readme-") as t:
        home = pathlib.Path(t) / "home"
        home.mkdir()
        # The first block builds and installs from the checkout; install this build instead.
        subprocess.run(["cmake", "--install", str(build), "--prefix", str(home / "minnow")],
                       check=True, capture_output=True)
        script = f'export HOME="{home}"\ncd "{t}"\n' + "\n".join(blocks[1:])
        r = subprocess.run(["bash", "-c", script], capture_output=True, text=True)
        ran = r.stdout.count("hello from ") == 3 and r.stdout.count("status 2") == 3
        if not ran:
            print(script, r.stdout, r.stderr, sep="\n----\n")
        return ran


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(0 if main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])) else 1)
