#!/usr/bin/env bash
# Configures the size-optimised build (MinSizeRel) with the tests on and
# builds all of it with the given compilers, then checks that its demo keeps
# every property of the demo: the same report, a static fixed-address
# executable with a non-executable stack, the whole library inside. Prints
# the stripped size, which must stay at or below 3,072 bytes with g++.
# usage: check_minsize.sh SOURCE_DIR C_COMPILER CXX_COMPILER CHECK
set -euo pipefail
src=$1 cc=$2 cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$src" -B "$work" -DCMAKE_BUILD_TYPE=MinSizeRel -DMINNOW_BUILD_TESTS=ON \
  -DMINNOW_BUILD_BENCHMARKS=OFF -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work" -j 2 >/dev/null
for check in elf contents calls; do
  python3 "$src/tests/artifact/check_demo.py" "$work/test_minnow" "$work/minnow.o" "$check"
done
cmp <("$work/test_minnow") "$src/tests/fixtures/report.txt"
strip -s -R .comment -o "$work/stripped" "$work/test_minnow"
size=$(stat -c %s "$work/stripped")
echo "MinSizeRel test_minnow: $size bytes stripped"
if "$cxx" --version | grep -q "Free Software Foundation" && [ "$size" -gt 3072 ]; then
  echo "larger than 3072 bytes"
  exit 1
fi
