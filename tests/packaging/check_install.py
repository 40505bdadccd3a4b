#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Installs minnow into a prefix, moves it, and builds programs on it the way
a user would.

usage: check.py check_install.py install BUILD_DIR INSTALLED
       check.py check_install.py WAY BUILD_DIR INSTALLED CC CXX

The check install installs BUILD_DIR into INSTALLED/first and moves the tree
to INSTALLED/moved: the build tree's shared install, made once (the
packaging layer's fixture). Every WAY but pkgconfig_twice, which installs
into a prefix of its own, reads the shared install and writes nothing into
it: each builds in a temporary folder of its own.

WAY is one of:
  wrappers           minnow-cc and minnow-c++: several sources, -O2, -c then link
  wrapper_arguments  -x c, a source on standard input, -nostartfiles with the
                     program's own _start, a compiler command with an argument
                     that is never glob-expanded
  cmake              find_package(minnow 0.1) and the minnow::minnow target
  wrapper_edges      -v, no argument, a trailing -o, C++ through minnow-cc and
                     C through minnow-c++, a compiler path with a space, and
                     mixed languages refused
  version            find_package with a higher major version is refused
  components         find_package with a component minnow lacks fails, and
                     the package leaves no variable in the caller's scope
  include_folder     the headers are installed in a folder of their own, and a
                     host program compiled beside them is unaffected
  include_orders     each of minnow's headers alone just before and just after
                     each C++ library header compiles
  pkgconfig          cc SOURCES $(pkg-config --cflags --libs minnow)
  pkgconfig_twice    the libs given twice, and with --static, from a prefix
                     holding a space, the flags read by the shell as make does
  small              small programs in the exact core from all three ways keep
                     every ELF property and carry only the functions they call
  formatting         in the exact core, through all three ways: linked with the integer-only
                     formatter (-Wl,--wrap=snprintf,...), a program carries
                     no floating-point conversion and a %f ends it loudly;
                     linked plainly, it carries them and formats doubles
  builtins           the compiler's builtins through every way in: on in
                     standard mode (memcpy of 8 bytes a load, strlen of a
                     literal a constant), off in the exact core (named by
                     each of its ways, printf("text\n") stays the core's
                     printf) and under a program's own -fno-builtin
  builtin_rewrites   in standard mode, calls the compiler rewrites (printf
                     into puts, sprintf into strcpy, ...) print glibc's
                     bytes through every way in and reach standard mode's
                     functions; linked integer-only, no floating-point
                     conversion and a %f to any formatting call ends loudly
  standard_WAY       in the exact core, through one way (wrapped, pkg or cmake):
                     a C program on the standard headers runs; a C program on <math.h> (sin,
                     pow) runs; a printf argument-type mistake
                     fails to compile; C++ globals, virtual destructors, new[],
                     std::sort at -O0 and -O2; a refused new; a program on
                     std::vector, std::string, std::string_view,
                     std::optional, std::variant, std::function,
                     std::unique_ptr, std::map and std::array::at at -O0 and
                     -O2, printing what the same source prints on glibc and
                     libstdc++; every header under -pedantic -Werror in every
                     C standard; minnow.h before and after the C++ library's
                     headers in every C++ standard
  standard_mode      a C and a C++ program written for any C library, built with
                     no face named through every way in (and with the older
                     spellings of standard mode), match glibc
  faces              the exact core by name through every way in; files of the
                     two faces refuse to link together, naming both; two faces
                     named at once are refused
  libraries          -lc -lm -lpthread -lrt -ldl -lutil -lresolv -lcrypt -lxnet
                     resolve to minnow through every way in; the wrappers
                     search no host folder (a host library fails by name) and
                     find a user's archive through -L/-l and -l:FILE
  notices            the install carries minnow's licence and the notices of
                     what libminnow.a carries
  relocatable        the installed tree holds no path of the build or the install
