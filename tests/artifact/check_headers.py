#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks every constant of minnow's standard headers (every upper-case
object-like macro they define: O_*, E*, SEEK_*, F_*, AT_*, S_I*, EOF,
BUFSIZ, RAND_MAX, CLOCK_*, PATH_MAX, PRI*, SCN*, ...) against the value the
host's C library gives the same name on this Linux x86-64 machine.

Checks the layout of every structure and the width and signedness of every
type the standard headers define (LAYOUTS) against the host's: size and
alignment, and each field's offset and size.

Also checks that no header of minnow's own bits/ folder has the name of one
of the host's: hosted C++ compiles against the host's headers with minnow's
include folder first, so a host header's #include <bits/NAME.h> would reach
minnow's instead.

Checks which functions a call of strchr and strstr reaches in each face:
in standard mode string.h names them __minnow_strchr and __minnow_strstr
(the standard layer's, in C, in freestanding C++ through both overloads,
and in hosted C++ over the host's declarations), in the exact core strchr
and strstr (the core's); memmem and strcasestr keep their names in both.

usage: check.py check_headers.py values|layouts|bits INCLUDE_DIR CC
       check.py check_headers.py names INCLUDE_DIR CC CXX
"""
import pathlib
import re
import subprocess
import tempfile

NAME = re.compile(r"^#define ((?!MINNOW_)[A-Z][A-Z0-9_]*)\s", re.M)
HEADERS = ("errno.h", "fcntl.h", "unistd.h", "stdio.h", "stdlib.h", "inttypes.h", "time.h",
           "sys/time.h", "limits.h", "stdint.h", "sys/stat.h", "dirent.h", "sys/mman.h",
           "sys/wait.h", "sys/uio.h", "sys/utsname.h", "sys/ioctl.h", "sys/resource.h",
           "sys/socket.h", "netinet/in.h", "netinet/tcp.h", "arpa/inet.h", "poll.h", "sys/un.h",
           "signal.h", "malloc.h")
BITS_INCLUDE = re.compile(r'^#include "(bits/[^"]+)"', re.M)
# Where minnow differs on purpose, as its headers say: no multibyte locale.
DIFFERENT = {"MB_LEN_MAX"}
# Initialisers, not numbers: compared by the tests that use them.
NOT_NUMBERS = {"IN6ADDR_ANY_INIT", "IN6ADDR_LOOPBACK_INIT"}


def values(cc, flags, names, tmp, tag):
    """Compiles a program printing each name's value (against the headers the
    flags select; glibc's printf prints either way: minnow's headers are
    read in the exact core, whose printf keeps its plain name) and returns its output."""
    source = tmp / f"{tag}.c"
    lines = [f"#include <{h}>" for h in HEADERS]
    lines.append("int main(void) {")
    # The PRI* and SCN* macros are strings; every other name is a number.
    lines += [f'  printf("{n} %s\\n", {n});' if n.startswith(("PRI", "SCN")) else
              f'  printf("{n} %ld\\n", (long)({n}));' for n in names]
    lines.append("  return 0;\n}")
    source.write_text("\n".join(lines) + "\n")
    obj, exe = tmp / f"{tag}.o", tmp / tag
    subprocess.run([cc, "-D_GNU_SOURCE", *flags, "-c", source, "-o", obj], check=True)
    subprocess.run([cc, obj, "-o", exe], check=True)
    return subprocess.run([exe], check=True, capture_output=True, text=True).stdout.splitlines()


def header_path(include, header):
    """minnow's header of that name: its own, or the freestanding one."""
    path = include / header
    return path if path.is_file() else include / "freestanding" / header


def header_text(include, header):
    """The header's text and that of the bits/ headers it includes, where
    constants shared by several headers live."""
    text = header_path(include, header).read_text()
    return text + "".join(header_text(include, b) for b in BITS_INCLUDE.findall(text))


def main(include, cc):
    names = sorted({n for h in HEADERS for n in NAME.findall(header_text(include, h))}
                   - DIFFERENT - NOT_NUMBERS)
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)
        ours = values(cc, ["-nostdinc", "-DMINNOW_CORE", f"-I{include}", f"-I{include}/freestanding"], names, tmp, "minnow")
        host = values(cc, [], names, tmp, "host")
    wrong = [(a, b) for a, b in zip(ours, host) if a != b]
    for a, b in wrong:
        print(f"minnow: {a}   host: {b}")
    print(f"{len(names)} names checked")
    return not wrong and len(names) > 150


