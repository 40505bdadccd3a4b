# SPDX-License-Identifier: MIT
"""Helpers shared by the Python checkers: running tools and reading ELF files."""
import os
import pathlib
import re
import shutil
import subprocess


def jobs():
    """How many commands a checker runs at once: JOBS, as tests/run-all.sh
    passes it, else the machine's processors."""
    return max(1, int(os.environ.get("JOBS") or os.cpu_count() or 2))


def run(*cmd, **kw):
    """Runs a command; its standard output, or SystemExit with everything it said."""
    r = subprocess.run([str(c) for c in cmd], capture_output=True, text=True, **kw)
    if r.returncode != 0:
        raise SystemExit(f"failed ({r.returncode}): {' '.join(map(str, cmd))}\n{r.stdout}{r.stderr}")
    return r.stdout


def sh(script, **kw):
    """Runs a shell script; its standard output, or SystemExit on failure."""
    return run("bash", "-euo", "pipefail", "-c", script, **kw)


def static_program_problems(exe):
    """What keeps exe from being a static program at a fixed address with no
    interpreter, no dynamic section or run-time relocations, a non-executable
    stack, no segment both writable and executable, and _start as its entry."""
    problems = []
    header = run("readelf", "-hW", exe)
    if not re.search(r"Type:\s+EXEC", header):
        problems.append("not a fixed-address (ET_EXEC) file")
    segments = run("readelf", "-lW", exe)
    for kind in ("INTERP", "DYNAMIC"):
        if re.search(rf"^\s+{kind}\b", segments, re.M):
            problems.append(f"has a {kind} program header")
    stack = re.search(r"^\s+GNU_STACK\s.*\s(R?W?E?)\s+0x\w+$", segments, re.M)
    if not stack or "E" in stack.group(1):
        problems.append("the stack is not marked non-executable")
    for flags in re.findall(r"^\s+LOAD\s.*\s(R?W?E?)\s+0x\w+$", segments, re.M):
        if "W" in flags and "E" in flags:
            problems.append("a LOAD segment is both writable and executable")
    sections = run("readelf", "-SW", exe)
    for name in (".interp", ".dynamic", ".rela.dyn", ".rela.plt", ".got.plt"):
        if re.search(rf"\s{re.escape(name)}\s", sections):
            problems.append(f"has a section {name}")
    if "There are no relocations" not in run("readelf", "-r", exe):
        problems.append("has relocations")
    entry = int(re.search(r"Entry point address:\s+(0x[0-9a-f]+)", header).group(1), 16)
    start = [l.split()[0] for l in run("nm", exe).splitlines() if l.endswith(" T _start")]
    if not start or int(start[0], 16) != entry:
        problems.append(f"entry point {entry:#x} is not _start {start}")
    return problems


def bare_name(demangled):
    """A demangled function name without its parameter list (which may hold
    parentheses of its own, as a pointer to an array does) and namespace."""
    if demangled.endswith(")"):
        depth = 0
        for i in range(len(demangled) - 1, -1, -1):
            depth += {")": 1, "(": -1}.get(demangled[i], 0)
            if depth == 0:
                demangled = demangled[:i]
                break
    return demangled.split("::")[-1]


def defined_functions(exe):
    """The bare names of the functions defined in exe (a C++ function by its
    unqualified name, without namespace or parameters): symbols of type FUNC,
    since code and read-only data share one section in minnow's layout."""
    names = set()
    for line in run("readelf", "--syms", "--wide", "--demangle", exe).splitlines():
        fields = line.split(maxsplit=7)
        if len(fields) == 8 and fields[3] == "FUNC" and fields[6] != "UND":
            names.add(bare_name(fields[7]))
    return names


def check_hello(path):
    """Runs a consumer hello program: its output, its status and its ELF file."""
    out = subprocess.run([str(path), "one", "two"], capture_output=True, text=True)
    expected = f"argv[0]={path}\nargv[1]=one\nargv[2]=two\n"
    problems = []
    if out.stdout != expected:
        problems.append(f"output {out.stdout!r}, expected {expected!r}")
    if out.returncode != 46:
        problems.append(f"exit status {out.returncode}, expected 46")
    problems += static_program_problems(path)
    for p in problems:
        print(f"{path.name}: {p}")
    return not problems


def install(build, folder, name="moved"):
    """Installs the build tree into folder/first, then moves the tree to
    folder/name: the installed tree must not care where it lies. The new
    prefix."""
    first = folder / "first"
    run("cmake", "--install", build, "--prefix", first)
    prefix = folder / name
    shutil.move(first, prefix)
    return prefix


def shared_install(installed):
    """The prefix of a build tree's shared install in the folder installed,
    which the packaging layer's setup test makes (check_install.py's
    install check): every check that only reads an install reads this one,
    and builds in a folder of its own."""
    prefix = pathlib.Path(installed).resolve() / "moved"
    if not (prefix / "bin" / "minnow-cc").is_file():
        raise SystemExit(f"no install at {prefix}: the test of check_install.py's install check "
                         "(packaging.Install.InstallsIntoAFolderAndMovesToAnother) makes it")
    return prefix


# The parts of minnow's source tree that a clone of it holds.
SOURCE_TREE = ("CMakeLists.txt", "LICENSE", "include", "src", "cmake", "demo", "examples", "tests", "bench")


def copy_source_tree(source, dest):
    """Copies minnow's source tree (no build folders) to dest, as a clone has it."""
    dest.mkdir(parents=True)
    for part in SOURCE_TREE:
        if (source / part).is_dir():
            shutil.copytree(source / part, dest / part)
        else:
            shutil.copy(source / part, dest / part)