"""
import concurrent.futures
import os
import pathlib
import re
import resource
import shlex
import shutil
import subprocess
import tempfile

from checks import (CORE_CONSOLE, builtin_idiom_problems, check_hello, defined_functions, install,
                    jobs, run, sh, shared_install, static_program_problems)

HERE = pathlib.Path(__file__).resolve().parent

CONSUMER = HERE / "consumer"
SMALL = HERE.parent.parent / "bench" / "programs"


def wrapper_env(cc, cxx):
    return dict(os.environ, MINNOW_CC=cc, MINNOW_CXX=cxx)


def way_wrappers(prefix, tmp, cc, cxx):
    env = wrapper_env(cc, cxx)
    bindir = prefix / "bin"
    src = CONSUMER
    run(bindir / "minnow-cc", "-O2", src / "hello.c", src / "twice.c", "-o", tmp / "c_one_step", env=env)
    run(bindir / "minnow-cc", "-c", src / "twice.c", "-o", tmp / "twice.o", env=env)
    run(bindir / "minnow-cc", src / "hello.c", tmp / "twice.o", "-o", tmp / "c_two_steps", env=env)
    run(bindir / "minnow-c++", "-O2", src / "hello.cpp", "-o", tmp / "cpp", env=env)
    return all([check_hello(tmp / p) for p in ("c_one_step", "c_two_steps", "cpp")])


OWN_START = r"""
#include <minnow.h>
void _start(void) {
  write(1, "own start\n", 10);
  exit(7);
}
"""

GLOB = r"""
#include <minnow.h>
#define TEXT(x) #x
#define STRING(x) TEXT(x)
int main(void) { return puts(STRING(WORD)) == 6 ? 0 : 1; }
"""


def way_wrapper_arguments(prefix, tmp, cc, cxx):
    env = wrapper_env(cc, cxx)
    minnow_cc = prefix / "bin" / "minnow-cc"
    ok = True
    # -x c on a file without the .c suffix, and a source on standard input.
    shutil.copy(CONSUMER / "hello.c", tmp / "hello.source")
    run(minnow_cc, "-x", "c", tmp / "hello.source", "-x", "c", CONSUMER / "twice.c",
        "-o", tmp / "language", env=env)
    source = (CONSUMER / "hello.c").read_text() + (CONSUMER / "twice.c").read_text()
    run(minnow_cc, "-x", "c", "-", "-o", tmp / "stdin", input=source, env=env)
    ok &= check_hello(tmp / "language") and check_hello(tmp / "stdin")

    # -nostartfiles: the program's own _start is the entry, minnow's stays out.
    (tmp / "own_start.c").write_text(OWN_START)
    run(minnow_cc, "-O2", "-nostartfiles", tmp / "own_start.c", "-o", tmp / "own_start", env=env)
    r = subprocess.run([str(tmp / "own_start")], capture_output=True, text=True)
    if (r.stdout, r.returncode) != ("own start\n", 7):
        print(f"own _start: {r.stdout!r}, status {r.returncode}")
        ok = False
    if "main" in defined_functions(tmp / "own_start") or static_program_problems(tmp / "own_start"):
        print("own _start: minnow's start-up code was linked, or the ELF file is wrong")
        ok = False

    # A compiler command with arguments, holding a pattern that matches a file
    # here: the words are split, never expanded.
    (tmp / "-DWORD=glob-matched").write_text("")
    glob_env = dict(env, MINNOW_CC=f"{cc} -m64 -DWORD=glob*")
    (tmp / "glob.c").write_text(GLOB)
    run(minnow_cc, "glob.c", "-o", "glob", env=glob_env, cwd=tmp)
    r = subprocess.run([str(tmp / "glob")], capture_output=True, text=True)
    if (r.stdout, r.returncode) != ("glob*\n", 0):
        print(f"compiler command with arguments: {r.stdout!r}, status {r.returncode}")
        ok = False
    return ok


def way_wrapper_edges(prefix, tmp, cc, cxx):
    """The wrappers answer as the compiler they wrap: -v and a bare call, a
    trailing -o, a C++ source given to minnow-cc (by name or -x), a C source
    given to minnow-c++ with -x c and -Werror, a compiler path with a space,
    and C and C++ sources in one command refused with a clear message."""
    env = wrapper_env(cc, cxx)
    minnow_cc, minnow_cxx = prefix / "bin" / "minnow-cc", prefix / "bin" / "minnow-c++"
    ok = True

    def compare(what, wrapper, compiler, args):
        mine = subprocess.run([str(wrapper), *args], capture_output=True, text=True, env=env, cwd=tmp)
        theirs = subprocess.run([compiler, *args], capture_output=True, text=True, cwd=tmp)
        if (mine.returncode == 0) != (theirs.returncode == 0) or mine.stdout != theirs.stdout or \
                mine.stderr.replace(str(wrapper), compiler) != theirs.stderr:
            print(f"{what}: wrapper {mine.returncode} {mine.stdout[-300:]!r} {mine.stderr[-300:]!r}\n"
                  f"  compiler {theirs.returncode} {theirs.stdout[-300:]!r} {theirs.stderr[-300:]!r}")
            return False
        return True

    hello_c = str(CONSUMER / "hello.c")
    ok &= compare("--version", minnow_cc, cc, ["--version"])
    ok &= compare("no argument", minnow_cc, cc, [])
    ok &= compare("trailing -o", minnow_cc, cc, [hello_c, "-o"])
    ok &= compare("-v", minnow_cxx, cxx, ["-v"])

    run(minnow_cc, CONSUMER / "hello.cpp", "-o", tmp / "cc_cpp", env=env)
    shutil.copy(CONSUMER / "hello.cpp", tmp / "hello.source")
    run(minnow_cc, "-x", "c++", tmp / "hello.source", "-o", tmp / "cc_x_cpp", env=env)
    shutil.copy(CONSUMER / "hello.c", tmp / "hello_only.c")
    (tmp / "hello_only.c").write_text((CONSUMER / "hello.c").read_text() + (CONSUMER / "twice.c").read_text())
    run(minnow_cxx, "-x", "c", "-Werror", "-Wall", tmp / "hello_only.c", "-o", tmp / "cxx_x_c", env=env)
    spaced = tmp / "a compiler dir" / "the cc"
    spaced.parent.mkdir()
    spaced.symlink_to(shutil.which(cc))
    run(minnow_cc, "-O2", tmp / "hello_only.c", "-o", tmp / "spaced_cc", env=dict(env, MINNOW_CC=str(spaced)))
    for program in ("cc_cpp", "cc_x_cpp", "cxx_x_c", "spaced_cc"):
        r = subprocess.run([str(tmp / program), "one", "two"], capture_output=True, text=True)
        if not r.stdout.startswith(f"argv[0]={tmp / program}\nargv[1]=one\nargv[2]=two\n"):
            print(f"{program}: {r.stdout!r}, status {r.returncode}")
            ok = False

    mixed = subprocess.run([str(minnow_cc), hello_c, str(CONSUMER / "hello.cpp")], capture_output=True,
                           text=True, env=env, cwd=tmp)
    if mixed.returncode == 0 or "C and C++ sources in one command" not in mixed.stderr:
        print(f"mixed languages: status {mixed.returncode}, {mixed.stderr!r}")
        ok = False
    return ok


def configure_consumer(prefix, tmp, cc, cxx, version):
    build = tmp / f"consumer-{version}"
    return subprocess.run(
        ["cmake", "-S", CONSUMER, "-B", build, f"-DCMAKE_PREFIX_PATH={prefix}",
         f"-DREQUESTED_VERSION={version}", f"-DCMAKE_C_COMPILER={cc}", f"-DCMAKE_CXX_COMPILER={cxx}"],
        capture_output=True, text=True), build


def way_cmake(prefix, tmp, cc, cxx):
    configured, build = configure_consumer(prefix, tmp, cc, cxx, "0.1")
    if configured.returncode != 0:
        print(configured.stdout, configured.stderr)
        return False
    run("cmake", "--build", build)
    return all([check_hello(build / p) for p in ("hello_c", "hello_cpp")])


def way_components(prefix, tmp, cc, cxx):
    """Asking for a component minnow does not have fails."""
    build = tmp / "consumer-nosuch"
    r = subprocess.run(["cmake", "-S", CONSUMER, "-B", build, f"-DCMAKE_PREFIX_PATH={prefix}",
                        "-DREQUESTED_COMPONENTS=nosuch", f"-DCMAKE_C_COMPILER={cc}",
                        f"-DCMAKE_CXX_COMPILER={cxx}"], capture_output=True, text=True)
    if r.returncode == 0 or "no component named nosuch" not in r.stderr:
        print(f"find_package(minnow COMPONENTS nosuch): status {r.returncode}\n{r.stderr[-2000:]}")
        return False
    return True


def way_own_include_folder(prefix, tmp, cc, cxx):
    """The headers sit in a folder of their own: installed into a prefix whose
    include folder a system compiler searches (as /usr/local/include), they
    change nothing for an ordinary program on the host C library."""
    ok = True
    beside = [p.name for p in (prefix / "include").iterdir() if p.name != "minnow"]
    if beside:
        print(f"installed straight into include/: {beside}")
        ok = False
    (tmp / "host.c").write_text(HOST_PROGRAM)
    run(cc, "-Wall", "-Werror", "-isystem", prefix / "include", tmp / "host.c", "-o", tmp / "host")
    r = subprocess.run([str(tmp / "host")], capture_output=True, text=True)
    if r.stdout != "3 items in cart\n":
        print(f"a host program next to the install: {r.stdout!r}")
        ok = False
    return ok


HOST_PROGRAM = r"""
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>
int main(void) {
  FILE *out = stdout;
  fprintf(out, "%u items in %s\n", 3u, "cart");
  return EXIT_SUCCESS;
}
"""


def way_version(prefix, tmp, cc, cxx):
    ok = True
    for version, accepted in (("0.1", True), ("0.1.0", True), ("1.0", False), ("0.2", False)):
        configured, _ = configure_consumer(prefix, tmp, cc, cxx, version)
        if (configured.returncode == 0) != accepted:
            print(f"find_package(minnow {version}): {'refused' if accepted else 'accepted'}")
            print(configured.stderr[-2000:])
            ok = False
    return ok


def pkg_env(prefix):
    return dict(os.environ, PKG_CONFIG_PATH=str(prefix / "lib" / "pkgconfig"))


def way_pkgconfig(prefix, tmp, cc, cxx):
    env = pkg_env(prefix)
    src = CONSUMER
    sh(f'{cc} {src}/hello.c {src}/twice.c $(pkg-config --cflags --libs minnow) -o {tmp}/c', env=env)
    sh(f'{cxx} {src}/hello.cpp $(pkg-config --cflags --libs minnow-c++) -o {tmp}/cpp', env=env)
    return all([check_hello(tmp / p) for p in ("c", "cpp")])


def way_pkgconfig_twice(build, tmp, cc, cxx):
    prefix = install(build, tmp, "with space")
    env = pkg_env(prefix)
    src = CONSUMER
    cflags = run("pkg-config", "--cflags", "minnow", env=env).strip()
    libs = run("pkg-config", "--libs", "minnow", env=env).strip()
    static = run("pkg-config", "--libs", "--static", "minnow", env=env).strip()
    # The flags are shell words (a space in a path comes escaped), as a
    # Makefile hands them to the shell.
    for name, line in (("twice", f"{libs} {libs}"), ("static", f"{static} {libs}")):
        sh(f"{shlex.quote(cc)} {cflags} {src}/hello.c {src}/twice.c {line} -o {tmp}/{name}")
    return all([check_hello(tmp / p) for p in ("twice", "static")])


def way_small(prefix, tmp, cc, cxx):
    """Programs in the exact core that call only puts, or only printf: every
    property of a static program, and nothing of the library that they do
    not call."""
    env = dict(pkg_env(prefix), MINNOW_CC=cc)
    (tmp / "small").mkdir()
    (tmp / "small" / "CMakeLists.txt").write_text(
        "cmake_minimum_required(VERSION 3.20)\nproject(small C)\nfind_package(minnow 0.1 REQUIRED)\n"
        f"foreach(p hello_puts hello_printf)\n  add_executable(${{p}} {SMALL}/${{p}}.c)\n"
        "  target_link_libraries(${p} PRIVATE minnow::core)\nendforeach()\n")
    run("cmake", "-S", tmp / "small", "-B", tmp / "small" / "out", f"-DCMAKE_PREFIX_PATH={prefix}",
        f"-DCMAKE_C_COMPILER={cc}", "-DCMAKE_BUILD_TYPE=MinSizeRel")
    run("cmake", "--build", tmp / "small" / "out")
    keeps = {"hello_puts": {"puts", "main", "_start", "exit"},
             "hello_printf": {"printf", "main", "_start", "exit", "itoa"}}
    ok = True
    for program, expected in keeps.items():
        source = SMALL / f"{program}.c"
        built = {
            "wrappers": tmp / f"{program}.wrapped",
            "cmake": tmp / "small" / "out" / program,
            "pkg-config": tmp / f"{program}.pkg",
        }
        run(prefix / "bin" / "minnow-cc", "--minnow-core", "-Os", source, "-o", built["wrappers"], env=env)
        sh(f"{cc} -Os {source} $(pkg-config --cflags --libs minnow-core) -o {built['pkg-config']}", env=env)
        for way, path in built.items():
            problems = static_program_problems(path)
            functions = defined_functions(path)
            if functions != expected:
                problems.append(f"functions {sorted(functions)}, expected {sorted(expected)}")
            r = subprocess.run([str(path)], capture_output=True, text=True)
            if r.returncode != 0 or not r.stdout.endswith("\n"):
                problems.append(f"ran with status {r.returncode}, output {r.stdout!r}")
            for p in problems:
                print(f"{program} ({way}): {p}")
            ok &= not problems
    return ok


PROGRAMS = HERE / "programs"
FLOAT_CODE = "__minnow_format_float"
COMPLETE_DIRECTIVES = "complete_directive"
POSITIONAL_PASS = "__minnow_rare_directive"
FULL_SCANNER = "__minnow_full_scanner"


# The link flags that pick the integer-only formatter and scanner (see
# bits/format.h and bits/scan.h).
INTEGER_ONLY = ("-Wl,--wrap=snprintf,--wrap=dprintf,--wrap=asprintf,--wrap=fprintf,"
                "--wrap=sscanf,--wrap=scanf,--wrap=fscanf")


def way_formatting(prefix, tmp, cc, cxx):
    """The integer-only formatter, picked at link time, leaves the
    floating-point conversions out and fails loudly on one; a plain link
    carries them. Calls whose literal formats are plain link neither those
    nor the complete directives, and a literal that only looks plain takes
    snprintf. Only calls with positions, %m or formats that are not
    literals link the positional pass and the scanner's full copy, with
    the integer-only link or without."""
    env = dict(pkg_env(prefix), MINNOW_CC=cc)
    choice = ("ints|  -42|ff  |z|7 19\n-00123 % 8\nonce: 0 1\nscanned 2: 17 31\n",
              "0.12 1e-05 0x1p+0 17\n1 2500.0\n")
    plain = ("-2147483648 1 4000000000 10 ff FF|q|text|(null)|%\n"
             "-9223372036854775808 -5 18446744073709551615 beef FFFFFFFFFFFFFFFF 10\n"
             "100% %d %7%\ncut \ncounted\ncounted\n",
             "   42|x  |-1|ff|(nil)|w\n%    3||+4|0xff|wide\n%%9 a ab\n")
    positional = ("a 7 b|No such file or directory\neight 8|   8|\nhello world\n2121\nab\n"
                  "scanned 2: word 42\n", "0.50 3\n")
    # name: (source, compile flags, integer-only link, links the
    #        floating-point conversions, links the complete directives,
    #        links the positional pass and the scanner's full copy,
    #        stdout, stderr, status)
    cases = {
        "snprintf_integer": (SMALL / "snprintf_integer.c", "", True, False, False, False, None, "", 0),
        "snprintf_double": (SMALL / "snprintf_double.c", "", False, True, True, False, None, "", 0),
        "format_choice": (PROGRAMS / "format_choice.c", "", True, False, True, False, choice[0], "", 0),
        "format_choice_full": (PROGRAMS / "format_choice.c", "-DWITH_FLOATS", False, True, True, False,
                               choice[0] + choice[1], "", 0),
        "float_without_double": (PROGRAMS / "float_without_double.c", "-Wno-format", True, False,
                                 True, False, "", "minnow: %f without a double\n", 127),
        "plain_formats": (PROGRAMS / "plain_formats.c", "", False, False, False, False, plain[0], "", 0),
        "plain_formats_others": (PROGRAMS / "plain_formats.c", "-DWITH_OTHERS -Wno-format", False,
                                 True, True, False, plain[0] + plain[1], "", 0),
        "positional_formats": (PROGRAMS / "positional_formats.c", "", True, False, True, True,
                               positional[0], "", 0),
        "positional_formats_full": (PROGRAMS / "positional_formats.c", "-DWITH_FLOATS", False, True,
                                    True, True, positional[0] + positional[1], "", 0),
    }
    project = tmp / "formatting"
    project.mkdir()
    lines = ["cmake_minimum_required(VERSION 3.20)", "project(formatting C)",
             "find_package(minnow 0.1 REQUIRED)"]
    for name, (source, flags, integer_only, *_) in cases.items():
        lines += [f"add_executable({name} {source})",
                  f"target_link_libraries({name} PRIVATE minnow::core)"]
        if flags:
            lines.append(f"target_compile_options({name} PRIVATE {flags})")
        if integer_only:
            lines.append(f"target_link_options({name} PRIVATE {INTEGER_ONLY})")
    (project / "CMakeLists.txt").write_text("\n".join(lines) + "\n")
    run("cmake", "-S", project, "-B", project / "out", f"-DCMAKE_PREFIX_PATH={prefix}",
        f"-DCMAKE_C_COMPILER={cc}", "-DCMAKE_BUILD_TYPE=MinSizeRel")
    run("cmake", "--build", project / "out")
    ok = True
    for name, (source, flags, integer_only, floats, complete, rare, stdout, stderr,
               status) in cases.items():
        built = {"wrappers": tmp / f"{name}.wrapped", "cmake": project / "out" / name,
                 "pkg-config": tmp / f"{name}.pkg"}
        link = INTEGER_ONLY if integer_only else ""
        run(prefix / "bin" / "minnow-cc", "--minnow-core", "-Os", *flags.split(), source,
            *link.split(), "-o", built["wrappers"], env=env)
        sh(f"{cc} -Os {flags} {source} $(pkg-config --cflags --libs minnow-core) {link} "
           f"-o {built['pkg-config']}", env=env)
        for way, path in built.items():
            problems = static_program_problems(path)
            functions = defined_functions(path)
            if (FLOAT_CODE in functions) != floats:
                problems.append(f"{'lacks' if floats else 'links'} the floating-point conversions")
            if (COMPLETE_DIRECTIVES in functions) != complete:
                problems.append(f"{'lacks' if complete else 'links'} the complete directives")
            if (POSITIONAL_PASS in functions) != rare or (FULL_SCANNER in functions) != rare:
                problems.append(f"{'lacks' if rare else 'links'} the positional pass or the full scanner")
            r = subprocess.run([str(path)], capture_output=True, text=True)
            wanted_out = stdout
            if stdout is None:  # the program's own name, then a number
                wanted_out = f"{path} {'0.333' if floats else '1'}\n"
            if (r.stdout, r.stderr, r.returncode) != (wanted_out, stderr, status):
                problems.append(f"ran: {(r.stdout, r.stderr, r.returncode)}, "
                                f"expected {(wanted_out, stderr, status)}")
            for p in problems:
                print(f"{name} ({way}): {p}")
            ok &= not problems
    return ok


# The compiler's builtins: on in standard mode through every way in, off in
# the exact core and wherever a program gives -fno-builtin itself. Each row:
# (what the program's calls must show, a key of checks.BUILTIN_IDIOMS_CALLS;
# the way; how it builds). How: ("wrapper", its arguments), ("pkg-config",
# the C module, whose C++ twin is the name with -c++, flags before the
# source) or ("cmake", the package's target, compile options).
BUILTIN_WAYS = (
    ("builtins", "wrapper", ("wrapper", [])),
    ("builtins", "wrapper --minnow-standard", ("wrapper", ["--minnow-standard"])),
    ("builtins", "pkg-config minnow", ("pkg-config", "minnow", [])),
    ("builtins", "pkg-config minnow-standard", ("pkg-config", "minnow-standard", [])),
    ("builtins", "CMake minnow::minnow", ("cmake", "minnow::minnow", [])),
    ("builtins", "CMake minnow::standard", ("cmake", "minnow::standard", [])),
    ("core", "wrapper --minnow-core", ("wrapper", ["--minnow-core"])),
    ("core", "wrapper -DMINNOW_CORE", ("wrapper", ["-DMINNOW_CORE"])),
    ("core", "wrapper -D MINNOW_CORE", ("wrapper", ["-D", "MINNOW_CORE"])),
    ("core", "wrapper -DMINNOW_CORE=1", ("wrapper", ["-DMINNOW_CORE=1"])),
    ("core", "pkg-config minnow-core", ("pkg-config", "minnow-core", [])),
    ("core", "CMake minnow::core", ("cmake", "minnow::core", [])),
    ("no builtins", "wrapper -fno-builtin", ("wrapper", ["-fno-builtin"])),
    ("no builtins", "pkg-config minnow -fno-builtin", ("pkg-config", "minnow", ["-fno-builtin"])),
    ("no builtins", "CMake minnow::minnow -fno-builtin",
     ("cmake", "minnow::minnow", ["-fno-builtin"])),
)


def build_every_way(prefix, tmp, cc, cxx, builds):
    """Builds each of builds, {name: (source, how, compile flags, link
    flags)} with how as in BUILTIN_WAYS, in tmp: the CMake rows in one
    project on the installed package, the others at once. {name: (the
    program's path, or None when the build failed, with what it said)}."""
    env = dict(wrapper_env(cc, cxx), **pkg_env(prefix))

    def command(name, source, how, flags, link):
        cxx_source = source.suffix == ".cpp"
        if how[0] == "wrapper":
            wrapper = prefix / "bin" / ("minnow-c++" if cxx_source else "minnow-cc")
            return [wrapper, *how[1], *flags, source, *link, "-o", tmp / name]
        compiler = cxx if cxx_source else cc
        module = how[1] + ("-c++" if cxx_source else "")
        return ["bash", "-c", f"{compiler} {' '.join(flags + how[2])} {source} "
                f"$(pkg-config --cflags --libs {module}) {' '.join(link)} -o {tmp / name}"]

    def build(item):
        name, (source, how, flags, link) = item
        r = subprocess.run([str(c) for c in command(name, source, how, flags, link)],
                           capture_output=True, text=True, env=env)
        return name, (tmp / name if r.returncode == 0 else None, r.stdout + r.stderr)

    built = {}
    others = [(n, b) for n, b in builds.items() if b[1][0] != "cmake"]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs()) as pool:
        built.update(pool.map(build, others))
    cmake_builds = {n: b for n, b in builds.items() if b[1][0] == "cmake"}
    if cmake_builds:
        project = tmp / "cmake_ways"
        project.mkdir()
        lines = ["cmake_minimum_required(VERSION 3.20)", "project(ways C CXX)",
                 "find_package(minnow 0.1 REQUIRED COMPONENTS core standard)"]
        for name, (source, how, flags, link) in cmake_builds.items():
            lines += [f"add_executable({name} {source})",
                      f"target_link_libraries({name} PRIVATE {how[1]})"]
            if flags + how[2]:
                lines.append(f"target_compile_options({name} PRIVATE {' '.join(flags + how[2])})")
            if link:
                lines.append(f"target_link_options({name} PRIVATE {' '.join(link)})")
        (project / "CMakeLists.txt").write_text("\n".join(lines) + "\n")
        run("cmake", "-S", project, "-B", project / "out", f"-DCMAKE_PREFIX_PATH={prefix}",
            f"-DCMAKE_C_COMPILER={cc}", f"-DCMAKE_CXX_COMPILER={cxx}")
        r = subprocess.run(["cmake", "--build", str(project / "out"), "-j", str(jobs())],
                           capture_output=True, text=True)
        for name in cmake_builds:
            path = project / "out" / name
            built[name] = (path if path.exists() else None, r.stdout[-3000:] + r.stderr[-3000:])
    return built


def way_builtins(prefix, tmp, cc, cxx):
    """builtin_idioms.c, in C and as C++, through every way in: in standard
    mode memcpy(&v, p, 8) is one load and strlen("abc") is 3, with no call,
    and no console function of the core's is linked; in the exact core,
    named by each of its ways, both stay calls and printf("text\n") stays a
    call of the core's printf; a program's own -fno-builtin is kept. The
    wrappers' rows again at -O0 and -Os."""
    builds, kinds = {}, {}
    for source in (PROGRAMS / "builtin_idioms.c", PROGRAMS / "builtin_idioms.cpp"):
        for kind, way, how in BUILTIN_WAYS:
            levels = ("-O2",)
            if way in ("wrapper", "wrapper --minnow-core"):
                levels += ("-O0", "-Os")
            for level in levels:
                name = re.sub(r"\W+", "_", f"{source.name} {way} {level}")
                builds[name] = (source, how, [level], [])
                kinds[name] = (kind, f"{source.name} through the {way}, {level}")
    ok = True
    for name, (path, said) in build_every_way(prefix, tmp, cc, cxx, builds).items():
        kind, what = kinds[name]
        problems = [f"failed to build:\n{said}"] if path is None else \
            builtin_idiom_problems(path, kind) + static_program_problems(path)
        for problem in problems:
            print(f"{what}: {problem}")
        ok &= not problems
    return ok


# The link flags of standard mode's integer-only formatter: printf and
# sprintf by their standard-mode names, then the others (INTEGER_ONLY).
INTEGER_ONLY_STANDARD = "-Wl,--wrap=__minnow_printf,--wrap=__minnow_sprintf"
FLOAT_ROWS = {1: "printf", 2: "sprintf", 3: "snprintf", 4: "fprintf"}
FLOAT_END = ("", "minnow: %f without a double\n", 127)


def way_builtin_rewrites(prefix, tmp, cc, cxx):
    """builtin_rewrites.c, in C and as C++, in standard mode through every
    way in, prints glibc's bytes and status with the calls the compiler
    rewrites (printf into puts and putchar, fprintf into fwrite and fputs,
    sprintf into strcpy, snprintf, malloc and memset into calloc, sqrt's
    errno, ...), and links none of the core's console or allocator
    functions; linked with the integer-only formatter, it still prints
    glibc's bytes without the floating-point conversions, and a %f given to
    printf, sprintf, snprintf or fprintf ends it loudly."""
    ways = [(way, how) for kind, way, how in BUILTIN_WAYS if kind == "builtins"]
    builds, expected = {}, {}
    glibc = {}
    integer_only = [INTEGER_ONLY_STANDARD, INTEGER_ONLY]
    for source in (PROGRAMS / "builtin_rewrites.c", PROGRAMS / "builtin_rewrites.cpp"):
        compiler = cxx if source.suffix == ".cpp" else cc
        for level in ("-O0", "-O2", "-Os"):
            for variant, flags in (("", []), ("integers", ["-DINTEGERS_ONLY"])):
                program = tmp / re.sub(r"\W+", "_", f"{source.name} glibc {level} {variant}")
                run(compiler, level, *flags, source, "-lm", "-o", program)
                r = subprocess.run([str(program)], capture_output=True, text=True)
                glibc[(source, level, variant)] = (r.stdout, r.stderr, r.returncode)
        for way, how in ways:
            for level in ("-O2", "-O0", "-Os") if way == "wrapper" else ("-O2",):
                name = re.sub(r"\W+", "_", f"{source.name} {way} {level}")
                builds[name] = (source, how, [level], [])
                expected[name] = (glibc[(source, level, "")], False,
                                  f"{source.name} through the {way}, {level}")
                name += "_integers"
                builds[name] = (source, how, [level, "-DINTEGERS_ONLY"], integer_only)
                expected[name] = (glibc[(source, level, "integers")], True,
                                  f"{source.name} through the {way}, {level}, integer-only")
        for row, call in FLOAT_ROWS.items():
            name = re.sub(r"\W+", "_", f"{source.name} float {call}")
            builds[name] = (source, ("wrapper", []),
                            ["-O2", "-DINTEGERS_ONLY", f"-DFLOAT_DIRECTIVE={row}"], integer_only)
            expected[name] = (FLOAT_END, True, f"{source.name}, integer-only, a %f given to {call}")
    ok = True
    for name, (path, said) in build_every_way(prefix, tmp, cc, cxx, builds).items():
        wanted, integers, what = expected[name]
        if path is None:
            print(f"{what}: failed to build:\n{said}")
            ok = False
            continue
        problems = static_program_problems(path)
        functions = defined_functions(path)
        core = (CORE_CONSOLE | {"malloc", "calloc", "realloc", "free"}) & functions
        if core:
            problems.append(f"links the exact core's {sorted(core)}")
        if integers and FLOAT_CODE in functions:
            problems.append("links the floating-point conversions")
        r = subprocess.run([str(path)], capture_output=True, text=True)
        if (r.stdout, r.stderr, r.returncode) != wanted:
            problems.append(f"ran: {(r.stdout, r.stderr, r.returncode)}\n  expected {wanted}")
        for problem in problems:
            print(f"{what}: {problem}")
        ok &= not problems
    return ok


STANDARD_OUTPUT = ("missing: ENOENT\nself: opened\nhelpers: 1\nlimits: 8 1 8\nsum: 6, exit codes 0 1\n"
                   "sprintf: -1 2 c s %%3\n")
CXX_OUTPUT = ("construct first\nconstruct second\nsides 4\n~Square\n~Shape\nsquares 4 9\n"
              "sorted 9 7 5 3 1\nconstruct local\ncalls 2\ndestroy local\ndestroy second\ndestroy first\n")
# name: (source, flags, must compile)
STANDARD_CASES = {
    "standard_headers": ("standard_headers.c", "-O2 -Wall -Wextra -Werror", True),
    "uses_math": ("uses_math.c", "-O2 -Wall -Wextra -Werror", True),
    "format_mistake": ("format_mistake.c", "-Wall -Werror", False),
    "cxx_runtime_O0": ("cxx_runtime.cpp", "-O0 -Wall -Werror", True),
    "cxx_runtime_O2": ("cxx_runtime.cpp", "-O2 -Wall -Werror", True),
    "refused_new": ("refused_new.cpp", "-O2", True),
    "containers_O0": ("containers.cpp", "-std=c++17 -O0 -Wall -Werror", True),
    "containers_O2": ("containers.cpp", "-std=c++17 -O2 -Wall -Werror", True),
    "strings_O0": ("strings.cpp", "-std=c++17 -O0 -Wall -Werror", True),
    "strings_O2": ("strings.cpp", "-std=c++17 -O2 -Wall -Werror", True),
}
# Directives outside minnow's set stop the build: clang at every level, gcc
# when it optimises.
for level in ("-O0", "-O2", "-Os"):
    for source in ("outside_directives.c", "outside_directives.cpp"):
        STANDARD_CASES[f"outside_directives_{source[-3:].strip('.')}{level}"] = (
            source, f"{level} -Wall", False)
# Every header of minnow and the compiler's own, clean under -pedantic in
# every C standard.
for std in ("c89", "c99", "c11", "c17", "c2x"):
    STANDARD_CASES[f"pedantic_{std}"] = (
        "every_header_pedantic.c", f"-std={std} -pedantic -Wall -Wextra -Werror", True)
# minnow.h before and after the C++ library's headers, in every C++ standard.
CXX_HEADERS = ("algorithm", "cstdlib", "cstring", "cstdio", "functional", "memory", "string", "cmath")
MINNOW_HEADERS = ("minnow.h", "stdio.h", "unistd.h", "fcntl.h")
for std in ("11", "14", "17", "20"):
    cxx_includes = " ".join(f"-include {h}" for h in CXX_HEADERS)
    STANDARD_CASES[f"minnow_first_cxx{std}"] = (
        "include_order.cpp", f"-std=c++{std} -Wall -Werror -include minnow.h {cxx_includes}", True)
    STANDARD_CASES[f"minnow_last_cxx{std}"] = (
        "include_order.cpp", f"-std=c++{std} -Wall -Werror {cxx_includes} -include minnow.h", True)
    # Standard mode gives the host's declarations the standard names first.
    STANDARD_CASES[f"minnow_first_standard_cxx{std}"] = (
        "include_order.cpp",
        f"-std=c++{std} -DMINNOW_STANDARD -Wall -Werror -include minnow.h {cxx_includes}", True)
    STANDARD_CASES[f"minnow_last_standard_cxx{std}"] = (
        "include_order.cpp",
        f"-std=c++{std} -DMINNOW_STANDARD -Wall -Werror {cxx_includes} -include minnow.h", True)
EMPTY_RUN = ("", "", 0)
# The include orders take the same flags whichever way builds them, and
# minnow's headers are system headers each way: the wrappers alone build them.
WRAPPERS_ONLY = {name for name in STANDARD_CASES if name.startswith("minnow_")}


def cmake_options(flags):
    """Compiler flags as target_compile_options takes them: an option with a
    separate value stays one group, since CMake drops repeated options."""
    return re.sub(r"-include (\S+)", r'"SHELL:-include \1"', flags)
# Cases whose expected output is what the source prints built on glibc.
GLIBC_COMPARED = {"containers_O0", "containers_O2", "strings_O0", "strings_O2"}


def glibc_run(source, cxx, tmp):
    """What the source prints, and its status, built normally on glibc."""
    program = tmp / f"{pathlib.Path(source).stem}.glibc"
    if not program.exists():
        run(cxx, "-std=c++17", "-O2", PROGRAMS / source, "-o", program)
    r = subprocess.run([str(program), "x"], capture_output=True, text=True)
    return r.stdout, r.stderr, r.returncode



def configure_project(project, prefix, cc, cxx, components, target, programs):
    """Configures, in project/out, a CMake project that finds the installed
    package (with the components given, as " COMPONENTS ...") and builds
    each of programs, {name: (source, compile options)}, on target; each is
    built only when asked for by name."""
    project.mkdir()
    lines = ["cmake_minimum_required(VERSION 3.20)", f"project({project.name} C CXX)",
             f"find_package(minnow 0.1 REQUIRED{components})"]
    for name, (source, options) in programs.items():
        lines += [f"add_executable({name} EXCLUDE_FROM_ALL {PROGRAMS / source})",
                  f"target_compile_options({name} PRIVATE {options})",
                  f"target_link_libraries({name} PRIVATE {target})"]
    (project / "CMakeLists.txt").write_text("\n".join(lines) + "\n")
    run("cmake", "-S", project, "-B", project / "out", f"-DCMAKE_PREFIX_PATH={prefix}",
        f"-DCMAKE_C_COMPILER={cc}", f"-DCMAKE_CXX_COMPILER={cxx}")
    return project


def standard_builder(way, prefix, tmp, cc, cxx):
    """The function(case) that builds a case one way (wrapped, pkg or cmake):
    (ok, compiler output)."""
    env = dict(wrapper_env(cc, cxx), **pkg_env(prefix))

    def attempt(cmd, **kw):
        r = subprocess.run([str(c) for c in cmd], capture_output=True, text=True, env=env, **kw)
        return r.returncode == 0, r.stdout + r.stderr

    def wrappers(name, source, flags):
        wrapper = "minnow-c++" if source.endswith(".cpp") else "minnow-cc"
        face = [] if "-DMINNOW_STANDARD" in flags else ["--minnow-core"]
        return attempt([prefix / "bin" / wrapper, *face, *flags.split(), PROGRAMS / source, "-o",
                        tmp / f"{name}.wrapped"])

    def pkgconfig(name, source, flags):
        compiler, module = (cxx, "minnow-core-c++") if source.endswith(".cpp") else (cc, "minnow-core")
        return attempt(["bash", "-c", f"{compiler} {flags} {PROGRAMS / source} "
                        f"$(pkg-config --cflags --libs {module}) -o {tmp / (name + '.pkg')}"])

    if way == "wrapped":
        return wrappers
    if way == "pkg":
        return pkgconfig
    project = configure_project(tmp / "standard", prefix, cc, cxx, " COMPONENTS core", "minnow::core", {
        name: (source, cmake_options(flags)) for name, (source, flags, _) in STANDARD_CASES.items()})

    def cmake(name, source, flags):
        built = attempt(["cmake", "--build", project / "out", "--target", name])
        if built[0]:
            shutil.copy(project / "out" / name, tmp / f"{name}.cmake")
        return built

    return cmake


def way_standard(way, prefix, tmp, cc, cxx):
    ok = True
    build = standard_builder(way, prefix, tmp, cc, cxx)
    # A minnow built without musl's libc.a has no math functions to link.
    has_math = re.search(r" T sin$", run("nm", "--defined-only", prefix / "lib" / "libminnow.a"), re.M)
    for name, (source, flags, compiles) in STANDARD_CASES.items():
        if name == "uses_math" and not has_math:
            print("no math functions in this install: uses_math left out")
            continue
        if source.startswith("outside_directives") and "-O0" in flags and "clang" not in cc:
            continue  # gcc checks the directives only when it optimises
        if name in WRAPPERS_ONLY and way != "wrapped":
            continue
        built, said = build(name, source, flags)
        problems = []
        if built != compiles:
            problems.append(f"{'failed' if compiles else 'compiled'}:\n{said[-3000:]}")
        elif not compiles:
            # Each of printf's and sprintf's calls is refused on its own.
            refused = r"printf: a directive outside the exact core's set .*; the complete one is " \
                r"standard mode's, the default: build without -DMINNOW_CORE"
            wanted = [r"-W(error=)?format"] if name == "format_mistake" else \
                [r"(?<!s)" + refused, r"sprintf: a directive outside the exact core's set"]
            for pattern in wanted:
                if not re.search(pattern, said):
                    problems.append(f"the compiler did not name {pattern}:\n{said[-3000:]}")
        else:
            r = subprocess.run([str(tmp / f"{name}.{way}"), "x"], capture_output=True, text=True)
            if name in GLIBC_COMPARED:
                expected = glibc_run(source, cxx, tmp)
            else:
                expected = {"standard_headers": (STANDARD_OUTPUT, "", 0),
                            "uses_math": ("sin 598472144 pow 9536\n", "", 0),
                            "refused_new": ("", "minnow: operator new: out of memory\n", 1)
                            }.get(name, (CXX_OUTPUT, "", 42))
            if source in ("every_header_pedantic.c", "include_order.cpp"):
                expected = EMPTY_RUN
            if (r.stdout, r.stderr, r.returncode) != expected:
                problems.append(f"ran: {(r.stdout, r.stderr, r.returncode)}, expected {expected}")
        for p in problems:
            print(f"{name} ({way}): {p}")
        ok &= not problems
    return ok


STANDARD_MODE_SOURCES = ("standard_mode.c", "standard_mode.cpp")
ADDRESS_SPACE_LIMIT = 256 << 20


def limited_run(program):
    """Runs program with argument "abc" under a 256 MiB address-space limit."""
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE_LIMIT, ADDRESS_SPACE_LIMIT))
    r = subprocess.run([str(program), "abc"], capture_output=True, text=True, preexec_fn=limit)
    return r.stdout, r.stderr, r.returncode


