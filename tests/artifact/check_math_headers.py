#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks minnow's math.h and fenv.h against glibc's, under each of a table
of feature-macro settings (SETTINGS: strict C89 to C2X, the GNU modes,
_GNU_SOURCE, _DEFAULT_SOURCE, _XOPEN_SOURCE at several levels,
_ISOC99_SOURCE, _POSIX_C_SOURCE, the __STDC_WANT_IEC_60559_*__ macros):

  declarations  minnow declares exactly the functions (and signgam) that
                glibc declares and libminnow.a defines: none that glibc
                would not declare there, none that the archive lacks, and
                none missing that the archive has;
  prototypes    each function minnow declares has glibc's prototype;
  defined       every function and variable the headers declare in their
                widest setting is defined in libminnow.a;
  macros        fenv.h defines the macros glibc's defines, with the same
                values (and __FE_DENORM, glibc's enumerator).

gcc's -aux-info lists every prototype a translation unit sees, in one
spelling for both sides; the compiler the build uses (CC) must also accept
minnow's headers in every setting. Names starting with __ are glibc's and
minnow's internals and are not compared; every other difference needs a
row of DIFFERENT, with its reason.

usage: check.py check_math_headers.py declarations|prototypes|defined|macros INCLUDE_DIR CC ARCHIVE
"""
import pathlib
import re
import shutil
import subprocess
import tempfile

PROBE = "#include <math.h>\n#include <fenv.h>\n"
# The settings, each as a program would be compiled.
SETTINGS = {
    "c89": "-std=c89",
    "c99": "-std=c99",
    "c11": "-std=c11",
    "c17": "-std=c17",
    "c2x": "-std=c2x",
    "gnu89": "-std=gnu89",
    "gnu11": "-std=gnu11",
    "gnu2x": "-std=gnu2x",
    "c99_gnu": "-std=c99 -D_GNU_SOURCE",
    "gnu2x_gnu": "-std=gnu2x -D_GNU_SOURCE",
    "c11_default": "-std=c11 -D_DEFAULT_SOURCE",
    "c89_default": "-std=c89 -D_DEFAULT_SOURCE",
    "c11_bsd": "-std=c11 -D_BSD_SOURCE",
    "c89_xopen": "-std=c89 -D_XOPEN_SOURCE",
    "c89_xopen_extended": "-std=c89 -D_XOPEN_SOURCE -D_XOPEN_SOURCE_EXTENDED",
    "c89_xopen500": "-std=c89 -D_XOPEN_SOURCE=500",
    "gnu89_xopen500": "-std=gnu89 -D_XOPEN_SOURCE=500",
    "c89_xopen600": "-std=c89 -D_XOPEN_SOURCE=600",
    "c99_xopen700": "-std=c99 -D_XOPEN_SOURCE=700",
    "c89_isoc99": "-std=c89 -D_ISOC99_SOURCE",
    "c89_posix2001": "-std=c89 -D_POSIX_C_SOURCE=200112L",
    "gnu11_posix2008": "-std=gnu11 -D_POSIX_C_SOURCE=200809L",
    "c89_posix": "-std=c89 -D_POSIX_SOURCE",
    "c11_isoc2x": "-std=c11 -D_ISOC2X_SOURCE",
    "c11_funcs_ext": "-std=c11 -D__STDC_WANT_IEC_60559_FUNCS_EXT__",
    "c89_funcs_ext": "-std=c89 -D__STDC_WANT_IEC_60559_FUNCS_EXT__",
    "c11_bfp_ext": "-std=c11 -D__STDC_WANT_IEC_60559_BFP_EXT__",
    "c2x_signaling_nans": "-std=c2x -fsignaling-nans",
}
WIDEST = "gnu2x_gnu"
VARIABLES = ("signgam",)
# Names minnow's headers treat differently from glibc's on purpose.
DIFFERENT = {
    "FE_SNANS_ALWAYS_SIGNAL": "glibc's promise, under -fsignaling-nans, that every operation and "
                              "function raises invalid for a signaling NaN; minnow's math functions "
                              "(musl's) are not checked to",
}
DECLARATION = re.compile(r"^/\* (?P<file>[^:]+):\d+:\w+ \*/ (?P<text>.*\b(?P<name>\w+) \(.*\));$")


def compiler_for_aux_info(cc):
    """gcc: clang has no -aux-info."""
    name = pathlib.Path(cc).name
    found = cc if "gcc" in name and "clang" not in name else shutil.which("gcc")
    if not found:
        raise SystemExit("gcc is needed for -aux-info")
    return found


def minnow_flags(include):
    return ["-nostdinc", f"-I{include}", f"-I{include}/freestanding"]


def prototypes(gcc, flags, tmp, tag):
    """{name: prototype} of every function the probe's headers declare."""
    source, aux = tmp / f"{tag}.c", tmp / f"{tag}.aux"
    source.write_text(PROBE)
    subprocess.run([gcc, *flags, "-w", "-fsyntax-only", "-aux-info", aux, source], check=True)
    found = {}
    for line in aux.read_text().splitlines():
        m = DECLARATION.match(line)
        if m and not m["name"].startswith("__"):
            found[m["name"]] = re.sub(r"^extern ", "", m["text"])
    return found


def declares_variable(cc, flags, name, tmp, tag):
    source = tmp / f"{tag}_{name}.c"
    source.write_text(PROBE + f"int *address_of_{name}(void) {{ return &{name}; }}\n")
    return subprocess.run([cc, *flags, "-w", "-fsyntax-only", source],
                          capture_output=True).returncode == 0


def archive_definitions(nm_archive):
    """The names libminnow.a defines (functions and data, weak ones too)."""
    out = subprocess.run(["nm", "--defined-only", "--extern-only", "--format=posix", nm_archive],
                         check=True, capture_output=True, text=True).stdout
    return {f[0] for f in (line.split() for line in out.splitlines())
            if len(f) >= 2 and f[1] in "TWVDBRiu"}


def both_sides(include, cc, settings):
    """{setting: (minnow's declarations, glibc's)}: functions as
    {name: prototype}, with each variable of VARIABLES as {name: None}."""
    gcc = compiler_for_aux_info(cc)
    found = {}
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)
        for setting in settings:
            flags = SETTINGS[setting].split()
            ours = prototypes(gcc, flags + minnow_flags(include), tmp, f"{setting}_minnow")
            host = prototypes(gcc, flags, tmp, f"{setting}_glibc")
            if cc != gcc:  # the build's compiler takes minnow's headers too
                probe = tmp / f"{setting}_cc.c"
                probe.write_text(PROBE)
                subprocess.run([cc, *flags, *minnow_flags(include), "-w", "-fsyntax-only", probe],
                               check=True)
            for v in VARIABLES:
                if declares_variable(gcc, flags + minnow_flags(include), v, tmp, f"{setting}_minnow"):
                    ours[v] = None
                if declares_variable(gcc, flags, v, tmp, f"{setting}_glibc"):
                    host[v] = None
            found[setting] = (ours, host)
    return found


