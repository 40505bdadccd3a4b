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


def called_functions(exe):
    """{function: the set of functions it calls or jumps to}, by bare names,
    from exe's disassembly (a jump within a function is no call)."""
    calls = {}
    current = None
    for line in run("objdump", "-d", "-C", "--no-show-raw-insn", exe).splitlines():
        head = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if head:
            current = calls.setdefault(bare_name(head.group(1)), set())
            continue
        target = re.search(r"\s(?:call|jmp)\s+[0-9a-f]+ <([^>]*)>", line)
        if current is not None and target and "+0x" not in target.group(1):
            current.add(bare_name(target.group(1)))
    return calls


# builtin_idioms.c (tests/packaging/programs) by face: what each of its
# functions calls. With the compiler's builtins (standard mode) memcpy of 8
# bytes is a load and strlen of a literal a constant; without them (the exact
# core, or a program's own -fno-builtin) each stays a call; the core's printf
# is never made a puts. core_text's call in standard mode is the compiler's
# choice (gcc's puts, clang's printf), always standard mode's function.
BUILTIN_IDIOMS_OUTPUT = "text\n8 3\n"
BUILTIN_IDIOMS_CALLS = {
    "builtins": {"load_eight": (set(),), "literal_length": (set(),),
                 "core_text": ({"__minnow_puts"}, {"__minnow_printf"})},
    "core": {"load_eight": ({"memcpy"},), "literal_length": ({"strlen"},),
             "core_text": ({"printf"},)},
    "no builtins": {"load_eight": ({"memcpy"},), "literal_length": ({"strlen"},),
                    "core_text": ({"__minnow_printf"},)},
}
# The exact core's console functions, which no standard-mode program links.
CORE_CONSOLE = {"printf", "sprintf", "puts", "putchar"}


def builtin_idiom_problems(exe, kind):
    """What is wrong with builtin_idioms built as exe, kind being a key of
    BUILTIN_IDIOMS_CALLS: its calls, its output and status, and for
    standard mode that none of the core's console functions is linked."""
    problems = []
    calls = called_functions(exe)
    for function, allowed in BUILTIN_IDIOMS_CALLS[kind].items():
        if calls.get(function) not in allowed:
            wanted = " or ".join(str(sorted(a)) for a in allowed)
            problems.append(f"{function} calls {sorted(calls.get(function, {'(missing)'}))}, "
                            f"expected {wanted}")
    linked = CORE_CONSOLE & defined_functions(exe)
    if kind != "core" and linked:
        problems.append(f"links the exact core's {sorted(linked)}")
    r = subprocess.run([str(exe)], capture_output=True, text=True)
    if (r.stdout, r.returncode) != (BUILTIN_IDIOMS_OUTPUT, 0):
        problems.append(f"ran: {(r.stdout, r.stderr, r.returncode)}")
    return problems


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