# (header, type, fields): a structure with the fields whose offsets and sizes
# are checked, an arithmetic type (no fields) whose signedness is checked, or
# a type whose fields are private ("-": size and alignment only).
LAYOUTS = [
    ("sys/types.h", t, "") for t in ("ssize_t", "off_t", "pid_t", "uid_t", "gid_t", "id_t",
                                      "mode_t", "dev_t", "ino_t", "nlink_t", "blksize_t",
                                      "blkcnt_t", "fsblkcnt_t", "fsfilcnt_t", "useconds_t",
                                      "off64_t", "ino64_t", "blkcnt64_t", "fsblkcnt64_t",
                                      "fsfilcnt64_t")
] + [
    ("stddef.h", "size_t", ""),
    ("stddef.h", "ptrdiff_t", ""),
    ("time.h", "time_t", ""),
    ("time.h", "clock_t", ""),
    ("time.h", "clockid_t", ""),
    ("time.h", "struct timespec", "tv_sec tv_nsec"),
    ("time.h", "struct tm", "tm_sec tm_min tm_hour tm_mday tm_mon tm_year tm_wday tm_yday "
                            "tm_isdst tm_gmtoff tm_zone"),
    ("sys/time.h", "struct timeval", "tv_sec tv_usec"),
    ("sys/time.h", "struct timezone", "tz_minuteswest tz_dsttime"),
    ("sys/time.h", "suseconds_t", ""),
    ("stdlib.h", "div_t", "quot rem"),
    ("stdlib.h", "ldiv_t", "quot rem"),
    ("stdlib.h", "lldiv_t", "quot rem"),
    ("stdio.h", "fpos_t", "-"),
    ("stdio.h", "fpos64_t", "-"),
    ("inttypes.h", "imaxdiv_t", "quot rem"),
    ("sys/stat.h", "struct stat", "st_dev st_ino st_nlink st_mode st_uid st_gid st_rdev st_size "
                                  "st_blksize st_blocks st_atim st_mtim st_ctim"),
    ("sys/stat.h", "struct stat64", "st_dev st_ino st_nlink st_mode st_uid st_gid st_rdev "
                                    "st_size st_blksize st_blocks st_atim st_mtim st_ctim"),
    ("dirent.h", "struct dirent", "d_ino d_off d_reclen d_type d_name"),
    ("dirent.h", "struct dirent64", "d_ino d_off d_reclen d_type d_name"),
    ("sys/uio.h", "struct iovec", "iov_base iov_len"),
    ("sys/utsname.h", "struct utsname", "sysname nodename release version machine domainname"),
    ("sys/resource.h", "struct rusage", "ru_utime ru_stime ru_maxrss ru_ixrss ru_idrss ru_isrss "
                                        "ru_minflt ru_majflt ru_nswap ru_inblock ru_oublock "
                                        "ru_msgsnd ru_msgrcv ru_nsignals ru_nvcsw ru_nivcsw"),
    ("sys/ioctl.h", "struct winsize", "ws_row ws_col ws_xpixel ws_ypixel"),
    ("fcntl.h", "struct flock", "l_type l_whence l_start l_len l_pid"),
    ("fcntl.h", "struct flock64", "l_type l_whence l_start l_len l_pid"),
    ("sys/socket.h", "socklen_t", ""),
    ("sys/socket.h", "sa_family_t", ""),
    ("sys/socket.h", "struct sockaddr", "sa_family sa_data"),
    ("sys/socket.h", "struct sockaddr_storage", "ss_family"),
    ("sys/socket.h", "struct msghdr", "msg_name msg_namelen msg_iov msg_iovlen msg_control "
                                      "msg_controllen msg_flags"),
    ("sys/socket.h", "struct cmsghdr", "cmsg_len cmsg_level cmsg_type"),
    ("sys/socket.h", "struct linger", "l_onoff l_linger"),
    ("netinet/in.h", "in_port_t", ""),
    ("netinet/in.h", "in_addr_t", ""),
    ("netinet/in.h", "struct in_addr", "s_addr"),
    ("netinet/in.h", "struct in6_addr", "s6_addr"),
    ("netinet/in.h", "struct sockaddr_in", "sin_family sin_port sin_addr sin_zero"),
    ("netinet/in.h", "struct sockaddr_in6", "sin6_family sin6_port sin6_flowinfo sin6_addr "
                                            "sin6_scope_id"),
    ("sys/un.h", "struct sockaddr_un", "sun_family sun_path"),
    ("poll.h", "nfds_t", ""),
    ("poll.h", "struct pollfd", "fd events revents"),
    ("signal.h", "sig_atomic_t", ""),
    ("signal.h", "sigset_t", "-"),
    ("signal.h", "struct sigaction", "sa_handler sa_sigaction sa_mask sa_flags sa_restorer"),
    ("signal.h", "union sigval", "sival_int sival_ptr"),
    ("signal.h", "siginfo_t", "si_signo si_errno si_code si_pid si_uid si_status si_utime "
                              "si_stime si_value si_int si_ptr si_addr si_band si_fd si_timerid "
                              "si_overrun"),
    ("fenv.h", "fexcept_t", ""),
    ("fenv.h", "fenv_t", "__control_word __status_word __tags __eip __cs_selector __data_offset "
                         "__data_selector __mxcsr"),
    ("fenv.h", "femode_t", "__control_word __mxcsr"),
]