def declarations(include, cc, archive):
    defined = archive_definitions(archive)
    wrong = 0
    for setting, (ours, host) in both_sides(include, cc, SETTINGS).items():
        expected = {n for n in host if n in defined} - DIFFERENT.keys()
        got = set(ours) - DIFFERENT.keys()
        for n in sorted(expected - got):
            print(f"{setting}: {n}: glibc declares it and libminnow.a defines it, minnow does not declare it")
        for n in sorted(got - set(host)):
            print(f"{setting}: {n}: minnow declares it, glibc does not")
        for n in sorted((got & set(host)) - defined):
            print(f"{setting}: {n}: declared, but libminnow.a does not define it")
        wrong += len(expected ^ got)
    print(f"{len(SETTINGS)} settings checked")
    return wrong == 0


def prototypes_match(include, cc, archive):
    del archive  # the same arguments as every check
    wrong = compared = 0
    for setting, (ours, host) in both_sides(include, cc, SETTINGS).items():
        for n in sorted(set(ours) & set(host)):
            compared += 1
            if ours[n] != host[n]:
                wrong += 1
                print(f"{setting}: minnow: {ours[n]}   glibc: {host[n]}")
    print(f"{compared} prototypes compared in {len(SETTINGS)} settings")
    return wrong == 0 and compared > 0


def defined_in_archive(include, cc, archive):
    defined = archive_definitions(archive)
    ours, _ = both_sides(include, cc, [WIDEST])[WIDEST]
    missing = sorted(set(ours) - defined)
    for n in missing:
        print(f"{n}: declared ({SETTINGS[WIDEST]}), but libminnow.a does not define it")
    print(f"{len(ours)} declarations checked against {archive}")
    return not missing and len(ours) > 150


def fenv_macro_names(cc, flags, tmp, tag):
    """The names fenv.h defines as macros, less the reserved ones and
    minnow's own."""
    def defined(text):
        source = tmp / f"{tag}.c"
        source.write_text(text)
        out = subprocess.run([cc, *flags, "-w", "-E", "-dM", source], check=True,
                             capture_output=True, text=True).stdout
        return {line.split()[1].split("(")[0] for line in out.splitlines()
                if line.startswith("#define ")}
    return {n for n in defined("#include <fenv.h>\n") - defined("\n")
            if not n.startswith("_") and not n.startswith("MINNOW_")}


def macro_values(cc, flags, names, tmp, tag):
    """Each name's value, as a long, from a program compiled with the flags
    (printf declared by hand, so that no other header is involved) and run
    on glibc."""
    source, exe = tmp / f"{tag}.c", tmp / tag
    lines = ["#include <fenv.h>", "int printf(const char *, ...);", "int main(void) {"]
    lines += [f'  printf("{n} %ld\\n", (long)({n}));' for n in names]
    lines.append("  return 0;\n}")
    source.write_text("\n".join(lines) + "\n")
    subprocess.run([cc, *flags, "-w", source, "-o", exe], check=True)
    return subprocess.run([exe], check=True, capture_output=True, text=True).stdout.splitlines()


def macros(include, cc, archive):
    del archive
    wrong = 0
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)
        every = set()
        for setting, line in SETTINGS.items():
            flags = line.split()
            ours = fenv_macro_names(cc, flags + minnow_flags(include), tmp, f"{setting}_minnow")
            host = fenv_macro_names(cc, flags, tmp, f"{setting}_glibc")
            for n in sorted((ours ^ host) - DIFFERENT.keys()):
                wrong += 1
                print(f"{setting}: {n}: defined by {'minnow' if n in ours else 'glibc'} only")
            every |= ours & host
        names = sorted(every) + ["__FE_DENORM"]
        flags = SETTINGS[WIDEST].split()
        ours = macro_values(cc, flags + minnow_flags(include), names, tmp, "values_minnow")
        host = macro_values(cc, flags, names, tmp, "values_glibc")
    for a, b in zip(ours, host):
        if a != b:
            wrong += 1
            print(f"minnow: {a}   glibc: {b}")
    print(f"{len(names)} names, {len(SETTINGS)} settings checked")
    return wrong == 0 and len(ours) == len(host) == len(names) and len(names) > 12


CHECKS = {"declarations": declarations, "prototypes": prototypes_match,
          "defined": defined_in_archive, "macros": macros}