def way_standard_mode(prefix, tmp, cc, cxx):
    """A C and a C++ program written for any C library, built with no face
    named through each way in (the wrappers as they are, a compiler given
    only the installed headers, the pkg-config modules minnow and
    minnow-c++, the CMake package's minnow::minnow) and through the older
    spellings of standard mode (the wrappers' --minnow-standard,
    -DMINNOW_STANDARD, the modules minnow-standard and minnow-standard-c++,
    minnow::standard), each run compared with the same source built on
    glibc."""
    env = dict(wrapper_env(cc, cxx), **pkg_env(prefix))
    targets = {s.replace(".", "_"): (s, "-O2") for s in STANDARD_MODE_SOURCES}
    projects = {
        "minnow::minnow": configure_project(tmp / "default_face", prefix, cc, cxx, "",
                                            "minnow::minnow", targets),
        "minnow::standard": configure_project(tmp / "standard_mode", prefix, cc, cxx,
                                              " COMPONENTS standard", "minnow::standard", targets)}
    for project in projects.values():
        run("cmake", "--build", project / "out", "--target", *targets)
    ok = True
    for source in STANDARD_MODE_SOURCES:
        cxx_source = source.endswith(".cpp")
        compiler, module = (cxx, "minnow-c++") if cxx_source else (cc, "minnow")
        wrapper = prefix / "bin" / ("minnow-c++" if cxx_source else "minnow-cc")
        path = PROGRAMS / source
        glibc = tmp / f"{source}.glibc"
        run(compiler, "-O2", path, "-o", glibc)
        expected = limited_run(glibc)
        if "200000 rounds" not in expected[0] or expected[2] != 3:
            print(f"{source} on glibc: {expected}")
            ok = False
        builds = {
            "wrapper as it is": [wrapper, "-O2", path],
            "pkg-config module": ["bash", "-c", f"{compiler} -O2 {path} $(pkg-config --cflags --libs {module}) -o \"$0\""],
            "older pkg-config module": ["bash", "-c", f"{compiler} -O2 {path} $(pkg-config --cflags --libs {module.replace('minnow', 'minnow-standard')}) -o \"$0\""],
            "wrapper option": [wrapper, "--minnow-standard", "-O2", path],
            "switch given to the wrapper": [wrapper, "-DMINNOW_STANDARD", "-O2", path],
            # 64-bit file offsets: glibc's headers name open and lseek open64 and lseek64.
            "wrapper option, 64-bit file offsets": [
                wrapper, "--minnow-standard", "-D_FILE_OFFSET_BITS=64", "-O2", path],
        }
        if not cxx_source:
            # A C compiler given minnow's installed headers and the flags of
            # a static program on minnow, with no face named.
            include, lib = prefix / "include" / "minnow", prefix / "lib"
            hide = "-nostdlibinc" if "clang" in compiler else f"-isysroot{include}/no-host-headers"
            # Once with the compiler's builtins, as standard mode has them,
            # and once without, as a program may ask.
            for builtins, flag in (("", "-fno-builtin-bcmp"), (", -fno-builtin", "-fno-builtin")):
                builds[f"compiler on the installed headers{builtins}"] = [
                    compiler, "-O2", hide, f"-I{include}", f"-I{include}/freestanding", flag,
                    "-fno-pie", "-no-pie", "-fno-stack-protector", "-static", "-nostdlib",
                    "-Wl,--gc-sections", f"-Wl,-dT,{lib}/minnow.ld", "-Wl,-u,_start", path,
                    lib / "libminnow.a", "-lgcc"]
        # Each compiler family reads the host's declarations its own way.
        for other_cc, other_cxx in (("gcc", "g++"), ("clang", "clang++")):
            if shutil.which(other_cxx) and other_cxx != pathlib.Path(cxx).name:
                builds[f"wrapper option with {other_cxx}"] = [
                    "env", f"MINNOW_CC={other_cc}", f"MINNOW_CXX={other_cxx}",
                    wrapper, "--minnow-standard", "-O2", path]
        for way, command in builds.items():
            out = tmp / f"{source}.{way.replace(' ', '_').replace(',', '')}"
            command = command + [out] if command[0] == "bash" else command + ["-o", out]
            r = subprocess.run([str(c) for c in command], capture_output=True, text=True, env=env)
            got = limited_run(out) if r.returncode == 0 else ("build failed", r.stdout + r.stderr, -1)
            if got != expected:
                print(f"{source} through the {way}: {got}, expected {expected}")
                ok = False
        for target, project in projects.items():
            got = limited_run(project / "out" / source.replace(".", "_"))
            if got != expected:
                print(f"{source} through the CMake package's {target}: {got}, expected {expected}")
                ok = False
    return ok


