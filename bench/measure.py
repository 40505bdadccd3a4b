#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Size and instruction figures for the current build.

usage: bench/measure.py [BUILD_DIR]   (default: build)

Reports:
  - the stripped size of test_minnow (a copy, strip -s -R .comment);
  - the text size of the library object minnow.o;
  - the user-space instructions of one run of test_minnow (callgrind), and of
    a floor program that issues the demo's exact system calls from
    precomputed data and does nothing else; their ratio comes from one run
    of this script, so machine noise cannot enter it (callgrind counts
    instructions, not time).
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def run(*cmd, **kw):
    return subprocess.run([str(c) for c in cmd], check=True, capture_output=True, text=True, **kw)


def demo_calls(demo, tmp):
    """The demo's system calls as strace sees them: ('write', bytes) or ('brk', arg)."""
    trace = tmp / "trace"
    run("strace", "-o", trace, "-xx", "-s", "100000", "-qq", demo)
    calls = []
    for line in trace.read_text().splitlines()[1:]:  # skip execve
        m = re.match(r'write\(1, "((?:\\x[0-9a-f]{2})*)", (\d+)\)', line)
        if m:
            calls.append(("write", bytes.fromhex(m.group(1).replace("\\x", ""))))
        elif line.startswith("brk("):
            calls.append(("brk", line[4:line.index(")")]))
        elif line.startswith("exit("):
            calls.append(("exit", None))
    return calls


FLOOR = r"""
// Issues the demo's system calls from precomputed data, and nothing else.
static const unsigned char report[] = { %(bytes)s };
static const unsigned short lengths[] = { %(lengths)s };
enum { writes_before_brk = %(before)d, writes = %(count)d };

static inline long sys3(long n, long a, long b, long c) {
  long r;
  __asm__ volatile("syscall" : "=a"(r) : "a"(n), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
  return r;
}

void _start(void) {
  const unsigned char *p = report;
  int i = 0;
  for (; i < writes_before_brk; i++) { sys3(1, 1, (long)p, lengths[i]); p += lengths[i]; }
  long initial = sys3(12, 0, 0, 0);
  sys3(12, initial + 32, 0, 0);
  for (; i < writes; i++) { sys3(1, 1, (long)p, lengths[i]); p += lengths[i]; }
  sys3(60, 0, 0, 0);
  __builtin_unreachable();
}
"""


def build_floor(calls, tmp):
    writes = [data for kind, data in calls if kind == "write"]
    before = next(i for i, (kind, _) in enumerate(calls) if kind == "brk")
    source = FLOOR % {
        "bytes": ",".join(str(b) for b in b"".join(writes)),
        "lengths": ",".join(str(len(w)) for w in writes),
        "before": before,
        "count": len(writes),
    }
    (tmp / "floor.c").write_text(source)
    floor = tmp / "floor"
    run("cc", "-O2", "-static", "-nostdlib", "-fno-pie", "-fno-stack-protector",
        "-fno-asynchronous-unwind-tables", tmp / "floor.c", "-o", floor)
    return floor


def instructions(program, tmp):
    out = tmp / "callgrind.out"
    run("valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", program)
    summary = re.search(r"^summary: (\d+)", out.read_text(), re.M)
    return int(summary.group(1))


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build")
    demo = build / "test_minnow"
    with tempfile.TemporaryDirectory(prefix="minnow-measure-") as t:
        tmp = pathlib.Path(t)
        stripped = tmp / "test_minnow.stripped"
        shutil.copy(demo, stripped)
        run("strip", "-s", "-R", ".comment", stripped)
        # One section per function: the text is every .text section added up.
        text = sum(int(line.split()[1]) for line in run("size", "-A", build / "minnow.o").stdout.splitlines()
                   if line.startswith(".text"))
        calls = demo_calls(demo, tmp)
        floor = build_floor(calls, tmp)
        demo_count, floor_count = instructions(demo, tmp), instructions(floor, tmp)
        print(f"build:                              {build}")
        print(f"test_minnow stripped size:          {stripped.stat().st_size} bytes")
        print(f"minnow.o text size:                 {text} bytes")
        print(f"system calls replayed by the floor: {len(calls)}")
        print(f"instructions, test_minnow:          {demo_count}")
        print(f"instructions, floor program:        {floor_count}")
        print(f"ratio:                              {demo_count / floor_count:.2f}")


if __name__ == "__main__":
    main()
