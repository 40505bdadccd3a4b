#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the shipped library object with binutils.

usage: check.py check_object.py CHECK OBJECT HEADER

CHECK is one of:
  exports     the global symbols are exactly the core's functions the header
              declares (not the standard layer's beside them)
  locals      itoa, heap_start and heap_end exist but are not exported
  undefined   the object needs no symbol from outside
  registers   no floating-point or vector instruction or register appears
  calls       no routine calls or jumps to another routine, except that
              printf and sprintf call the local itoa
  sections    still one relocatable object, in which every function and
              data item has a section of its own (so a link with
              --gc-sections keeps only what a program uses)
"""
import pathlib
import re
import sys

from checks import run

# Headers that declare no function of minnow.o: the standard layer's (other
# members of libminnow.a export them) and the compile-time directive check.
STANDARD_LAYER_HEADERS = ("bits/format.h", "bits/numbers.h", "bits/directive_check.h",
                          "bits/stream.h", "bits/errno_value.h", "bits/scan.h",
                          "bits/stdlib_standard.h", "bits/string_standard.h", "strings.h", "ctype.h",
                          "time.h", "sys/time.h", "bits/time_types.h", "bits/sleep.h",
                          "bits/unistd_posix.h", "bits/fcntl_posix.h",
                          "sys/stat.h", "dirent.h", "sys/mman.h", "sys/wait.h", "sys/uio.h",
                          "sys/utsname.h", "sys/ioctl.h", "sys/resource.h",
                          "sys/socket.h", "bits/iovec.h", "netinet/in.h", "netinet/tcp.h",
                          "arpa/inet.h", "poll.h", "sys/un.h",
                          "signal.h", "bits/signal_wait.h", "bits/signal_text.h",
                          "bits/real_malloc.h", "malloc.h")
# The standard layer's functions that the standard headers declare beside
# the core's (open64 and lseek64 beside open and lseek, in standard mode).
STANDARD_LAYER_FUNCTIONS = {"__errno_location", "strerror", "strerror_r", "__xpg_strerror_r",
                            "strerrordesc_np", "strerrorname_np", "open64", "lseek64"}
LOCAL_NAMES = ("itoa", "heap_start", "heap_end")
CALLERS_OF_ITOA = {"printf", "sprintf"}


NESTED = r"\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)"  # parentheses, three levels deep


def header_functions(header, root=None):
    """The functions declared by the header and the headers of minnow's it
    includes (minnow.h includes the standard headers beside it)."""
    path = pathlib.Path(header)
    root = root or path.parent
    text = path.read_text()
    names = set()
    for included in re.findall(r'^\s*#\s*include\s+["<]([^">]+)[">]', text, re.M):
        if included in STANDARD_LAYER_HEADERS:
            continue
        for candidate in (path.parent / included, root / included):
            if candidate.is_file() and candidate.resolve() != path.resolve():
                names |= header_functions(candidate, root)
                break
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"(__attribute__|__asm__)\s*" + NESTED, "", text)
    text = re.sub(r"^\s*#.*$", "", text, flags=re.M)
    return names | set(re.findall(r"(\w+)\s*\([^()]*\)\s*;", text))


def symbols(obj):
    """(name, type letter) for every symbol nm lists."""
    out = []
    for line in run("nm", obj).splitlines():
        parts = line.split()
        if len(parts) >= 2:
            out.append((parts[-1], parts[-2]))
    return out


def demangle(name):
    return run("c++filt", name).strip()


def check_exports(obj, header):
    exported = {n for n, t in symbols(obj) if t.isupper() and t != "U"}
    declared = header_functions(header) - STANDARD_LAYER_FUNCTIONS
    ok = True
    if exported - declared:
        print("exported but not declared in the header:", sorted(exported - declared))
        ok = False
    if declared - exported:
        print("declared in the header but not exported:", sorted(declared - exported))
        ok = False
    for name, kind in symbols(obj):
        if name in declared and kind != "T":
            print(f"{name} is exported as '{kind}', not as a function in .text")
            ok = False
    print(f"{len(exported)} exports, {len(declared)} declarations")
    return ok


def check_locals(obj, header):
    ok = True
    syms = [(demangle(n), t) for n, t in symbols(obj)]
    for local in LOCAL_NAMES:
        found = [(n, t) for n, t in syms if re.search(rf"\b{local}\b", n)]
        if not found:
            print(f"{local}: not in the object at all")
            ok = False
        for n, t in found:
            if t.isupper():
                print(f"{local}: exported as {n} ({t})")
                ok = False
    return ok


def check_undefined(obj, header):
    undefined = run("nm", "--undefined-only", obj).split()
    if undefined:
        print("undefined symbols:", undefined)
    return not undefined


FP_REGISTER = re.compile(r"%(x|y|z)mm\d|%mm\d|%st\b|%st\(")
FP_MNEMONIC = re.compile(r"^(f\w+|ldmxcsr|stmxcsr|emms|vzero\w+|xsave\w*|xrstor\w*)$")


def instructions(obj):
    """Yields (function, mnemonic, operands, relocation target) per instruction."""
    function = None
    pending = None
    for line in run("objdump", "-dr", "--no-show-raw-insn", obj).splitlines():
        head = re.match(r"^[0-9a-f]+ <(.+)>:$", line)
        if head:
            if pending:
                yield pending
            function, pending = head.group(1), None
            continue
        reloc = re.match(r"^\s+[0-9a-f]+: (R_X86_64_\w+)\s+(\S+)", line)
        if reloc and pending:
            target = re.sub(r"[-+]0x[0-9a-f]+$", "", reloc.group(2))
            pending = pending[:3] + (target,)
            continue
        insn = re.match(r"^\s+[0-9a-f]+:\s+(\S+)\s*(.*)$", line)
        if insn and function:
            if pending:
                yield pending
            pending = (function, insn.group(1), insn.group(2), None)
    if pending:
        yield pending


def check_registers(obj, header):
    bad = [(f, m, o) for f, m, o, _ in instructions(obj)
           if FP_MNEMONIC.match(m) or FP_REGISTER.search(o)]
    for f, m, o in bad[:20]:
        print(f"{demangle(f)}: {m} {o}")
    return not bad


def check_calls(obj, header):
    ok = True
    for function, mnemonic, operands, reloc in instructions(obj):
        if not (mnemonic.startswith("call") or mnemonic.startswith("j")):
            continue
        if operands.startswith("*"):
            if mnemonic.startswith("call"):
                print(f"{demangle(function)}: indirect call {operands}")
                ok = False
            continue  # an indirect jump is a switch table inside the routine
        target = reloc
        if target is None:
            m = re.search(r"<([^>+]+)", operands)
            target = m.group(1) if m else None
            # A jump to a label inside the routine itself is its own loop.
            if target == function and mnemonic.startswith("j"):
                continue
        if target is None or target.startswith("."):
            continue
        caller, callee = demangle(function), demangle(target)
        if caller in CALLERS_OF_ITOA and re.search(r"\bitoa\b", callee):
            continue
        print(f"{caller}: {mnemonic} to {callee}")
        ok = False
    return ok


def check_sections(obj, header):
    ok = True
    if not re.search(r"Type:\s+REL\b", run("readelf", "-h", obj)):
        print("not a relocatable object")
        ok = False
    owners = {}
    for line in run("objdump", "-t", obj).splitlines():
        m = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+ (\S+)$", line)
        if m and m.group(1)[6] in "FO":
            owners.setdefault(m.group(2), []).append(demangle(m.group(3)))
    for section, names in sorted(owners.items()):
        if len(names) > 1 or section in (".text", ".data", ".bss", ".rodata"):
            print(f"{section} holds {names}")
            ok = False
    print(f"{len(owners)} functions and data items, one section each")
    return ok and len(owners) >= 30


CHECKS = {
    "exports": check_exports,
    "locals": check_locals,
    "undefined": check_undefined,
    "registers": check_registers,
    "calls": check_calls,
    "sections": check_sections,
}
