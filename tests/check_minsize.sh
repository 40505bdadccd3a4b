#!/usr/bin/env bash
# Builds the size-optimised configuration (MinSizeRel) of the library and the
# demo with the given compiler, and checks that the demo keeps its properties
# there: the same report, a static fixed-address executable with a
# non-executable stack, the whole library inside. Prints the stripped size.
# usage: check_minsize.sh SOURCE_DIR CXX_COMPILER
set -euo pipefail
src=$1 cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$src" -B "$work" -DCMAKE_BUILD_TYPE=MinSizeRel -DMINNOW_BUILD_TESTS=OFF \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work" --target test_minnow >/dev/null
for check in elf contents calls; do
  python3 "$src/tests/check_demo.py" "$work/test_minnow" "$work/minnow.o" "$check"
done
cmp <("$work/test_minnow") "$src/tests/fixtures/report.txt"
strip -s -R .comment -o "$work/stripped" "$work/test_minnow"
echo "MinSizeRel test_minnow: $(stat -c %s "$work/stripped") bytes stripped"