def way_include_orders(prefix, tmp, cc, cxx):
    """Each of minnow's headers just before and just after each C++ library
    header, alone, through minnow-c++ (the standard way builds the
    combinations in every C++ standard)."""
    env = wrapper_env(cc, cxx)
    wrapper = prefix / "bin" / "minnow-c++"
    pairs = [(m, x) for m in MINNOW_HEADERS for x in CXX_HEADERS]
    pairs += [(x, m) for m, x in pairs]

    def compile_pair(pair):
        r = subprocess.run([str(wrapper), "-std=c++20", "-fsyntax-only", "-Wall", "-Werror",
                            "-include", pair[0], "-include", pair[1], str(PROGRAMS / "include_order.cpp")],
                           capture_output=True, text=True, env=env)
        return pair, r.returncode, r.stderr

    ok = True
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs()) as pool:
        for (first, second), status, said in pool.map(compile_pair, pairs):
            if status != 0:
                print(f"<{first}> then <{second}>: {said[-1500:]}")
                ok = False
    return ok


FACE_PROBE = r"""
#include <stdio.h>
#include <string.h>
int other(void);
int main(void) {
  /* The exact core's strchr never finds the terminator; standard mode's does. */
  const char *s = "abc";
  printf("%s %d\n", strchr(s, 0) ? "standard" : "core", other());
  return 0;
}
"""
FACE_OTHER = "#include <stdio.h>\nint other(void) { return 7; }\n"
FACE_CLASH = ("files compiled in standard mode and files compiled in the exact core (MINNOW_CORE) "
              "are linked together")