def layouts_program(entries):
    """A program printing one line per type and per field (with printf
    directives inside minnow's own set, which clang enforces)."""
    lines = [f"#include <{h}>" for h in dict.fromkeys(h for h, _, _ in entries)]
    lines += ["#include <stddef.h>", "#include <stdio.h>", "int main(void) {"]
    for _, t, fields in entries:
        lines.append(f'  printf("{t}: size %ld align %ld\\n", (long)sizeof({t}), (long)_Alignof({t}));')
        if not fields:
            lines.append(f'  printf("{t}: signed %d\\n", ({t})-1 < ({t})0);')
        for f in fields.replace("-", "").split():
            lines.append(f'  printf("{t}.{f}: offset %ld size %ld\\n", (long)offsetof({t}, {f}), '
                         f'(long)sizeof((({t} *)0)->{f}));')
    lines.append("  return 0;\n}")
    return "\n".join(lines) + "\n"


def run_program(cc, flags, text, tmp, tag):
    source = tmp / f"{tag}.c"
    source.write_text(text)
    obj, exe = tmp / f"{tag}.o", tmp / tag
    subprocess.run([cc, "-D_GNU_SOURCE", *flags, "-c", source, "-o", obj], check=True)
    subprocess.run([cc, obj, "-o", exe], check=True)
    return subprocess.run([exe], check=True, capture_output=True, text=True).stdout.splitlines()


def layouts(include, cc):
    missing = [h for h, _, _ in LAYOUTS if not header_path(include, h).is_file()]
    for h in sorted(set(missing)):
        print(f"{h}: not among minnow's headers")
    text = layouts_program(LAYOUTS)
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)
        ours = run_program(cc, ["-nostdinc", "-DMINNOW_CORE", f"-I{include}", f"-I{include}/freestanding"], text, tmp,
                           "minnow")
        host = run_program(cc, [], text, tmp, "host")
    wrong = [(a, b) for a, b in zip(ours, host) if a != b]
    for a, b in wrong:
        print(f"minnow: {a}   host: {b}")
    print(f"{len(LAYOUTS)} types, {len(ours)} lines checked")
    return not wrong and not missing and len(ours) == len(host)


def host_include_dirs(cc):
    """The folders the compiler searches for <...> headers, in C and in C++
    (the C++ library has a bits/ folder of its own, which hosted C++ reaches
    through minnow's include folder too)."""
    dirs = []
    for language in ("c", "c++"):
        r = subprocess.run([cc, "-E", "-Wp,-v", "-x", language, "/dev/null"], capture_output=True,
                           text=True)
        dirs += [pathlib.Path(line.strip()) for line in r.stderr.splitlines()
                 if line.startswith(" /") and pathlib.Path(line.strip()) not in dirs]
    return dirs


