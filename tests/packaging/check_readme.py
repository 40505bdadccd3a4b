#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Pastes the shell commands of README.md and of every page of docs/ into a
shell, as a reader would, and checks that each prints what the page shows.

usage: check.py check_readme.py pasted SOURCE_DIR

How a page is read:
  - A ```sh block (or ```bash, ```shell) is run. Every other fence is shown
    only: ```console for commands the reader runs but the check does not
    (the apt-get line, the benchmarks), ```text for what a program prints,
    ```c, ```cmake and the rest for code to read.
  - A ```text block that follows a ```sh block with nothing but blank lines
    between is what that block must print: each of its lines, in order,
    must be a line of the block's output (standard output and standard
    error together), other lines may come between, and "..." in a line
    stands for any text. A block shown without output must only succeed.
  - Every block must end with status 0 (its last command's).
  - A line that runs tests/run-all.sh is left out: that command runs this
    check.
  - The blocks of one page run in order in one shell, so a page may build
    on its earlier blocks (a variable, a folder, a file). Each page starts
    in a fresh copy of minnow's source tree, as a clone has it, with a HOME
    of its own. README.md runs first; its install into "$HOME/minnow" is
    then every docs page's minnow (the pages say they assume it), with its
    bin/ on PATH, as the README leaves a reader's shell. Their builds run
    JOBS commands at once (CMAKE_BUILD_PARALLEL_LEVEL), as every checker's.
"""
import concurrent.futures
import os
import pathlib
import re
import shutil
import subprocess
import tempfile

from checks import copy_source_tree, jobs

RUN = {"sh", "bash", "shell"}
FENCE = re.compile(r"^( *)(```+)\s*([^\s`]*)")
SKIPPED = re.compile(r"tests/run-all\.sh")
# What a build system would take from the test's own environment (ctest run
# from make, a compiler chosen for the tree): a reader's shell has none of it.
READER_UNSET = ("CC", "CXX", "CPP", "CFLAGS", "CXXFLAGS", "CPPFLAGS", "LDFLAGS", "LIBS", "LDLIBS",
                "CPATH", "C_INCLUDE_PATH", "LIBRARY_PATH", "MAKEFLAGS", "MFLAGS", "MAKELEVEL")
# Each page's script marks where a block starts and ends, with its status.
START, END = "@@minnow-readme-block-start {}@@", "@@minnow-readme-block-end {} {}@@"


def blocks(text):
    """The fenced blocks of a page: (language, first line number, body, the
    text between this block and the previous one)."""
    lines = text.split("\n")
    found, i, last_end = [], 0, 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        indent, ticks, language = len(m.group(1)), m.group(2), m.group(3).lower()
        body, j = [], i + 1
        while j < len(lines) and not re.match(rf"^ *{ticks}\s*$", lines[j]):
            body.append(re.sub(rf"^ {{0,{indent}}}", "", lines[j]))
            j += 1
        found.append((language, i + 1, "\n".join(body), "\n".join(lines[last_end:i])))
        last_end = j + 1
        i = j + 1
    return found


def commands(text):
    """The runnable blocks of a page: (first line number, commands, the
    lines they must print or None)."""
    found = blocks(text)
    runs = []
    for k, (language, line, body, _) in enumerate(found):
        if language not in RUN:
            continue
        expected = None
        if k + 1 < len(found):
            next_language, _, next_body, between = found[k + 1]
            if next_language == "text" and not between.strip():
                expected = [l.strip() for l in next_body.split("\n") if l.strip()]
        kept = "\n".join(l if not SKIPPED.search(l) else "# (left out: " + l.strip() + ")"
                         for l in body.split("\n"))
        runs.append((line, kept, expected))
    return runs


def matches(expected, output):
    """Whether every expected line is a line of output, in order ("..." any text)."""
    lines = iter(l.strip() for l in output.split("\n"))
    for want in expected:
        pattern = re.compile(".*".join(re.escape(p) for p in want.split("...")))
        if not any(pattern.fullmatch(l) for l in lines):
            return False
    return True


def run_page(page, name, sandbox, source, env):
    """Runs one page's blocks; a list of problems (empty when all held)."""
    runs = commands(page.read_text())
    tree, home = sandbox / "tree", sandbox / "home"
    copy_source_tree(source, tree)
    for extra in ("README.md", "docs", "LICENSE"):
        if (source / extra).is_dir():
            shutil.copytree(source / extra, tree / extra)
        elif (source / extra).exists():
            shutil.copy(source / extra, tree / extra)
    home.mkdir(parents=True, exist_ok=True)
    script = ["exec 2>&1"]
    for n, (line, body, _) in enumerate(runs):
        script += [f"printf '\\n%s\\n' '{START.format(n)}'", body,
                   f"printf '\\n%s\\n' \"{END.format(n, '$?')}\""]
    env = dict(env, HOME=str(home))
    r = subprocess.run(["bash", "-c", "\n".join(script)], cwd=tree, env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    problems = []
    for n, (line, body, expected) in enumerate(runs):
        start = r.stdout.find(START.format(n))
        end = re.search(re.escape(END.format(n, "STATUS")).replace("STATUS", r"(\d+)"), r.stdout)
        shown = r.stdout[start:end.start() if end else None] if start >= 0 else r.stdout
        output = shown[len(START.format(n)):] if start >= 0 else shown
        if start < 0 or not end:
            problem = "the shell stopped before the block ended"
        elif end.group(1) != "0":
            problem = f"it ended with status {end.group(1)}"
        elif expected is not None and not matches(expected, output):
            problem = "it did not print what the page shows:\n" + "\n".join(expected)
        else:
            continue
        problems.append(f"{name}, the block at line {line}: {problem}\n--- the block:\n{body}\n"
                        f"--- what it printed:\n{output[-6000:]}")
        break  # the blocks after it build on it
    if not runs:
        problems.append(f"{name}: no runnable block")
    return problems


def main(source):
    pages = sorted((source / "docs").glob("*.md"))
    with tempfile.TemporaryDirectory(prefix="minnow-readme-") as t:
        tmp = pathlib.Path(t)
        env = {k: v for k, v in os.environ.items()
               if k not in READER_UNSET and not k.startswith(("MINNOW_", "PKG_CONFIG", "CMAKE_"))}
        # The pages' builds use the processors the test command gives checkers.
        env["CMAKE_BUILD_PARALLEL_LEVEL"] = str(jobs())
        problems = run_page(source / "README.md", "README.md", tmp / "README", source, env)
        install = tmp / "README" / "home" / "minnow"
        docs_env = dict(env, PATH=f"{install / 'bin'}:{env.get('PATH', '/usr/bin:/bin')}")

        def one(page):
            sandbox = tmp / "docs" / page.stem
            (sandbox / "home").mkdir(parents=True)
            (sandbox / "home" / "minnow").symlink_to(install)
            if not any(language in RUN for language, *_ in blocks(page.read_text())):
                return []  # a page with nothing to run
            return run_page(page, f"docs/{page.name}", sandbox, source, docs_env)

        if not problems:
            with concurrent.futures.ThreadPoolExecutor(max_workers=min(3, jobs())) as pool:
                for found in pool.map(one, pages):
                    problems += found
        for p in problems:
            print(p, end="\n\n")
        return not problems


CHECKS = {"pasted": lambda source: main(pathlib.Path(source))}
