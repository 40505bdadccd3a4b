#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds docs/functions.md, the index of every function and variable that
libminnow.a exports under a public name, from the build tree and the
headers, and checks the page against it.

usage: check.py check_function_index.py index|write|print SOURCE_DIR ARCHIVE OBJECTS...

  index   the page says what the build tree says; else a diff and the
          command that rewrites the page
  write   rewrites SOURCE_DIR/docs/functions.md
  print   writes the page to standard output

OBJECTS are the archive's inputs, as CMake lists them (an argument may hold
several, separated by ';'): $<TARGET_PROPERTY:minnow_archive,SOURCES>,
whose other files (a custom command's .rule) are left out. An
object CMake compiled, DIR/CMakeFiles/TARGET.dir/PATH.o in the build tree,
comes from SOURCE_DIR/DIR/PATH; musl-math/musl_MEMBER.o is the member
MEMBER.lo of musl's libc.a (cmake/MinnowMath.cmake). Together they must
define exactly what the archive does.

Which names count: every global symbol (nm --defined-only) but those
starting with '__' or '_Z', unless a header declares them (__errno_location,
...), and a name a header binds to another symbol (standard mode's
__minnow_printf is the headers' printf) under that name (and a __minnow_*
symbol bound to a public name under that name only). A public name no
header declares must be named in UNDECLARED (listed: _start, ...) or
INTERNAL (left out: the library's own helpers), or the check fails.
The headers are include/*.h and include/*/*.h; a declaration in bits/ counts
as the public headers that include that bits header, and the one every
header includes (bits/minnow.h, with bits/standard_hosted.h for hosted C++)
only where nothing else declares the name. Nothing on the page depends on
the compiler: no address, no size, no strong or weak but where a name has
both.
"""
import difflib
import pathlib
import re
import shlex
import sys

from checks import run

PAGE = pathlib.Path("docs") / "functions.md"
# Exported under a public name though no header of minnow's declares them:
# listed, with what they are ...
UNDECLARED = {
    "_start": "the programs' entry point",
    "program_invocation_name": "argv[0], which the start-up code stores when assert is linked; "
                               "glibc's errno.h declares it, minnow's headers do not",
}
# ... or left out: the library's own helpers, which no program calls.
INTERNAL = {"__minnow_run_exit_handlers"}
FUNCTION_TYPES = set("TWi")
# The header every header of minnow's includes first.
PRELUDE = "bits/minnow.h"
CORE_SOURCE = "src/core/minnow.cpp"
OWN_PREFIX = "__minnow_"

HEADER_NOTE = """\
# Every function, by header and source

This page lists every function and variable that `libminnow.a` exports
under a public name, one row each, by header: the header that declares it
(a declaration in `include/bits/` counts as the public header that includes
that file), the source that defines it and, where the two faces differ
([faces.md](faces.md)), its face. The {core} rows from `src/core/minnow.cpp`
are the exact core, `minnow.o`; for {replaced} of them standard mode's headers
bind the name to a function of its own, whose row follows the core's with
its symbol (`__minnow_printf`, `__minnow_posix_read`, ...). math.h's
functions are musl's, members of its `libc.a` taken as they are
(`cmake/MinnowMath.cmake`), or minnow's own in `src/math/`, some of them in
front of musl's, which is then renamed `__musl_NAME`. `__minnow_NAME_int` is
the integer-only entry point a program links with `-Wl,--wrap=NAME`,
`__minnow_snprintf_plain` the one a plain literal format reaches, and
`__minnow_NAME_any` the one every format that stdio.h could not check
reaches, which links the positional pass or the scanner's full copy and
goes on to NAME (`bits/format.h`, `bits/scan.h`). The library's internal
helpers are left out, and so is the C++ runtime, whose names are C++'s.

The page is generated from a build tree by
`tests/artifact/check_function_index.py`: the GNU Release tree's test
`FunctionIndex.DocsFunctionsMdListsEveryExportedFunctionWithItsHeaderAndSource`
fails, showing the difference, when the page no longer matches the sources.
After adding, moving or renaming a function, rewrite it from such a tree
(`cmake -S . -B build`, the default build type, with g++):

```console
cmake --build build --target minnow_function_index
```
"""


# ---- The archive's objects and their symbols ---------------------------------

def split_lists(args):
    """The objects among the arguments, each CMake list split at its ';'
    (CMake lists a custom command's .rule file among a target's sources)."""
    return [p for a in args for p in a.split(";") if p.endswith(".o")]


GLOBAL = re.compile(r"^(?:(.+?):)?[0-9a-f]* ?([A-Zuiv]) (\S+)$")


def defined_globals(*paths):
    """[(file, name, nm type letter)] for each global symbol the files
    define (the file None when there is one)."""
    found = []
    for line in run("nm", "--defined-only", *(["-A"] if len(paths) > 1 else []), *paths).splitlines():
        m = GLOBAL.match(line)
        if m and m.group(2) not in "U":
            found.append(m.groups())
    return found


def origin(obj, source_dir, build_dir):
    """Where an object comes from: a path of the source tree, or musl's
    member, as ("src/...", None) or (None, "NAME.lo")."""
    path = pathlib.Path(obj).resolve()
    try:
        rel = path.relative_to(build_dir).as_posix()
    except ValueError:
        raise SystemExit(f"{obj}: not in the build tree {build_dir}")
    musl = re.fullmatch(r"(?:.*/)?musl-math/musl_(.+)\.o", rel)
    if musl:
        return None, f"{musl.group(1)}.lo"
    compiled = re.fullmatch(r"(?:(.*)/)?CMakeFiles/[^/]+\.dir/(.+)\.o", rel)
    if not compiled:
        raise SystemExit(f"{obj}: neither a compiled object nor one of musl's members")
    source = "/".join(p for p in (compiled.group(1), compiled.group(2)) if p)
    if not (source_dir / source).is_file():
        raise SystemExit(f"{obj}: its source {source} is not in {source_dir}")
    return source, None


def archive_symbols(archive, objects, source_dir):
    """{name: [(source, musl member, type letter)]} over the objects, checked
    against what the archive itself defines."""
    build_dir = pathlib.Path(archive).resolve().parent
    origins = {obj: origin(obj, source_dir, build_dir) for obj in objects}
    symbols = {}
    for obj, kind, name in defined_globals(*objects):
        source, member = origins[obj]
        symbols.setdefault(name, []).append((source, member, kind))
    in_archive = {name for _, _, name in defined_globals(archive)}
    if in_archive != set(symbols):
        missing = sorted(in_archive - set(symbols))
        extra = sorted(set(symbols) - in_archive)
        raise SystemExit("the objects given do not make the archive: "
                         f"the archive alone defines {missing[:20]}, the objects alone {extra[:20]}")
    return symbols


# ---- The headers' declarations -----------------------------------------------

TOKEN = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|[A-Za-z_]\w*|\d[\w.]*|::|\S')
COMMENT = re.compile(r'("(?:\\.|[^"\\\n])*")|/\*.*?\*/|//[^\n]*', re.S)
SKIPPED_GROUPS = {"__attribute__", "__attribute", "__declspec", "alignas", "_Alignas", "noexcept",
                  "__typeof__", "decltype"}
ASM = {"__asm__", "__asm", "asm"}
NOT_NAMES = {"void", "char", "short", "int", "long", "float", "double", "signed", "unsigned",
             "_Bool", "bool", "const", "volatile", "restrict", "__restrict", "__restrict__",
             "static", "extern", "inline", "__inline", "__inline__", "_Noreturn", "struct",
             "union", "enum", "sizeof", "__extension__", "return", "if", "while", "for",
             "switch", "typeof", "_Static_assert", "static_assert"}


def code_of(text):
    """A header's text without comments, preprocessor lines and line
    continuations: what declares things, every #if branch together."""
    text = COMMENT.sub(lambda m: m.group(1) or " ", text)
    text = text.replace("\\\n", " ")
    return "\n".join(l for l in text.split("\n") if not l.lstrip().startswith("#"))


def group_end(tokens, i):
    """The index after the bracketed group opening at tokens[i]."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for j in range(i, len(tokens)):
        t = tokens[j]
        if t in pairs:
            stack.append(pairs[t])
        elif stack and t == stack[-1]:
            stack.pop()
            if not stack:
                return j + 1
    raise SystemExit(f"unbalanced {tokens[i]!r} near {' '.join(tokens[i:i + 12])}")


def statements(tokens):
    """The declarations a header's tokens hold, each a list of tokens, with
    ("asm", label) tuples where an __asm__ label stood, attributes dropped,
    the bodies of structures and inline functions dropped, and the braces of
    extern "C" { ... } seen through."""
    found, current, i = [], [], 0
    while i < len(tokens):
        t = tokens[i]
        if t in SKIPPED_GROUPS and i + 1 < len(tokens) and tokens[i + 1] == "(":
            i = group_end(tokens, i + 1)
        elif t in ASM and i + 1 < len(tokens) and tokens[i + 1] == "(":
            end = group_end(tokens, i + 1)
            inside = tokens[i + 2:end - 1]
            if inside and all(s.startswith('"') for s in inside):
                current.append(("asm", "".join(s[1:-1] for s in inside)))
            i = end
        elif t == "[" and i + 1 < len(tokens) and tokens[i + 1] == "[":
            i = group_end(tokens, i)
        elif t == "{":
            if len(current) == 2 and current[0] == "extern" and str(current[1]).startswith('"'):
                current, i = [], i + 1  # extern "C" {: its declarations are the file's
                continue
            end = group_end(tokens, i)
            if "(" in current and "=" not in current:  # an inline function's body
                found.append(current)
                current = []
            i = end
        elif t == "}":  # the end of an extern "C" block
            current, i = [], i + 1
        elif t == ";":
            found.append(current)
            current, i = [], i + 1
        else:
            current.append(t)
            i += 1
    return found


def declarators(statement):
    """The top-level declarators of one declaration, split at its commas."""
    parts, current, depth = [], [], 0
    for t in statement:
        if t in ("(", "["):
            depth += 1
        elif t in (")", "]"):
            depth -= 1
        if t == "," and depth == 0:
            parts.append(current)
            current = []
        else:
            current.append(t)
    parts.append(current)
    return parts


def declared(statement):
    """(name, asm label or None) for each function or extern variable the
    declaration declares."""
    words = [t for t in statement if isinstance(t, str)]
    if not words or words[0] in ("typedef", "using", "template", "_Static_assert", "static_assert"):
        return []
    out = []
    for part in declarators(statement):
        label = next((t[1] for t in part if isinstance(t, tuple)), None)
        part = [t for t in part if isinstance(t, str)]
        name = next((t for k, t in enumerate(part[:-1])
                     if re.fullmatch(r"[A-Za-z_]\w*", t) and t not in NOT_NAMES
                     and part[k + 1] == "("), None)
        if name is None and "extern" in words:
            head = []
            for t in part:
                if t in ("[", "="):
                    break
                head.append(t)
            idents = [t for t in head if re.fullmatch(r"[A-Za-z_]\w*", t) and t not in NOT_NAMES]
            name = idents[-1] if idents else None
        if name:
            out.append((name, label))
    return out


def header_files(include):
    return sorted(p for p in list(include.glob("*.h")) + list(include.glob("*/*.h")))


def public_name(include, path):
    """A public header's name, as a program includes it."""
    rel = path.relative_to(include).as_posix()
    return rel.split("/", 1)[1] if rel.startswith("freestanding/") else rel


def includers(include, files):
    """{bits header: the public headers that include it, directly or through
    other bits headers}."""
    direct = {}
    for path in files:
        for name in re.findall(r'^\s*#\s*include\s+"([^"]+)"', path.read_text(), re.M):
            for candidate in (path.parent / name, include / name):
                if candidate.is_file():
                    direct.setdefault(candidate.resolve(), set()).add(path.resolve())
                    break
    bits = include / "bits"

    def reach(path, seen):
        found = set()
        for parent in direct.get(path, ()):
            if parent in seen:
                continue
            if parent.parent == bits.resolve():
                found |= reach(parent, seen | {parent})
            else:
                found.add(public_name(include, parent))
        return found

    return {p.resolve(): reach(p.resolve(), {p.resolve()}) for p in files
            if p.parent.resolve() == bits.resolve()}


def declarations(include):
    """[(name, symbol, public headers, from the prelude)] for every
    declaration of include/*.h and include/*/*.h."""
    include = include.resolve()
    files = header_files(include)
    reached = includers(include, files)
    everyone = reached[(include / PRELUDE).resolve()]
    found = []
    for path in files:
        if path.parent.name == "bits":
            headers = reached[path.resolve()]
            prelude = headers >= everyone
        else:
            headers, prelude = {public_name(include, path)}, False
        tokens = TOKEN.findall(code_of(path.read_text()))
        for statement in statements(tokens):
            for name, label in declared(statement):
                found.append((name, label or name, headers, prelude))
    return found


def names_by_symbol(include):
    """{symbol: {public name: the headers that declare it}}: a name a
    header binds to another symbol by an __asm__ label counts under its own
    name, unless it starts with '__' (a header's private alias of a public
    function); a symbol of minnow's own (__minnow_*) bound to a public name
    counts under that name only; the prelude's declarations count only
    where nothing else declares that name for that symbol."""
    table, prelude = {}, {}
    for name, symbol, headers, from_prelude in declarations(include):
        if name.startswith("__") and name != symbol:
            continue
        target = prelude if from_prelude else table
        target.setdefault(symbol, {}).setdefault(name, set()).update(headers)
    for symbol, names in prelude.items():
        for name, headers in names.items():
            if name not in table.get(symbol, {}):
                table.setdefault(symbol, {})[name] = {"(every header)"}
    for names in table.values():  # minnow's own names under the public one
        if any(not n.startswith("__") for n in names):
            for n in [n for n in names if n.startswith(OWN_PREFIX)]:
                del names[n]
    return table


# ---- The page ----------------------------------------------------------------

def rows(source_dir, archive, objects):
    """The table's rows, sorted, each (sort key, cells), and the counts the
    page's opening names: the core's functions and those standard mode
    replaces."""
    symbols = archive_symbols(archive, objects, source_dir)
    declared_names = names_by_symbol(source_dir / "include")
    core = {s for s, defs in symbols.items() if any(d[0] == CORE_SOURCE for d in defs)}
    # The core's functions that standard mode's headers bind to another symbol.
    replaced = {name for symbol, names in declared_names.items()
                if symbol in symbols and symbol not in core
                for name in names if name != symbol and name in core}
    renamed_musl = {s[len("__musl_"):] for s, defs in symbols.items()
                    if s.startswith("__musl_") and any(d[1] for d in defs)}
    out, undeclared = [], []
    for symbol, defs in sorted(symbols.items()):
        names = declared_names.get(symbol, {})
        if not names:
            if symbol in UNDECLARED:
                names = {symbol: set()}
            elif symbol.startswith(("__", "_Z")) or symbol in INTERNAL:
                continue  # a helper of the library's own, or the C++ runtime's
            else:
                undeclared.append(symbol)
                continue
        strong = [d for d in defs if d[2] not in "WV"] or defs
        weak = [d for d in defs if d not in strong]
        if len(strong) > 1:
            raise SystemExit(f"{symbol} is defined in {len(strong)} objects: {strong}")
        source, member, kind = strong[0]
        cell = f"musl's `libc.a` (`{member}`)" if member else f"`{source}`"
        notes = []
        if kind not in FUNCTION_TYPES:
            notes.append("variable")
        if symbol in UNDECLARED:
            notes.append(UNDECLARED[symbol])
        if symbol in renamed_musl and not member:
            notes.append(f"musl's is renamed `__musl_{symbol}`")
        for w in weak:
            notes.append(f"a weak definition in `{w[0]}` gives way to it" if w[0] else
                         f"a weak definition in musl's `{w[1]}` gives way to it")
        for name, headers in sorted(names.items()):
            if symbol in core:
                face = "exact core" if symbol in replaced else "both, in `minnow.o`"
            elif name != symbol and name in core:
                face = "standard mode"
            else:
                face = ""
            heads = sorted(headers)
            key = (heads or ["~"], name.lstrip("_").lower(), name, name != symbol, symbol)
            out.append((key, [f"`{name}`", ", ".join(f"`{h}`" for h in heads) or "none", cell, face,
                              "; ".join(([f"as `{symbol}`"] if name != symbol else []) + notes)]))
    if undeclared:
        raise SystemExit(f"exported under a public name, declared by no header: {undeclared}: "
                         "declare each in its header, or name it in UNDECLARED or INTERNAL "
                         "(tests/artifact/check_function_index.py)")
    return sorted(out), len(core), len(replaced)


def page(source_dir, archive, objects):
    table, core, replaced = rows(source_dir, archive, objects)
    lines = [HEADER_NOTE.format(core=core, replaced=replaced),
             "| name | header | source | face | note |", "|---|---|---|---|---|"]
    lines += ["| " + " | ".join(cells) + " |" for _, cells in table]
    return "\n".join(lines) + "\n"


def arguments(source_dir, archive, objects):
    return pathlib.Path(source_dir).resolve(), archive, split_lists(objects)


def check_index(source_dir, archive, *objects):
    source_dir, archive, objects = arguments(source_dir, archive, objects)
    wanted = page(source_dir, archive, objects)
    path = source_dir / PAGE
    present = path.read_text() if path.is_file() else ""
    if present == wanted:
        print(f"{PAGE}: {wanted.count(chr(10) + '| `')} rows, as the build tree says")
        return True
    sys.stdout.writelines(difflib.unified_diff(present.splitlines(True), wanted.splitlines(True),
                                               f"{PAGE} (as it is)", f"{PAGE} (from the build tree)"))
    command = ["python3", "tests/support/check.py", "tests/artifact/check_function_index.py",
               "write", str(source_dir), archive, ";".join(objects)]
    print(f"\n{PAGE} does not match the build tree; rewrite it with\n"
          f"  cmake --build {pathlib.Path(archive).resolve().parent} --target minnow_function_index\n"
          f"or, from {source_dir},\n  {shlex.join(command)}")
    return False


def check_write(source_dir, archive, *objects):
    source_dir, archive, objects = arguments(source_dir, archive, objects)
    (source_dir / PAGE).write_text(page(source_dir, archive, objects))
    print(f"wrote {source_dir / PAGE}")
    return True


def check_print(source_dir, archive, *objects):
    source_dir, archive, objects = arguments(source_dir, archive, objects)
    sys.stdout.write(page(source_dir, archive, objects))
    return True


CHECKS = {
    "index": check_index,
    "write": check_write,
    "print": check_print,
}