def bits_unshadowed(include, cc):
    dirs = host_include_dirs(cc)
    clashes = [(h.name, d) for h in sorted((include / "bits").glob("*.h")) for d in dirs
               if (d / "bits" / h.name).exists()]
    for name, d in clashes:
        print(f"bits/{name} is also {d}/bits/{name}")
    print(f"{len(dirs)} host folders searched")
    return not clashes and bool(dirs)


SEARCH_CALLS = """
#include <stddef.h>
#include <string.h>
char *(*volatile chosen)(%s, const char *) = strstr;
char *searches(char *s, const char *c, size_t n) {
  char *found = strchr(s, *c);
  found = found ? found : strstr(s, c);
  found = found ? found : strcasestr(s, c);
  return found ? found : (char *)memmem(s, n, c, n);
}
"""
# C++ reaches both overloads of each search as well.
SEARCH_CALLS_C = SEARCH_CALLS % "const char *"
SEARCH_CALLS_CXX = SEARCH_CALLS % "char *" + """
const char *const_searches(const char *s, const char *c) {
  const char *found = strchr(s, *c);
  return found ? found : strstr(s, c);
}
"""
# What the calls of each face must name, and what they must not.
STANDARD_NAMES = ({"__minnow_strchr", "__minnow_strstr", "strcasestr", "memmem"}, {"strchr", "strstr"})
CORE_NAMES = ({"strchr", "strstr", "strcasestr", "memmem"}, {"__minnow_strchr", "__minnow_strstr"})


def referenced(compiler, flags, text, suffix, tmp, tag):
    """The symbols that the relocations of text, compiled with the flags,
    point at: the functions it calls or takes the address of. (clang's
    assembler also lists a name that .set turned into another as undefined,
    with nothing pointing at it.)"""
    source, obj = tmp / f"{tag}{suffix}", tmp / f"{tag}.o"
    source.write_text(text)
    subprocess.run([compiler, "-D_GNU_SOURCE", "-O2", *flags, "-c", source, "-o", obj], check=True)
    out = subprocess.run(["objdump", "-r", obj], check=True, capture_output=True, text=True).stdout
    return {re.split(r"[-+]", line.split()[2])[0] for line in out.splitlines()
            if re.match(r"^[0-9a-f]{8,} ", line)}


def names(include, cc, cxx):
    # As every way in compiles users' files (cmake/minnowUsage.cmake): C on
    # minnow's headers alone, C++ hosted on the host's headers behind
    # minnow's, and C++ compiled freestanding on minnow's declarations.
    c = ["-fno-builtin", "-nostdinc", f"-I{include}", f"-I{include}/freestanding"]
    hosted_cxx = ["-fno-builtin", f"-I{include}", "-D__NO_INLINE__", "-U_FORTIFY_SOURCE"]
    freestanding_cxx = ["-ffreestanding", *hosted_cxx]
    settings = [
        ("C, standard mode", cc, c, SEARCH_CALLS_C, ".c", STANDARD_NAMES),
        ("C, the exact core", cc, ["-DMINNOW_CORE", *c], SEARCH_CALLS_C, ".c", CORE_NAMES),
        ("freestanding C++, standard mode", cxx, freestanding_cxx, SEARCH_CALLS_CXX, ".cpp",
         STANDARD_NAMES),
        ("freestanding C++, the exact core", cxx, ["-DMINNOW_CORE", *freestanding_cxx],
         SEARCH_CALLS_CXX, ".cpp", CORE_NAMES),
        ("hosted C++, standard mode", cxx, hosted_cxx, SEARCH_CALLS_CXX, ".cpp", STANDARD_NAMES),
    ]
    ok = True
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)
        for index, (what, compiler, flags, text, suffix, (wanted, unwanted)) in enumerate(settings):
            found = referenced(compiler, flags, text, suffix, tmp, f"calls{index}")
            missing, extra = wanted - found, unwanted & found
            if missing or extra:
                ok = False
                print(f"{what}: missing {sorted(missing)}, unwanted {sorted(extra)} among {sorted(found)}")
    print(f"{len(settings)} settings checked")
    return ok


CHECKS = {"values": lambda include, cc: main(pathlib.Path(include), cc),
          "layouts": lambda include, cc: layouts(pathlib.Path(include), cc),
          "bits": lambda include, cc: bits_unshadowed(pathlib.Path(include), cc),
          "names": lambda include, cc, cxx: names(pathlib.Path(include), cc, cxx)}