def way_faces(prefix, tmp, cc, cxx):
    """The exact core by name through every way in (the wrappers'
    --minnow-core, -DMINNOW_CORE, pkg-config minnow-core, the CMake
    package's minnow::core and COMPONENTS core) against the default of each;
    a file of each face linked together stops the link with a message that
    names both faces; two faces named at once are refused."""
    env = dict(wrapper_env(cc, cxx), **pkg_env(prefix))
    minnow_cc = prefix / "bin" / "minnow-cc"
    (tmp / "probe.c").write_text(FACE_PROBE)
    (tmp / "other.c").write_text(FACE_OTHER)
    sources = [tmp / "probe.c", tmp / "other.c"]
    project = tmp / "faces"
    project.mkdir()
    (project / "CMakeLists.txt").write_text(
        "cmake_minimum_required(VERSION 3.20)\nproject(faces C)\n"
        "find_package(minnow 0.1 REQUIRED COMPONENTS core)\n"
        f"add_executable(core {' '.join(map(str, sources))})\n"
        "target_link_libraries(core PRIVATE minnow::core)\n"
        f"add_executable(default {' '.join(map(str, sources))})\n"
        "target_link_libraries(default PRIVATE minnow::minnow)\n")
    run("cmake", "-S", project, "-B", project / "out", f"-DCMAKE_PREFIX_PATH={prefix}",
        f"-DCMAKE_C_COMPILER={cc}")
    run("cmake", "--build", project / "out")
    files = " ".join(map(str, sources))
    builds = {
        "core": {
            "wrapper option": [minnow_cc, "--minnow-core", *sources],
            "macro given to the wrapper": [minnow_cc, "-DMINNOW_CORE", *sources],
            "pkg-config": ["bash", "-c", f'{cc} {files} $(pkg-config --cflags --libs minnow-core) -o "$0"'],
            "cmake": project / "out" / "core"},
        "standard": {
            "wrapper": [minnow_cc, *sources],
            "pkg-config": ["bash", "-c", f'{cc} {files} $(pkg-config --cflags --libs minnow) -o "$0"'],
            "cmake": project / "out" / "default"},
    }
    ok = True
    for face, ways in builds.items():
        for way, command in ways.items():
            out = tmp / f"{face}.{way.replace(' ', '_')}"
            if isinstance(command, pathlib.Path):
                out = command
            else:
                run(*(command + [out] if command[0] == "bash" else command + ["-o", out]), env=env)
            r = subprocess.run([str(out)], capture_output=True, text=True)
            if (r.stdout, r.returncode) != (f"{face} 7\n", 0):
                print(f"{face} through the {way}: {(r.stdout, r.stderr, r.returncode)}")
                ok = False
    # One file in each face: the link stops and says why.
    run(minnow_cc, "--minnow-core", "-c", tmp / "probe.c", "-o", tmp / "probe_core.o", env=env)
    run(minnow_cc, "-c", tmp / "other.c", "-o", tmp / "other_standard.o", env=env)
    for way, command in {
            "wrappers": [minnow_cc, tmp / "probe_core.o", tmp / "other_standard.o"],
            "pkg-config": ["bash", "-c", f"{cc} {tmp}/probe_core.o {tmp}/other_standard.o "
                           f'$(pkg-config --libs minnow) -o "$0"']}.items():
        out = tmp / f"mixed.{way}"
        command = command + [out] if command[0] == "bash" else command + ["-o", out]
        r = subprocess.run([str(c) for c in command], capture_output=True, text=True, env=env)
        if r.returncode == 0 or FACE_CLASH not in r.stderr or ".minnow.face.core" not in r.stderr \
                or ".minnow.face.standard" not in r.stderr:
            print(f"files of both faces through the {way}: status {r.returncode}\n{r.stderr[-2000:]}")
            ok = False
    # Both faces named at once.
    for what, command, said in (
            ("both wrapper options", [minnow_cc, "--minnow-core", "--minnow-standard", "-c",
                                      tmp / "other.c", "-o", tmp / "x.o"], "name two faces"),
            ("both macros", [minnow_cc, "-DMINNOW_CORE", "-DMINNOW_STANDARD", "-c",
                             tmp / "other.c", "-o", tmp / "x.o"], "name two faces")):
        r = subprocess.run([str(c) for c in command], capture_output=True, text=True, env=env)
        if r.returncode == 0 or said not in r.stderr:
            print(f"{what}: status {r.returncode}\n{r.stderr[-2000:]}")
            ok = False
    return ok


SYSTEM_LIBRARIES = ("c", "m", "pthread", "rt", "dl", "util", "resolv", "crypt", "xnet")
MATH_PROGRAM = r"""
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
int helper(int);
int main(int argc, char **argv) {
  double x = argc > 1 ? atof(argv[1]) : 2.0;
  printf("%.6f %.6f %d\n", sqrt(x), sin(x), helper(argc));
  return 0;
}
"""
HELPER = "int helper(int n) { return n * 3; }\n"


def way_libraries(prefix, tmp, cc, cxx):
    """Every library a C build names beside the C library resolves to minnow
    through each way in, and the program matches glibc's build; through the
    wrappers no host folder is searched: a library the host has (glibc's
    libc_nonshared.a, the test's own libgtest.a) and minnow does not fails
    by name, while a user's archive is found through -L and -l (joined or
    apart) and -l:FILE."""
    env = dict(wrapper_env(cc, cxx), **pkg_env(prefix))
    minnow_cc = prefix / "bin" / "minnow-cc"
    (tmp / "math.c").write_text(MATH_PROGRAM)
    (tmp / "helper.c").write_text(HELPER)
    libs = [f"-l{name}" for name in SYSTEM_LIBRARIES]
    run(cc, tmp / "math.c", tmp / "helper.c", "-lm", "-o", tmp / "math.glibc")
    expected = subprocess.run([str(tmp / "math.glibc"), "3"], capture_output=True, text=True).stdout
    run(minnow_cc, "-c", tmp / "helper.c", "-o", tmp / "helper.o", env=env)
    (tmp / "user").mkdir()
    run("ar", "rcs", tmp / "user" / "libhelper.a", tmp / "helper.o")
    project = tmp / "libraries"
    project.mkdir()
    (project / "CMakeLists.txt").write_text(
        "cmake_minimum_required(VERSION 3.20)\nproject(libraries C)\n"
        "find_package(minnow 0.1 REQUIRED)\n"
        f"add_executable(math {tmp}/math.c {tmp}/helper.c)\n"
        f"target_link_libraries(math PRIVATE minnow::minnow {' '.join(SYSTEM_LIBRARIES)})\n")
    run("cmake", "-S", project, "-B", project / "out", f"-DCMAKE_PREFIX_PATH={prefix}",
        f"-DCMAKE_C_COMPILER={cc}")
    run("cmake", "--build", project / "out")
    builds = {
        "wrapper": [minnow_cc, tmp / "math.c", tmp / "helper.c", *libs],
        "wrapper, libraries first": [minnow_cc, *libs, tmp / "math.c", tmp / "helper.c"],
        "wrapper, a user's archive by -L and -l": [
            minnow_cc, tmp / "math.c", "-L", tmp / "user", "-lhelper", "-lm"],
        "wrapper, a user's archive by -L joined and -l apart": [
            minnow_cc, tmp / "math.c", f"-L{tmp / 'user'}", "-l", "helper", "-lm"],
        "wrapper, -l:FILE": [minnow_cc, tmp / "math.c", f"-L{tmp / 'user'}", "-l:libhelper.a"],
        "pkg-config": ["bash", "-c", f"{cc} {tmp}/math.c {tmp}/helper.c "
                       f"$(pkg-config --cflags --libs minnow) {' '.join(libs)} -o \"$0\""],
        "cmake": project / "out" / "math",
    }
    ok = True
    for way, command in builds.items():
        out = tmp / f"math.{way.replace(' ', '_').replace(',', '')}"
        if isinstance(command, pathlib.Path):
            out = command
        else:
            command = command + [out] if command[0] == "bash" else command + ["-o", out]
            r = subprocess.run([str(c) for c in command], capture_output=True, text=True, env=env)
            if r.returncode != 0:
                print(f"through the {way}: {r.stderr[-2000:]}")
                ok = False
                continue
        r = subprocess.run([str(out), "3"], capture_output=True, text=True)
        problems = static_program_problems(out)
        if r.stdout != expected or problems:
            print(f"through the {way}: {r.stdout!r} (glibc {expected!r}) {problems}")
            ok = False
    for name in ("c_nonshared", "gtest"):
        r = subprocess.run([str(minnow_cc), str(tmp / "math.c"), str(tmp / "helper.c"), f"-l{name}",
                            "-o", str(tmp / "host")], capture_output=True, text=True, env=env)
        if r.returncode == 0 or f"cannot find -l{name}" not in r.stderr or \
                "host's library folders are not searched" not in r.stderr:
            print(f"-l{name}, which only the host has: status {r.returncode}\n{r.stderr[-2000:]}")
            ok = False
    # Through pkg-config and the CMake package, the linker itself stops.
    host_project = tmp / "host_library"
    host_project.mkdir()
    (host_project / "CMakeLists.txt").write_text(
        "cmake_minimum_required(VERSION 3.20)\nproject(host_library C)\n"
        "find_package(minnow 0.1 REQUIRED)\n"
        f"add_executable(math {tmp}/math.c {tmp}/helper.c)\n"
        "target_link_libraries(math PRIVATE minnow::minnow gtest)\n")
    run("cmake", "-S", host_project, "-B", host_project / "out", f"-DCMAKE_PREFIX_PATH={prefix}",
        f"-DCMAKE_C_COMPILER={cc}")
    for way, command in {
            "pkg-config": ["bash", "-c", f"{cc} {tmp}/math.c {tmp}/helper.c "
                           f"$(pkg-config --cflags --libs minnow) -lgtest -o {tmp}/host.pkg"],
            "cmake": ["cmake", "--build", host_project / "out"]}.items():
        r = subprocess.run([str(c) for c in command], capture_output=True, text=True, env=env)
        said = r.stdout + r.stderr
        if r.returncode == 0 or "-lgtest" not in said:
            print(f"-lgtest, which only the host has, through {way}: status {r.returncode}\n"
                  f"{said[-2000:]}")
            ok = False
    return ok


def check_notices(build, prefix, tmp):
    """The install carries minnow's licence and, when libminnow.a carries
    musl's math members, musl's copyright file, in share/doc/minnow/."""
    doc = prefix / "share" / "doc" / "minnow"
    ok = True
    licence = doc / "LICENSE"
    if not licence.is_file() or "MIT License" not in licence.read_text():
        print(f"no MIT licence at {licence}")
        ok = False
    has_musl = re.search(r"^musl_", run("ar", "t", prefix / "lib" / "libminnow.a"), re.M)
    notice = doc / "musl.copyright"
    if has_musl and (not notice.is_file() or "Rich Felker" not in notice.read_text()):
        print(f"libminnow.a carries musl's members but {notice} is missing or not musl's")
        ok = False
    return ok


def check_relocatable(build, prefix, first):
    """No file of the tree at prefix, installed at first and moved, holds the
    build folder's path, the source tree's or the first prefix's."""
    needles = {str(build.resolve()), str(HERE.parent.parent), str(first)}
    ok = True
    for path in prefix.rglob("*"):
        if path.is_file():
            data = path.read_bytes()
            for needle in needles:
                if needle.encode() in data:
                    print(f"{path.relative_to(prefix)} contains {needle}")
                    ok = False
    return ok


WAYS = {
    "wrappers": way_wrappers,
    "wrapper_arguments": way_wrapper_arguments,
    "wrapper_edges": way_wrapper_edges,
    "components": way_components,
    "include_folder": way_own_include_folder,
    "include_orders": way_include_orders,
    "cmake": way_cmake,
    "version": way_version,
    "pkgconfig": way_pkgconfig,
    "small": way_small,
    "standard_wrapped": lambda *args: way_standard("wrapped", *args),
    "standard_pkg": lambda *args: way_standard("pkg", *args),
    "standard_cmake": lambda *args: way_standard("cmake", *args),
    "formatting": way_formatting,
    "builtins": way_builtins,
    "builtin_rewrites": way_builtin_rewrites,
    "standard_mode": way_standard_mode,
    "faces": way_faces,
    "libraries": way_libraries,
}


def install_shared(build, installed):
    """The shared install: BUILD_DIR into INSTALLED/first, moved to
    INSTALLED/moved, anew (an earlier run's is removed first)."""
    installed = pathlib.Path(installed)
    shutil.rmtree(installed, ignore_errors=True)
    installed.mkdir(parents=True)
    install(pathlib.Path(build), installed)
    return True


def check_way(way, build, installed, cc, cxx):
    build = pathlib.Path(build)
    with tempfile.TemporaryDirectory(prefix="minnow-install-") as t:
        tmp = pathlib.Path(t)
        if way == "pkgconfig_twice":
            return way_pkgconfig_twice(build, tmp, cc, cxx)
        prefix = shared_install(installed)
        if way == "relocatable":
            return check_relocatable(build, prefix, prefix.parent / "first")
        if way == "notices":
            return check_notices(build, prefix, tmp)
        return WAYS[way](prefix, tmp, cc, cxx)


CHECKS = {way: (lambda *args, way=way: check_way(way, *args))
          for way in (*WAYS, "pkgconfig_twice", "relocatable", "notices")}
CHECKS["install"] = install_shared
